// Keys as the course sees them: a text of one character, or two for an
// extended key (NUL followed by the keyboard scan code). An empty text means
// "no key waiting".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

using Key = std::string;

inline constexpr char enter_char = 13;
inline constexpr char backspace_char = 8;
inline constexpr char escape_char = 27;

// Scan codes of the extended keys the course uses.
namespace scan {
inline constexpr unsigned char f1 = 59;  // F1..F10 are 59..68
inline constexpr unsigned char f10 = 68;
inline constexpr unsigned char home = 71;
inline constexpr unsigned char up = 72;
inline constexpr unsigned char page_up = 73;
inline constexpr unsigned char left = 75;
inline constexpr unsigned char right = 77;
inline constexpr unsigned char end = 79;
inline constexpr unsigned char down = 80;
inline constexpr unsigned char page_down = 81;
inline constexpr unsigned char insert = 82;
inline constexpr unsigned char del = 83;
}  // namespace scan

inline Key extended_key(unsigned char scan_code) {
  return Key{'\0', static_cast<char>(scan_code)};
}
inline bool is_extended(const Key& key) { return key.size() == 2 && key[0] == '\0'; }

inline const Key key_f10 = extended_key(scan::f10);
inline const Key key_left = extended_key(scan::left);
inline const Key key_right = extended_key(scan::right);
inline const Key key_enter = Key(1, enter_char);

// Script names of keys: "<Enter>", "<F10>", "<Left>", ... and plain
// printable characters as themselves. Used by key scripts and the trace.
std::string key_name(const Key& key);
// The key a bracketed script name stands for ("Enter" without brackets), if any.
std::optional<Key> key_from_name(std::string_view name);
// A key a page typed: one printable ASCII character, or a key name as in
// scripts without the brackets ("Enter", "F1"); nothing for anything else
// (no numbered scan codes or characters from outside).
std::optional<Key> key_from_typed_name(std::string_view name);

}  // namespace platform
