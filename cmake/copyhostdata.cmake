# cmake -DFROM=<host install folder> -DTO=<install folder> -DAGREE=<file> -P copyhostdata.cmake
# Copies the generated data, not the host's program, and keeps the acceptance as the
# generator wrote it aside for the installer.
file(GLOB entries RELATIVE ${FROM} ${FROM}/*)
list(REMOVE_ITEM entries ionora)
foreach(entry IN LISTS entries)
  file(COPY ${FROM}/${entry} DESTINATION ${TO})
endforeach()
file(READ ${FROM}/agree.dat agreement)
if(NOT agreement MATCHES "^no")
  # Someone accepted the terms in the host build tree: installed, it says "no".
  set(agreement "no\r\n")
endif()
file(WRITE ${AGREE} "${agreement}")
