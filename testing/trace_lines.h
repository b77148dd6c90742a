// Reading a run's trace lines in tests: the trace is how tests and outside
// checks see a run (the course itself follows its typed events).
#pragma once

#include <string>

namespace course {

// One field of a trace line ("expected", "kind", ...), as text; "" if absent.
inline std::string trace_field(const std::string& line, const std::string& name) {
  const std::string tag = "\"" + name + "\":";
  auto at = line.find(tag);
  if (at == std::string::npos) return {};
  at += tag.size();
  if (line[at] == '"') {
    std::string out;
    for (std::size_t i = at + 1; i < line.size() && line[i] != '"'; ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) ++i;
      out += line[i];
    }
    return out;
  }
  const auto end = line.find_first_of(",}", at);
  return line.substr(at, end - at);
}

// The line's event name ("problem", "answer", ...).
inline std::string trace_event(const std::string& line) { return trace_field(line, "event"); }

}  // namespace course
