// The run trace: one JSON object per line ("JSON Lines"), each with "t"
// (seconds since the run began) and "event" first, then the event's fields.
// Lines go to a stream (flushed per line) and/or are kept in memory.
//
// The writer is the one place that turns the course's typed events into
// trace text: an observer of the platform's event hub, it writes each
// event as the line that tests and outside checks read. What only the
// trace knows (keys, waits, files ...) comes through write().
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/course_events.h"

namespace platform {

// `text` as a JSON string literal with its quotes. Valid UTF-8 passes
// through; control characters and stray bytes become \u00XX escapes, so the
// result is always valid JSON.
std::string json_quoted(std::string_view text);

// The value of the first field named `name` as the trace writes it, a text
// without its quotes; "" when there is none. For readers of the typed
// fields that print them as the trace shows them.
std::string field_value_text(const std::vector<TraceField>& fields, std::string_view name);

// One trace line, without the line end.
std::string trace_line(double t_seconds, std::string_view event, const std::vector<TraceField>& fields);

class TraceWriter final : public CourseObserver {
 public:
  // `stream` may be null (no stream); it is not closed by the writer.
  // `seconds_since_start` gives each line's "t".
  TraceWriter(std::FILE* stream, bool keep_in_memory, std::function<double()> seconds_since_start)
      : stream_(stream), keep_in_memory_(keep_in_memory), seconds_since_start_(std::move(seconds_since_start)) {}
  bool enabled() const { return stream_ != nullptr || keep_in_memory_; }
  // One line of `event` with `fields`, at the time it is now; nothing when
  // the trace is not enabled.
  void write(std::string_view event, const std::vector<TraceField>& fields);
  const std::vector<std::string>& lines() const { return lines_; }

  // The course events as their lines: "program" (name), "problem"
  // (program, lesson, mode, then the problem's fields), "answer" (kind,
  // expected, max), "pause" (seconds "space-bar") for the space bar,
  // "judged" (typed, right) and "speech" (words). New screens, the space
  // bar's press (its key has a line) and leaving a unit have no line of
  // their own.
  void program_started(std::string_view name) override;
  void problem_posed(std::string_view program, int lesson, int mode, const std::vector<TraceField>& fields) override;
  void answer_awaited(std::string_view kind, std::string_view expected, int max_length) override;
  void space_bar_awaited() override;
  void answer_judged(bool right, std::string_view expected, std::string_view typed) override;
  void speech(std::string_view words) override;

 private:
  std::FILE* stream_;
  bool keep_in_memory_;
  std::function<double()> seconds_since_start_;
  std::vector<std::string> lines_;
};

}  // namespace platform
