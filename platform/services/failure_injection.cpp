/*
 * Turns a command-line failure entry into a checked record, then answers, one operation at a time,
 * whether a stored record applies. Parsing stores the operation in its lower-case table spelling,
 * and the lookup relies on this because it compares operations exactly, while names are compared
 * without regard to case. Each hit lowers the record's remaining count, so the lookup changes the
 * table.
 */
#include "platform/services/failure_injection.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace platform {

namespace {

bool same_letters(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

int parse_count(std::string_view text, std::string_view entry, const char* what, int lowest, int highest) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number must fill the whole field: "70x" stops at the x and is refused, as are an empty field
  // and a value too large for int.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || value < lowest || value > highest)
    throw std::invalid_argument("--fail " + std::string(entry) + ": bad " + what);
  return value;
}

}  // namespace

InjectedFailure parse_injected_failure(std::string_view entry) {
  std::vector<std::string_view> parts;
  std::size_t begin = 0;
  // Empty fields are kept, so "read::57" gives three parts and reaches the empty-name check below.
  // A name cannot contain a colon, which would split it.
  for (;;) {
    const std::size_t colon = entry.find(':', begin);
    parts.push_back(entry.substr(begin, colon == std::string_view::npos ? std::string_view::npos : colon - begin));
    if (colon == std::string_view::npos) break;
    begin = colon + 1;
  }
  if (parts.size() < 3 || parts.size() > 4)
    throw std::invalid_argument("--fail " + std::string(entry) + ": expected OP:NAME:CODE[:COUNT]");

  static constexpr std::array<std::string_view, 6> operations{"open", "read", "write", "lock", "print", "handover"};
  InjectedFailure failure;
  for (std::string_view op : operations)
    if (same_letters(op, parts[0])) failure.operation = std::string(op);
  if (failure.operation.empty())
    throw std::invalid_argument("--fail " + std::string(entry) + ": operation must be open, read, write, lock, print or handover");
  if (parts[1].empty()) throw std::invalid_argument("--fail " + std::string(entry) + ": empty name (use * for any)");
  failure.name = std::string(parts[1]);
  failure.code = parse_count(parts[2], entry, "error code (1 to 255)", 1, 255);
  if (parts.size() == 4) failure.remaining = parse_count(parts[3], entry, "count (1 or more)", 1, 1 << 30);
  return failure;
}

int FailureTable::take(std::string_view operation, std::string_view name) {
  for (InjectedFailure& failure : failures_) {
    // Used-up entries stay in the table and are passed over, so a later match takes its turn:
    // after read:A:57:2 and read:*:70, three reads of A give 57, 57, 70.
    if (failure.remaining <= 0 || failure.operation != operation) continue;
    if (failure.name != "*" && !same_letters(failure.name, name)) continue;
    --failure.remaining;
    return failure.code;
  }
  // Parsed codes start at 1, so 0 cannot be mistaken for one of them.
  return 0;
}

}  // namespace platform
