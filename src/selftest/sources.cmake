target_sources(ionora_lib PRIVATE selftest/selftestwindows.cpp)
