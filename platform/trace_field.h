// One named value of a trace line or of a course event (a problem's
// fields travel in both), kept as its type so that a reader needs no text
// to take it apart.
#pragma once

#include <string>
#include <variant>

namespace platform {

struct TraceField {
  std::string name;
  std::variant<std::string, double, long long, bool> value;
};

}  // namespace platform
