target_sources(ionora_lib PRIVATE
  info/infowindows.cpp
  info/openlink.cpp info/openlink.h
)
