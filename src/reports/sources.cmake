find_package(Qt6 REQUIRED COMPONENTS PrintSupport)
target_sources(ionora_lib PRIVATE
  reports/classreportform.cpp reports/classreportform.h
  reports/reportwindows.cpp reports/reportwindows.h
)
target_link_libraries(ionora_lib PUBLIC Qt6::PrintSupport)
