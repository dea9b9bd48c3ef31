target_sources(ionora_lib PRIVATE builder/builderwindows.cpp)
