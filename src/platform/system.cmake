# The platform services that each system provides its own way, behind the headers in
# this folder: file replacement, the data files' reader, file names, the program's
# and the user's folders, the system's registry, the user's account, file owners and
# the reading of files others may have put there. What both share is built for both.
target_sources(ionora_lib PRIVATE
  platform/account.cpp platform/account.h
  platform/busprobe.h
  platform/datafileread.cpp platform/datafileread.h
  platform/fileowner.h
  platform/folderentries.h
  platform/replacementparts.cpp platform/replacementparts.h
  platform/systemregistry.h
  platform/textrendering.h
  platform/untrustedfile.h)
if(WIN32)
  target_sources(ionora_lib PRIVATE
    platform/windows/account.cpp
    platform/windows/busprobe.cpp
    platform/windows/chartmodulename.cpp
    platform/windows/datafile.cpp
    platform/windows/filereplacement.cpp
    platform/windows/localpath.cpp
    platform/windows/systemregistry.cpp
    platform/windows/textrendering.cpp
    platform/windows/untrustedfile.cpp
    platform/windows/userfolder.cpp
    platform/windows/windowserror.cpp platform/windows/windowserror.h)
  target_link_libraries(ionora_lib PUBLIC advapi32 shell32 ole32)
else()
  target_sources(ionora_lib PRIVATE
    platform/busprobe.cpp
    platform/datafile.cpp
    platform/filereplacement.cpp
    platform/localpath.cpp
    platform/posix/account.cpp
    platform/posix/chartmodulename.cpp
    platform/posix/systemregistry.cpp
    platform/posix/textrendering.cpp
    platform/posix/untrustedfile.cpp
    platform/userfolder.cpp)
endif()
