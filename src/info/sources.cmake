target_sources(ionora_lib PRIVATE
  info/bondingfigures.cpp info/bondingfigures.h
  info/helpform.cpp info/helpform.h
  info/infolabel.cpp info/infolabel.h
  info/infowindows.cpp info/infowindows.h
  info/introductionform.cpp info/introductionform.h
  info/resourcesform.cpp info/resourcesform.h
)
