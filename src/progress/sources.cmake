target_sources(ionora_lib PRIVATE
  progress/compoundtable.cpp progress/compoundtable.h
  progress/programsettings.cpp progress/programsettings.h
  progress/questionbank.cpp progress/questionbank.h
  progress/records.h
  progress/setlist.cpp progress/setlist.h
  progress/teacherset.cpp progress/teacherset.h
  progress/worksheet.cpp progress/worksheet.h
)
