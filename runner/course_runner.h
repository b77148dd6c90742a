// The course runner: starts the first program and then every program that a
// hand-over names, each afresh, in this one process; only the shared state
// travels from one to the next.
#pragma once

#include <functional>
#include <string_view>

#include "platform/platform.h"
#include "shared/record_store.h"
#include "shared/shared_state.h"

namespace course {

// Stores the student's work in the course's records when the course is
// closed (window closed, stop signal) while a unit program runs.
using QuitHook = std::function<void(platform::Platform&, SharedState&, RecordStore&)>;

// The hook run_course uses when it is given none.
void store_progress_on_quit(platform::Platform& platform, SharedState& shared, RecordStore& store);

struct RunLimits {
  // End the run at the first hand-over, before the named program starts, so
  // that the screen the handing program left can be looked at.
  bool stop_at_handover = false;
};

// Runs the course from `start_program` (matched without regard to case)
// until a program returns without a hand-over, its student records in
// `store` (open_record_store chooses it). When the first program is not
// a start-up program, the shared tables and images a start-up program of its
// volume makes are filled in first. A data directory that cannot be written
// is told to the user (and traced as "data-dir") before the first program
// starts; the course goes on. Fires the program started event at each start
// (traced as "program") and traces "exit" at the end.
// Returns the exit status: 0 for a normal end, for a used-up key script and
// for a quit (after `on_quit_in_unit` when a unit program was running);
// 1 when the start program is unknown or a program fails (the message goes
// to the standard error stream).
int run_course(platform::Platform& platform, SharedState& shared, RecordStore& store, std::string_view start_program,
               const QuitHook& on_quit_in_unit = store_progress_on_quit, RunLimits limits = {});

}  // namespace course
