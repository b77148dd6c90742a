# The course's page files as a page serves them, for both pages that show
# the course: the WebAssembly page (app/) and the classroom page compiled
# into the server (server/). An .html file gets the head both pages share
# (web/course_page_head.html) in place of its line @course_page_head@; any
# other file is copied as it is. A change of either runs cmake again.
set(course_page_head_file ${CMAKE_CURRENT_LIST_DIR}/course_page_head.html)

function(course_page_file source output)
  get_filename_component(extension ${source} LAST_EXT)
  if(extension STREQUAL ".html")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${course_page_head_file})
    file(READ ${course_page_head_file} course_page_head)
    string(REGEX REPLACE "\n$" "" course_page_head "${course_page_head}")
    configure_file(${source} ${output} @ONLY)
  else()
    configure_file(${source} ${output} COPYONLY)
  endif()
endfunction()
