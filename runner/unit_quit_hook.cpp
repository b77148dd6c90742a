// What the course does with a unit's work when it is closed in the middle
// of a unit program: the progress gathered so far goes into the student's
// record, as the volume menu's save after a hand-back would store it.
#include "runner/course_runner.h"
#include "menu/close_save.h"

namespace course {

void store_progress_on_quit(platform::Platform& platform, SharedState& shared, RecordStore& store) {
  menu::store_progress_on_close(platform, shared, store);
}

}  // namespace course
