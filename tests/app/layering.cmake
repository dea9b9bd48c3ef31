# Arrows between the source folders point down only: platform, catalogue, then the
# shell and the marking of typed answers (which know nothing of each other), then the
# student's progress (which uses marking), then the window subsystems (which know
# nothing of each other), then the program itself (app/ and main.cpp); the chart
# module, loaded at run time, uses nothing of ours. Run with -DSOURCE_DIR=<src>; every
# wrong arrow is listed, and any makes the run fail.
#
# Two kinds of arrow are looked at:
# - an #include of another folder's header;
# - a subsystem's register...Windows function named outside its own folder and
#   the program: the shell knows the windows by name only, through its registry.

set(ranks platform 0 chartmodule 0 catalogue 1 shell 2 marking 2 progress 3 builder 4 selftest 4 periodic 4 info 4
          practice 4 reports 4 app 5)

function(rank_of folder out)
  list(FIND ranks ${folder} index)
  if(index EQUAL -1)
    set(${out} "" PARENT_SCOPE)
  else()
    math(EXPR next "${index} + 1")
    list(GET ranks ${next} rank)
    set(${out} ${rank} PARENT_SCOPE)
  endif()
endfunction()

# The folder a source file belongs to; main.cpp counts as the program's.
function(folder_of file out)
  file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
  if(relative MATCHES "/")
    string(REGEX REPLACE "/.*" "" folder "${relative}")
  else()
    set(folder app)
  endif()
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

# May code in folder `from` use what folder `to` offers?
function(allowed from to out)
  rank_of(${from} from_rank)
  rank_of(${to} to_rank)
  if(from STREQUAL to OR (NOT from_rank STREQUAL "" AND NOT to_rank STREQUAL ""
                          AND to_rank LESS from_rank))
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(SORT sources)

# Which folder defines each register...Windows function.
set(registrations "")
foreach(file IN LISTS sources)
  file(STRINGS ${file} definitions REGEX "^void register[A-Za-z]+Windows\\(")
  folder_of(${file} folder)
  foreach(line IN LISTS definitions)
    string(REGEX MATCH "register[A-Za-z]+Windows" name "${line}")
    list(APPEND registrations ${name} ${folder})
  endforeach()
endforeach()
if(NOT registrations)
  message(FATAL_ERROR "No register...Windows function found under ${SOURCE_DIR}")
endif()

set(wrong "")
foreach(file IN LISTS sources)
  folder_of(${file} folder)
  file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
  rank_of(${folder} rank)
  if(rank STREQUAL "")
    list(APPEND wrong "${shown}: folder ${folder} has no place in the order")
    continue()
  endif()

  file(STRINGS ${file} includes REGEX "^#include \"[a-z]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" target "${line}")
    allowed(${folder} ${target} ok)
    if(NOT ok)
      list(APPEND wrong "${shown}: ${line}")
    endif()
  endforeach()

  file(STRINGS ${file} mentions REGEX "register[A-Za-z]+Windows")
  foreach(line IN LISTS mentions)
    string(REGEX MATCHALL "register[A-Za-z]+Windows" names "${line}")
    foreach(name IN LISTS names)
      list(FIND registrations ${name} index)
      if(index EQUAL -1)
        continue()
      endif()
      math(EXPR next "${index} + 1")
      list(GET registrations ${next} owner)
      allowed(${folder} ${owner} ok)
      if(NOT ok)
        list(APPEND wrong "${shown}: names ${name}, which ${owner}/ defines")
      endif()
    endforeach()
  endforeach()
endforeach()

list(REMOVE_DUPLICATES wrong)
if(wrong)
  list(JOIN wrong "\n  " listing)
  message(FATAL_ERROR "Arrows that do not point down:\n  ${listing}")
endif()
list(LENGTH sources count)
message(STATUS "${count} source files, every arrow points down")
