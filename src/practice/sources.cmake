target_sources(ionora_lib PRIVATE
  practice/practiceform.cpp practice/practiceform.h
  practice/practicewindows.cpp practice/practicewindows.h
  practice/progressform.cpp practice/progressform.h
  practice/question.cpp practice/question.h
)
find_package(Qt6 REQUIRED COMPONENTS Charts)
target_link_libraries(ionora_lib PUBLIC Qt6::Charts)
