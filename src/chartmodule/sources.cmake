# Qt Charts is loaded only with a chart, from a module beside the program: My Progress's
# chart of finished sets and the class report's chart of the rules broken.
find_package(Qt6 REQUIRED COMPONENTS Charts)
add_library(ionora_charts MODULE chartmodule/chartsmodule.cpp)
target_link_libraries(ionora_charts PRIVATE Qt6::Charts Qt6::Widgets)
set_target_properties(ionora_charts PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${IONORA_INSTALL_DIR}/modules)
add_dependencies(ionora_lib ionora_charts)
