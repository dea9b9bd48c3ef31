target_sources(ionora_lib PRIVATE
  marking/formulajudge.cpp
  marking/formulaparser.cpp marking/formulaparser.h
  marking/ionfacts.cpp marking/ionfacts.h
  marking/judging.h
  marking/marker.cpp marking/marker.h
  marking/namejudge.cpp
  marking/nameparser.cpp marking/nameparser.h
  marking/rules.cpp marking/rules.h
  marking/wordfacts.cpp marking/wordfacts.h
  marking/workedsteps.cpp
)
