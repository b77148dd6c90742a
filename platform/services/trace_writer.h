// The run trace: one JSON object per line ("JSON Lines"), each with "t"
// (seconds since the run began) and "event" first, then the event's fields.
// Lines go to a stream (flushed per line) and/or are kept in memory.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace platform {

// `text` as a JSON string literal with its quotes. Valid UTF-8 passes
// through; control characters and stray bytes become \u00XX escapes, so the
// result is always valid JSON.
std::string json_quoted(std::string_view text);

// One trace line, without the line end.
std::string trace_line(double t_seconds, std::string_view event, const std::vector<TraceField>& fields);

class TraceWriter {
 public:
  // `stream` may be null (no stream); it is not closed by the writer.
  TraceWriter(std::FILE* stream, bool keep_in_memory) : stream_(stream), keep_in_memory_(keep_in_memory) {}
  bool enabled() const { return stream_ != nullptr || keep_in_memory_; }
  void write(double t_seconds, std::string_view event, const std::vector<TraceField>& fields);
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::FILE* stream_;
  bool keep_in_memory_;
  std::vector<std::string> lines_;
};

}  // namespace platform
