target_sources(ionora_lib PRIVATE
  periodic/periodicwindows.cpp
)
