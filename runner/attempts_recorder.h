// Keeps every judged Practice problem and unit test item of a run in the
// attempts log: an observer of the course's events, added by the runner for
// the run, since the runner is where the store and the shared state (who is
// signed in) are known.
//
// A problem of Practice (mode 3) or of the unit test (mode 4) may ask for
// several final answers (both coin counts, every integer of a list); each
// answer entry is judged once. The problem's entries make one attempt,
// right when every entry was right (as the course scores it), written when
// the problem is over: at the next problem, when the unit is left, at the
// next program's start or at the end of the run. A problem with no entry
// judged (the student went back first) is no attempt; typed lines (names)
// are never answers.
#pragma once

#include <optional>

#include "platform/course_events.h"
#include "platform/platform.h"
#include "shared/attempts_log.h"
#include "shared/record_store.h"
#include "shared/shared_state.h"

namespace course {

class AttemptsRecorder final : public platform::CourseObserver {
 public:
  AttemptsRecorder(platform::Platform& platform, SharedState& shared, RecordStore& store)
      : platform_(platform), shared_(shared), store_(store) {}

  // Writes the problem still open, if any (the run is over).
  void finish() { write_open_attempt(); }

  void program_started(std::string_view name) override;
  void problem_posed(std::string_view program, int lesson, int mode,
                     const std::vector<platform::TraceField>& fields) override;
  void answer_awaited(std::string_view kind, std::string_view expected, int max_length) override;
  void answer_judged(bool right, std::string_view expected, std::string_view typed) override;
  void unit_left(std::string_view program) override;

 private:
  void write_open_attempt();

  platform::Platform& platform_;
  SharedState& shared_;
  RecordStore& store_;
  std::optional<AttemptEntry> open_;  // the problem on the screen, in Practice or the test
  bool awaiting_line_ = false;        // the entry awaited is a typed line, not an answer
  bool told_failure_ = false;
};

}  // namespace course
