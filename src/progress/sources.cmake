target_sources(ionora_lib PRIVATE
  progress/programsettings.cpp progress/programsettings.h
  progress/records.h
)
