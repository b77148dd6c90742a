# The course's unit list (shared/course_units.def) as the build reads it:
# the key of every COURSE_UNIT entry, and the check that the entries and the
# unit folders answer to each other one for one.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# The keys of the list file's entries, in order.
function(course_unit_keys list_file out_var)
  file(READ ${list_file} text)
  # Comments may mention COURSE_UNIT; only entries at the start of a line count.
  string(REGEX MATCHALL "(^|\n)COURSE_UNIT\\([a-z0-9_]+," entries "${text}")
  set(keys "")
  foreach(entry ${entries})
    string(REGEX REPLACE ".*COURSE_UNIT\\(([a-z0-9_]+),$" "\\1" key "${entry}")
    list(APPEND keys ${key})
  endforeach()
  set(${out_var} ${keys} PARENT_SCOPE)
endfunction()

# Fails the configure when an entry of the list has no folder in units_dir
# (a catalogue row without code) or a folder of units_dir has no entry
# (code without a catalogue row).
function(check_course_unit_folders list_file units_dir)
  course_unit_keys(${list_file} keys)
  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${units_dir} ${units_dir}/*)
  foreach(folder ${folders})
    if(IS_DIRECTORY ${units_dir}/${folder} AND NOT folder IN_LIST keys)
      message(FATAL_ERROR "units/${folder} is not in the unit list ${list_file}: a unit needs its entry there")
    endif()
  endforeach()
  foreach(key ${keys})
    if(NOT IS_DIRECTORY ${units_dir}/${key})
      message(FATAL_ERROR "no folder units/${key} for the entry ${key} of the unit list ${list_file}")
    endif()
  endforeach()
endfunction()

# Script mode, for the tests of the check:
#   cmake -DLIST_FILE=... -DUNITS_DIR=... -P course_units.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  check_course_unit_folders(${LIST_FILE} ${UNITS_DIR})
  course_unit_keys(${LIST_FILE} keys)
  list(JOIN keys " " key_text)
  message(STATUS "units: ${key_text}")
endif()
