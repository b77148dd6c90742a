# The languages' message catalogues: each po/<code>/*.po set is joined
# (msgcat), checked and compiled (msgfmt --check) and built into the course
# as bytes (embed_catalogue.cmake), giving compiled_catalogue(code).
find_program(MSGCAT msgcat REQUIRED)
find_program(MSGFMT msgfmt REQUIRED)

function(add_course_catalogues target)
  set(generated ${CMAKE_BINARY_DIR}/generated/catalogues)
  file(GLOB languages LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/po ${PROJECT_SOURCE_DIR}/po/*)
  set(sources "")
  set(table "")
  set(declarations "")
  foreach(code IN LISTS languages)
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/po/${code})
      continue()
    endif()
    file(GLOB po_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/${code}/*.po)
    list(SORT po_files)
    add_custom_command(
      OUTPUT ${generated}/${code}.po
      COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
      COMMAND ${MSGCAT} --use-first --force-po --to-code=UTF-8 -o ${generated}/${code}.po ${po_files}
      DEPENDS ${po_files}
      COMMENT "Joining the ${code} message catalogue")
    add_custom_command(
      OUTPUT ${generated}/${code}.mo
      COMMAND ${MSGFMT} --check -o ${generated}/${code}.mo ${generated}/${code}.po
      DEPENDS ${generated}/${code}.po
      COMMENT "Compiling the ${code} message catalogue")
    add_custom_command(
      OUTPUT ${generated}/${code}_catalogue.cpp
      COMMAND ${CMAKE_COMMAND} -DINPUT=${generated}/${code}.mo -DOUTPUT=${generated}/${code}_catalogue.cpp
              -DCODE=${code} -P ${PROJECT_SOURCE_DIR}/cmake/embed_catalogue.cmake
      DEPENDS ${generated}/${code}.mo ${PROJECT_SOURCE_DIR}/cmake/embed_catalogue.cmake)
    list(APPEND sources ${generated}/${code}_catalogue.cpp)
    string(APPEND declarations "extern const unsigned char ${code}_catalogue[];\nextern const std::size_t ${code}_catalogue_size;\n")
    string(APPEND table "  if (code == \"${code}\") return {${code}_catalogue, ${code}_catalogue_size};\n")
  endforeach()
  file(CONFIGURE OUTPUT ${generated}/compiled_catalogues.cpp CONTENT [[
// Made by cmake/catalogues.cmake from po/.
#include <cstddef>

#include "shared/compiled_catalogues.h"

namespace course {
@declarations@
std::span<const unsigned char> compiled_catalogue(std::string_view code) {
@table@  return {};
}

}  // namespace course
]] @ONLY)
  target_sources(${target} PRIVATE ${sources} ${generated}/compiled_catalogues.cpp)
endfunction()
