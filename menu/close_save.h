// The course's last act when the window is closed or the process is told to
// stop while a student works: the progress gathered so far is stored in the
// signed-in student's record, exactly as the menu's save after a hand-back
// stores it. Nobody is left to answer a message, so there is no screen and
// no waiting: a failing disk is tried a few times, then given up.
#pragma once

#include "platform/platform.h"
#include "shared/record_store.h"
#include "shared/shared_state.h"

namespace menu {

inline constexpr int close_save_attempts = 3;

// Saves the progress matrix through `store` into record
// shared.student_record_number of the student's class (found again through
// the roster). Returns true when the record was written, false when nobody
// is signed in or every attempt failed.
bool store_progress_on_close(platform::Platform& platform, course::SharedState& shared, course::RecordStore& store);

}  // namespace menu
