# The manual page has a section per teacher's command, the exit status,
# the files and examples, and its course and report options read with
# their types as words (DIR, FILE, N, SECONDS), not a parser's notation.
#   cmake -DPAGE=algebra.1 -P check_man_page.cmake
file(READ ${PAGE} page)
foreach(section "REPORT COMMAND" "WORKSHEET COMMAND" "STUDENTS COMMAND" "SERVE COMMAND" "RECORDS COMMAND" "EXIT STATUS"
                "FILES" "EXAMPLES")
  if(NOT page MATCHES "\n\\.SH \"?${section}\"?\n")
    message(FATAL_ERROR "the manual page has no section ${section}")
  endif()
endforeach()
string(REGEX REPLACE "\n\\.SH \"?WORKSHEET COMMAND.*" "" course_and_report "${page}")
foreach(word "data\\\\-dir\\\\fR DIR" "clock\\\\-start\\\\fR SECONDS" "since\\\\fR DATE" "csv\\\\fR FILE" "ACTIVITY.LOG")
  if(NOT course_and_report MATCHES "${word}")
    message(FATAL_ERROR "the manual page lacks ${word}")
  endif()
endforeach()
if(course_and_report MATCHES "(FLOAT|INT|UINT|TEXT):|in \\[")
  message(FATAL_ERROR "an option type in parser notation: ${CMAKE_MATCH_0}")
endif()
