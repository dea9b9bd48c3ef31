# The teacher-set commands of ionora-report (worksheets and LMS question banks), as a
# library that ionora-report links, and a driver of their own.
add_library(ionora_setcommands STATIC
  ${CMAKE_CURRENT_LIST_DIR}/setcommands.cpp ${CMAKE_CURRENT_LIST_DIR}/setcommands.h
)
target_include_directories(ionora_setcommands PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(ionora_setcommands PUBLIC ionora_lib)

# The driver is for the tests and is never installed: it lives outside the install folder
# and is told which one to read with --install-folder.
if(BUILD_TESTING)
  add_executable(ionora-setcommands ${CMAKE_CURRENT_LIST_DIR}/setcommandsmain.cpp)
  target_link_libraries(ionora-setcommands PRIVATE ionora_setcommands)
  set_target_properties(ionora-setcommands PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                        ${CMAKE_BINARY_DIR}/tools)
endif()
