# A cross build takes its install folder's data from a host build of the same sources
# (IONORA_HOST_DATA: that build's install folder), whose generator drew it; nothing of
# the host's own programs is taken.
set(IONORA_HOST_DATA "" CACHE PATH "The install folder of the host build whose data is taken")
if(NOT IS_DIRECTORY "${IONORA_HOST_DATA}" OR NOT EXISTS "${IONORA_HOST_DATA}/productsA.dat")
  message(FATAL_ERROR "IONORA_HOST_DATA must name a host build's install folder with its "
                      "generated data (scripts/build-windows.sh makes one)")
endif()
set(IONORA_DATA_STAMP ${CMAKE_BINARY_DIR}/host_data.stamp)
set(IONORA_INSTALLED_AGREE ${CMAKE_BINARY_DIR}/installed/agree.dat CACHE INTERNAL "")
# The data is taken again whenever the host generator runs again.
file(GLOB IONORA_HOST_STAMP "${IONORA_HOST_DATA}/../tools/datagen/ionora_data.stamp")
add_custom_command(
  OUTPUT ${IONORA_DATA_STAMP}
  BYPRODUCTS ${IONORA_INSTALL_DIR}/logosmall.bmp ${IONORA_INSTALL_DIR}/logosmall@2x.bmp
  COMMAND ${CMAKE_COMMAND} -DFROM=${IONORA_HOST_DATA} -DTO=${IONORA_INSTALL_DIR}
          -DAGREE=${IONORA_INSTALLED_AGREE} -P ${CMAKE_CURRENT_LIST_DIR}/copyhostdata.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${IONORA_DATA_STAMP}
  DEPENDS ${IONORA_HOST_STAMP} ${CMAKE_CURRENT_LIST_DIR}/copyhostdata.cmake
  COMMENT "Taking the generated data from ${IONORA_HOST_DATA}"
  VERBATIM)
add_custom_target(ionora_data ALL DEPENDS ${IONORA_DATA_STAMP})
