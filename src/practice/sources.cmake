target_sources(ionora_lib PRIVATE
  practice/practiceform.cpp practice/practiceform.h
  practice/practicewindows.cpp practice/practicewindows.h
  practice/progressform.cpp practice/progressform.h
  practice/question.cpp practice/question.h
  practice/setschart.cpp practice/setschart.h
)
