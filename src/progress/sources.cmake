target_sources(ionora_lib PRIVATE
  progress/classfoldersync.cpp progress/classfoldersync.h
  progress/classreport.cpp progress/classreport.h
  progress/classreportprint.cpp
  progress/gradebook.cpp
  progress/compoundtable.cpp progress/compoundtable.h
  progress/programsettings.cpp progress/programsettings.h
  progress/questionbank.cpp progress/questionbank.h
  progress/records.h
  progress/resultsfile.cpp progress/resultsfile.h
  progress/setlist.cpp progress/setlist.h
  progress/teacherset.cpp progress/teacherset.h
  progress/worksheet.cpp progress/worksheet.h
)
