// Script and trace names of keys, one table both ways.
#include "platform/keys.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace platform {

namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

// The first entry of a key is its canonical name; later ones are accepted
// spellings.
const std::array<NamedKey, 31>& named_keys() {
  // Built on the first call, because a Key is a std::string filled at run time. The size must
  // match the rows: a spare row would have an empty name, and key_from_name("") would then return
  // an empty key, which means that no key is waiting.
  static const std::array<NamedKey, 31> table{{
      {"Enter", Key(1, enter_char)},
      {"Backspace", Key(1, backspace_char)},
      {"Esc", Key(1, escape_char)},
      {"Space", Key(1, ' ')},
      {"Tab", Key(1, '\t')},
      {"Delete", extended_key(scan::del)},
      {"Insert", extended_key(scan::insert)},
      {"Left", extended_key(scan::left)},
      {"Right", extended_key(scan::right)},
      {"Up", extended_key(scan::up)},
      {"Down", extended_key(scan::down)},
      {"Home", extended_key(scan::home)},
      {"End", extended_key(scan::end)},
      {"PgUp", extended_key(scan::page_up)},
      {"PgDn", extended_key(scan::page_down)},
      {"F1", extended_key(59)},
      {"F2", extended_key(60)},
      {"F3", extended_key(61)},
      {"F4", extended_key(62)},
      {"F5", extended_key(63)},
      {"F6", extended_key(64)},
      {"F7", extended_key(65)},
      {"F8", extended_key(66)},
      {"F9", extended_key(67)},
      {"F10", extended_key(68)},
      {"Return", Key(1, enter_char)},
      {"Escape", Key(1, escape_char)},
      {"Del", extended_key(scan::del)},
      {"Ins", extended_key(scan::insert)},
      {"PageUp", extended_key(scan::page_up)},
      {"PageDown", extended_key(scan::page_down)},
  }};
  return table;
}

bool same_letters(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // The casts are needed because std::tolower is undefined for negative values, which a plain
    // char above 127 can have.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// "<Prefix:NN>" with a decimal byte value, for keys without a name.
std::optional<int> numbered(std::string_view name, std::string_view prefix) {
  // The <= also rejects a bare prefix, so "Scan:" without digits is no key.
  if (name.size() <= prefix.size() || !same_letters(name.substr(0, prefix.size()), prefix)) return std::nullopt;
  const std::string_view digits = name.substr(prefix.size());
  int value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Overflow shows up in ec, and trailing text leaves end short of the last digit, so "59x" is
  // refused rather than read as 59.
  if (ec != std::errc{} || end != digits.data() + digits.size() || value < 0 || value > 255) return std::nullopt;
  return value;
}

}  // namespace

std::string key_name(const Key& key) {
  if (key.empty()) return "";
  // The table comes before the general forms below, so scan code 59 is shown as "<F1>" and not
  // "<Scan:59>", and a blank as "<Space>".
  for (const NamedKey& named : named_keys())
    if (named.key == key) return "<" + std::string(named.name) + ">";
  if (is_extended(key)) return "<Scan:" + std::to_string(static_cast<unsigned char>(key[1])) + ">";
  const auto ch = static_cast<unsigned char>(key[0]);
  // Codes 33 to 126 stand for themselves; other single bytes without a name take the numbered
  // form, such as "<Char:127>".
  if (key.size() == 1 && ch > ' ' && ch < 127) return key;
  if (key.size() == 1) return "<Char:" + std::to_string(ch) + ">";
  // Not a key the keyboard produces; show its bytes rather than lose them.
  std::string shown;
  // The recursion is one level deep, since each call gets a single byte and returns before
  // reaching this loop.
  for (char c : key) shown += key_name(Key(1, c));
  return shown;
}

// Reverses the bracketed forms of key_name, ignoring case. A plain character such as "a" gives
// nothing here, unlike in key_from_typed_name.
std::optional<Key> key_from_name(std::string_view name) {
  for (const NamedKey& named : named_keys())
    if (same_letters(named.name, name)) return named.key;
  if (auto scan_code = numbered(name, "Scan:")) return extended_key(static_cast<unsigned char>(*scan_code));
  if (auto code = numbered(name, "Char:")) return Key(1, static_cast<char>(*code));
  return std::nullopt;
}

std::optional<Key> key_from_typed_name(std::string_view name) {
  // No table name is one character long, so deciding these names here hides no entry. An empty
  // name falls through to the table and matches nothing.
  if (name.size() == 1) {
    const auto byte = static_cast<unsigned char>(name[0]);
    // The range includes the blank, so " " and "Space" both give the same key.
    if (byte >= 32 && byte < 127) return Key(1, name[0]);
    return std::nullopt;
  }
  for (const NamedKey& named : named_keys())
    if (same_letters(named.name, name)) return named.key;
  return std::nullopt;
}

}  // namespace platform
