#include "menu/close_save.h"

#include "platform/errors.h"
#include "shared/student_records.h"

namespace menu {

namespace {

struct SaveAbandoned {};

// Lets a failed save be redone a few times, then abandons it by leaving the
// save routine (which would otherwise retry for ever).
class LimitedRetries final : public platform::ErrorHandler {
 public:
  explicit LimitedRetries(int attempts) : attempts_left_(attempts) {}
  void handle(int /*code*/) override {
    if (--attempts_left_ <= 0) throw SaveAbandoned{};
  }

 private:
  int attempts_left_;
};

}  // namespace

bool store_progress_on_close(platform::Platform& platform, course::SharedState& shared, course::RecordStore& store) {
  if (shared.student_first_name.empty() || shared.student_record_number < 1) return false;
  course::StudentRecordState records;
  LimitedRetries handler(close_save_attempts);
  try {
    course::save_progress(store, platform, handler, shared, records);
  } catch (const SaveAbandoned&) {
    platform.trace("close-save", {{"saved", false}});
    return false;
  }
  platform.trace("close-save", {{"saved", true}});
  return true;
}

}  // namespace menu
