// Building a scripted student's key plan from pieces: the menu keys of a
// run, so many right arrows to the next problem, and so on.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace course::testing {

// The parts one after the other.
inline std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}
// `key` n times.
inline std::vector<std::string> repeat(int n, const std::string& key) {
  return std::vector<std::string>(static_cast<std::size_t>(n), key);
}
// The right arrow n times: n more problems of a lesson run.
inline std::vector<std::string> rights(int n) { return repeat(n, "<Right>"); }

// From a unit's contents menu: a lesson in a mode for `problems` problems
// (the right arrow to each next one), then the left arrow at the last
// navigation bar, 4 to leave the mode menu and 6 to leave the unit.
inline std::vector<std::string> lesson_run(int lesson, int mode, int problems = 1) {
  return concat({{std::to_string(lesson), std::to_string(mode)}, rights(problems - 1), {"<Left>", "4", "6"}});
}
// From a unit's contents menu: the unit test (5), the right arrow after
// each of its 20 items, and 6 to leave the unit.
inline std::vector<std::string> unit_test_run() { return concat({{"5"}, rights(20), {"6"}}); }

}  // namespace course::testing
