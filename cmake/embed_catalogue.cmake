# Writes a compiled catalogue (INPUT) as a C++ array named CODE_catalogue
# (OUTPUT); run by the build whenever the catalogue changes.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(LENGTH "${hex}" hex_length)
math(EXPR length "${hex_length} / 2")
file(WRITE ${OUTPUT} "// Made from ${CODE}.mo by cmake/embed_catalogue.cmake.\n#include <cstddef>\n\nnamespace course {\n\nextern const unsigned char ${CODE}_catalogue[];\nextern const std::size_t ${CODE}_catalogue_size;\nconst unsigned char ${CODE}_catalogue[] = {${bytes}};\nconst std::size_t ${CODE}_catalogue_size = ${length};\n\n}  // namespace course\n")
