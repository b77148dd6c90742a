// The compose sequences that decide what ASCII gets typed.
#include "platform/backends/sdl/typed_compose.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>
#include <vector>

namespace platform {

namespace {

// One line of a compose table, "<key> <key> ... : "result" keysym # comment",
// as read: the keys' text and where each ends in it, and the result when it
// is one printable ASCII character.
struct ComposeLine {
  std::string_view keys;               // from the first '<' to the last '>'
  std::vector<std::size_t> key_ends;   // just after each key's '>', within `keys`
  char typed = 0;                      // 0: none
};

bool is_space(char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; }

void skip_spaces(std::string_view& text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
}

// False for comments, includes and anything else not made of plain keys.
// `parsed` is reused from line to line (its key ends keep their room).
bool parse_compose_line(std::string_view line, ComposeLine& parsed) {
  parsed.key_ends.clear();
  parsed.typed = 0;
  skip_spaces(line);
  const std::string_view start = line;
  while (!line.empty() && line.front() == '<') {
    const std::size_t end = line.find('>');
    if (end == std::string_view::npos) return false;
    line.remove_prefix(end + 1);
    parsed.key_ends.push_back(start.size() - line.size());
    skip_spaces(line);
  }
  if (parsed.key_ends.empty() || line.empty() || line.front() != ':') return false;
  parsed.keys = start.substr(0, parsed.key_ends.back());
  line.remove_prefix(1);
  skip_spaces(line);
  if (line.size() < 3 || line.front() != '"') return true;
  // One character, or \" or \\: any other escape cannot stand for ASCII here.
  std::size_t length = 1;
  char ch = line[1];
  if (ch == '\\') {
    ch = line[2];
    length = 2;
    if (ch != '"' && ch != '\\') return true;
  }
  if (line.size() > length + 1 && line[length + 1] == '"' && ch >= ' ' && ch <= '~') parsed.typed = ch;
  return true;
}

// The keys of a line written plainly, one space between them.
std::string plain_keys(std::string_view keys) {
  std::string text;
  while (!keys.empty()) {
    const std::size_t end = keys.find('>') + 1;
    if (!text.empty()) text += ' ';
    text += keys.substr(0, end);
    keys.remove_prefix(end);
    skip_spaces(keys);
  }
  return text;
}

}  // namespace

std::string typed_compose_table(std::string_view compose_table) {
  std::string typed;
  // Views into the table: a beginning met again costs nothing.
  std::unordered_set<std::string_view> beginnings;
  ComposeLine line;
  while (!compose_table.empty()) {
    const std::size_t end = std::min(compose_table.find('\n'), compose_table.size());
    const bool parsed = parse_compose_line(compose_table.substr(0, end), line);
    compose_table.remove_prefix(std::min(end + 1, compose_table.size()));
    if (!parsed) continue;
    if (line.typed != 0) {
      const char ch = line.typed;
      typed += plain_keys(line.keys) + " : \"" + (ch == '"' || ch == '\\' ? "\\" : "") + ch + "\"\n";
    }
    for (std::size_t length = 2; length < line.key_ends.size(); ++length)
      beginnings.insert(line.keys.substr(0, line.key_ends[length - 1]));
  }
  if (typed.empty()) return {};
  // In order, so that the same table gives the same text.
  std::vector<std::string_view> ordered(beginnings.begin(), beginnings.end());
  std::ranges::sort(ordered);
  // VoidSymbol: the key no keyboard sends, and nothing typed if one did.
  for (const std::string_view beginning : ordered) {
    typed += beginning;
    typed += " <VoidSymbol> : VoidSymbol\n";
  }
  return typed;
}

std::optional<std::filesystem::path> system_utf8_compose_table() {
  // XLOCALEDIR may name several directories, as a search path.
  std::vector<std::filesystem::path> directories;
  if (const char* own = std::getenv("XLOCALEDIR")) {
    for (std::string_view left = own; !left.empty();) {
      const std::size_t end = std::min(left.find(':'), left.size());
      if (end > 0) directories.emplace_back(left.substr(0, end));
      left.remove_prefix(std::min(end + 1, left.size()));
    }
  }
  directories.emplace_back("/usr/share/X11/locale");
  for (const auto& directory : directories) {
    std::error_code error;
    const auto table = directory / "en_US.UTF-8" / "Compose";
    if (std::filesystem::is_regular_file(table, error)) return table;
  }
  return std::nullopt;
}

}  // namespace platform
