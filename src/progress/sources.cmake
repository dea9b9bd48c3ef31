target_sources(ionora_lib PRIVATE
  progress/classfoldersync.cpp progress/classfoldersync.h
  progress/classreport.cpp progress/classreport.h
  progress/classreportprint.cpp
  progress/gradebook.cpp
  progress/compoundtable.cpp progress/compoundtable.h
  progress/programsettings.cpp progress/programsettings.h
  progress/progressstore.cpp progress/progressstore.h
  progress/questionbank.cpp progress/questionbank.h
  progress/records.h
  progress/resultsfile.cpp progress/resultsfile.h
  progress/scheduler.cpp progress/scheduler.h
  progress/setlist.cpp progress/setlist.h
  progress/studentprogress.cpp progress/studentprogress.h
  progress/teacherset.cpp progress/teacherset.h
  progress/worksheet.cpp progress/worksheet.h
)
find_package(Qt6 REQUIRED COMPONENTS Sql)
target_link_libraries(ionora_lib PUBLIC Qt6::Sql)
