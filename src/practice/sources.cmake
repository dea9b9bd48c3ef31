target_sources(ionora_lib PRIVATE
  practice/practiceform.cpp practice/practiceform.h
  practice/practicewindows.cpp practice/practicewindows.h
  practice/progressform.cpp practice/progressform.h
  practice/question.cpp practice/question.h
  practice/setschart.cpp practice/setschart.h
)

# Qt Charts is loaded only with My Progress's chart, from a module beside the program.
find_package(Qt6 REQUIRED COMPONENTS Charts)
add_library(ionora_charts MODULE practice/charts/setschartmodule.cpp)
target_link_libraries(ionora_charts PRIVATE Qt6::Charts Qt6::Widgets)
set_target_properties(ionora_charts PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${IONORA_INSTALL_DIR}/modules)
add_dependencies(ionora_lib ionora_charts)
