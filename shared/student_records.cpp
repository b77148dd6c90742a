// The sign-in, the unit statuses and the save over a RecordStore: what the
// course makes of the stored digits, whichever store keeps them.
#include "shared/student_records.h"

#include "shared/activity_log.h"
#include "shared/progress_codec.h"
#include "shared/record_store.h"

namespace course {

namespace {

// Works on a bare matrix so that the signed-in student and a class report member get their totals
// and statuses the same way. records.mastery_ratio must be set first.
void compute_unit_statuses(ProgressMatrix& progress, StudentRecordState& records) {
  for (int unit = 1; unit <= stored_units; ++unit) {
    int total = 0;
    for (int lesson = 1; lesson <= stored_lessons; ++lesson) total += progress[unit][lesson][field_test_correct];
    records.unit_test_total[static_cast<std::size_t>(unit)] = static_cast<std::int16_t>(total);
    progress[unit][unit_lesson][field_status] = static_cast<std::int16_t>(unit_status(total, records.mastery_ratio));
  }
}

}  // namespace

// Returns only on success: a handler that gives up has to leave by an exception or by ending the
// program. `call` may run many times, so it must be repeatable from its start.
void retry_record_call(platform::Platform& platform, RecordStore& store, platform::ErrorHandler& handler,
                       const std::function<int()>& call) {
  for (;;) {
    const int code = call();
    if (code == platform::error::ok) return;
    platform::trace_error(platform, code, store.last_failure());
    handler.handle(code);
  }
}

void look_up_student(RecordStore& store, platform::Platform& platform, platform::ErrorHandler& handler,
                     SharedState& shared, StudentRecordState& records) {
  StudentRecord found;
  retry_record_call(platform, store, handler, [&] {
    return store.find_or_add_student(shared.student_last_name, shared.student_first_name, records, found);
  });
  shared.student_record_number = found.record_number;
  decode_progress(found.progress_digits, shared.progress);
  // Encoded again rather than copied from the record: a stored character that is no digit becomes
  // "0" here, as it does in merged_progress, so it does not pass for another course's change.
  shared.synced_progress = encode_progress(shared.progress);
  apply_lesson_statuses(shared.progress, records.mastery_ratio);
}

void compute_unit_statuses(SharedState& shared, StudentRecordState& records) {
  compute_unit_statuses(shared.progress, records);
}

void save_progress(RecordStore& store, platform::Platform& platform, platform::ErrorHandler& handler,
                   SharedState& shared, StudentRecordState& records) {
  if (shared.student_record_number < 1) return;
  std::string mine;
  std::int32_t written_at = 0;
  retry_record_call(platform, store, handler, [&] {
    // Built anew on each attempt, but kept outside the lambda because the digits are needed after
    // the save succeeds.
    mine = encode_progress(shared.progress);
    const ProgressSave save{.last_name = shared.student_last_name,
                            .first_name = shared.student_first_name,
                            .record_number = shared.student_record_number,
                            .digits = mine,
                            .synced_digits = shared.synced_progress};
    return store.save_progress(save, records, written_at);
  });
  shared.student_record_number = written_at;
  // Takes this course's digits, not the merged ones. If a run was synced as "00" and another
  // course stored "85", the save keeps "85"; with "00" here the next save still sees that run as
  // theirs. With "85" here, the matrix's "00" would look like a change and overwrite it.
  shared.synced_progress = mine;
  // The visit whose work this save stored.
  append_visit_to_log(platform, store, shared);
}

void fill_class_member(ClassMember& member, const StoredName& names, std::string_view digits,
                       const StudentRecordState& records) {
  member.last_name = names.last_name;
  member.first_name = names.first_name;
  // Copied before the statuses are computed, since the unit totals go into the member's own copy.
  member.records = records;
  decode_progress(digits, member.progress);
  apply_lesson_statuses(member.progress, member.records.mastery_ratio);
  compute_unit_statuses(member.progress, member.records);
}

// Makes one attempt and returns the store's code; after a failure `members` may hold only part of
// the class. Clearing first lets a retry start afresh.
int read_class_progress(RecordStore& store, std::vector<ClassMember>& members, std::size_t block_members) {
  members.clear();
  return store.for_each_class_member([&](const ClassMember& member) { members.push_back(member); }, {},
                                     block_members);
}

}  // namespace course
