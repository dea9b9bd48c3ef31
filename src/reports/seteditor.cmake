target_sources(ionora_lib PRIVATE
  reports/seteditorform.cpp reports/seteditorform.h
  reports/seteditorwindows.cpp reports/seteditorwindows.h
)
