target_sources(ionora_lib PRIVATE
  builder/builderdesign.h
  builder/builderform.cpp builder/builderform.h
  builder/builderwindows.cpp builder/builderwindows.h
  builder/cationanionform.cpp builder/cationanionform.h
  builder/cationradicalform.cpp builder/cationradicalform.h
  builder/directionsform.cpp builder/directionsform.h
  builder/ionlist.cpp builder/ionlist.h
)
