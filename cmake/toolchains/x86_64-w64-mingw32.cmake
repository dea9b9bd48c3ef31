# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model,
# g++-mingw-w64-x86-64-posix). Libraries, headers and CMake packages are looked up only
# under the MinGW root and the folders in IONORA_WINDOWS_PREFIX (the cross-built Qt and
# SQLite), never among the build machine's own; programs are the build machine's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(IONORA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${IONORA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${IONORA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${IONORA_MINGW}-windres)
set(CMAKE_AR ${IONORA_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${IONORA_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

# Passed on to try_compile projects, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES IONORA_WINDOWS_PREFIX)
if(NOT IONORA_WINDOWS_PREFIX AND DEFINED ENV{IONORA_WINDOWS_PREFIX})
  set(IONORA_WINDOWS_PREFIX $ENV{IONORA_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${IONORA_MINGW} ${IONORA_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
