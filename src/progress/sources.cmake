target_sources(ionora_lib PRIVATE
  progress/programsettings.cpp progress/programsettings.h
  progress/progressstore.cpp progress/progressstore.h
  progress/records.h
  progress/scheduler.cpp progress/scheduler.h
  progress/studentprogress.cpp progress/studentprogress.h
)
find_package(Qt6 REQUIRED COMPONENTS Sql)
target_link_libraries(ionora_lib PUBLIC Qt6::Sql)
