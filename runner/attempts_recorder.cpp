/*
 * Gathers the judged answers of one problem across several events and appends them to the store as
 * a single entry. Posing a problem opens open_, judgements extend it, and the events that end a
 * problem go through write_open_attempt, which empties it whether or not anything is stored. A
 * judgement relies on the answer_awaited before it, whose flag decides if it counts.
 */
#include "runner/attempts_recorder.h"

#include "runner/program_registry.h"
#include "shared/cp437_text.h"
#include "shared/log_file.h"
#include "shared/record_format.h"

namespace course {

void AttemptsRecorder::program_started(std::string_view) { write_open_attempt(); }

void AttemptsRecorder::unit_left(std::string_view) { write_open_attempt(); }

void AttemptsRecorder::problem_posed(std::string_view program, int lesson, int mode,
                                     const std::vector<platform::TraceField>& fields) {
  // Comes before the mode check, so that a problem of another mode still closes the one before it.
  write_open_attempt();
  if (mode != 3 && mode != 4) return;
  const ProgramInfo* info = find_program(program);
  if (info == nullptr || !info->is_unit()) return;
  open_.emplace();
  open_->unit = info->row->slot;
  open_->lesson = lesson;
  open_->mode = mode;
  open_->problem = problem_field_texts(fields);
  open_->right = true;
}

void AttemptsRecorder::answer_awaited(std::string_view kind, std::string_view, int) { awaiting_line_ = kind == "line"; }

void AttemptsRecorder::answer_judged(bool right, std::string_view expected, std::string_view typed) {
  if (!open_ || awaiting_line_) return;
  open_->expected.emplace_back(expected);
  open_->typed.emplace_back(typed);
  // One wrong entry settles the attempt: judgements true, false, true leave right false.
  open_->right = open_->right && right;
  // Overwritten at each judgement, so the entry carries the time of the last one.
  open_->time = platform_.local_date_time();
}

void AttemptsRecorder::write_open_attempt() {
  if (!open_) return;
  AttemptEntry entry = std::move(*open_);
  // A moved-from optional still holds a value; without the reset the next event would take it for
  // an open attempt.
  open_.reset();
  // A platform without a calendar has no time to give the line.
  if (entry.typed.empty() || shared_.student_record_number < 1 || !is_log_time_text(entry.time)) return;
  // The student is read at writing time, not when the problem was posed.
  entry.record_number = shared_.student_record_number;
  entry.last_name = cp437_to_utf8(field_name(shared_.student_last_name, last_name_width));
  entry.first_name = cp437_to_utf8(field_name(shared_.student_first_name, first_name_width));
  const int code = store_.append_attempt(entry);
  // Said once a run: the course goes on, the log is for the teacher.
  if (code != 0 && !told_failure_) {
    told_failure_ = true;
    platform_.tell_user(platform::describe_failure(store_.last_failure(), code) +
                        "; the answers of this run may be missing from the attempts log");
  }
}

}  // namespace course
