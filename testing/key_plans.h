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

}  // namespace course::testing
