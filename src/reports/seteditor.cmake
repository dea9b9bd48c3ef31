find_package(Qt6 REQUIRED COMPONENTS PrintSupport)
target_sources(ionora_lib PRIVATE
  reports/seteditorform.cpp reports/seteditorform.h
  reports/namedbutton.h
  reports/seteditorwindows.cpp reports/seteditorwindows.h
  reports/worksheetdialog.cpp reports/worksheetdialog.h
)
target_link_libraries(ionora_lib PUBLIC Qt6::PrintSupport)
