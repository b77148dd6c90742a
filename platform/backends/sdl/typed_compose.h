// The compose sequences the window hands the X input method when the user
// has no compose file of their own. The locale's table (some 5,700
// sequences for UTF-8 locales) is parsed at every start and costs about as
// much as the rest of the window's start; the course keeps only printable
// ASCII, so only the sequences that give an ASCII character can type
// anything in it. These are those of the X.Org UTF-8 table: the dead keys
// of non-US layouts followed by Space or by themselves (^ ` ~ ' " and the
// rest) and the Compose-key sequences for characters such as # @ [ ] { } |.
// A sequence for any other character typed nothing before and types
// nothing now.
#pragma once

#include <string>

namespace platform {

// The table in the syntax of an X compose file, one sequence a line.
std::string typed_compose_file_text();

}  // namespace platform
