target_sources(ionora_lib PRIVATE
  progress/classfoldersync.cpp progress/classfoldersync.h
  progress/classreport.cpp progress/classreport.h
  progress/classreportprint.cpp
  progress/gradebook.cpp
  progress/programsettings.cpp progress/programsettings.h
  progress/records.h
  progress/resultsfile.cpp progress/resultsfile.h
)
