target_sources(ionora_lib PRIVATE
  selftest/problemorder.cpp selftest/problemorder.h
  selftest/selftestwindows.cpp selftest/selftestwindows.h
  selftest/setsummary.cpp selftest/setsummary.h
  selftest/testdirectionsform.cpp selftest/testdirectionsform.h
  selftest/testform.cpp selftest/testform.h
)
