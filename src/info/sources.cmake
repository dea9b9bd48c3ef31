target_sources(ionora_lib PRIVATE
  info/infowindows.cpp
)
