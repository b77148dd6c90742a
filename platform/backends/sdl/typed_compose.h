// The compose table the window hands the X input method when the user has
// no compose file of their own. The locale's table (some 5,700 sequences
// for UTF-8 locales) took as long to read at every start as the rest of
// the window's start; the course keeps only printable ASCII, so only what
// decides which ASCII characters get typed is kept of it:
// - every sequence whose result is one printable ASCII character, as it is
//   (the dead keys of non-US layouts followed by Space or by themselves:
//   ^ ` ~ ' "; the Compose key's pairs for # @ [ ] { } | and the like);
// - every beginning of a longer sequence, ended with a key no keyboard
//   sends, so that the keys of a sequence for any other character are still
//   taken up to its end and type nothing, as with the whole table (without
//   them the input method would give up at the first key it does not know
//   and type the keys after it).
// Some 900 lines, read in about a tenth of the time of the whole table.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The typed table made from the text of a compose table in X's syntax; ""
// when nothing in it types ASCII.
std::string typed_compose_table(std::string_view compose_table);

// The system's UTF-8 compose table, the one nearly every UTF-8 locale
// uses: en_US.UTF-8/Compose under XLOCALEDIR, or under X's own locale
// directory; nothing when there is none.
std::optional<std::filesystem::path> system_utf8_compose_table();

}  // namespace platform
