// The volume menu's three routines over the student records: the sign-in
// (look_up_student), the unit statuses and the save after a unit hands
// back, over whatever RecordStore keeps the records (record_store.h). A
// failed store call is handed to the program's error handler and tried
// again until it succeeds.
//
// Calling order in the volume menu: save_progress only when a unit program
// has handed back, then look_up_student, then compute_unit_statuses.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/platform.h"
#include "shared/shared_state.h"

namespace course {

// What a lookup finds besides the shared state: owned by the volume menu and
// not carried across a hand-over (save_progress finds the file again from
// the roster).
struct StudentRecordState {
  std::string progress_file_name = "STUDENTS.DAT";
  float mastery_ratio = 0.8f;  // threshold / 100 from the roster, else 0.8
  // Sum of the four test-correct fields of each unit, index = unit 1..9
  // (index 0 unused); filled by compute_unit_statuses.
  std::array<std::int16_t, 10> unit_test_total{};
};

class RecordStore;

// Runs `call` (one attempt at a store call, returning 0 or a code) until it
// succeeds, handing every failure to `handler` after tracing it with the
// store's failure detail (platform::trace_error).
void retry_record_call(platform::Platform& platform, RecordStore& store, platform::ErrorHandler& handler,
                       const std::function<int()>& call);

// Signs the student (shared.student_first_name / _last_name) in through
// store.find_or_add_student: sets records.progress_file_name,
// records.mastery_ratio, shared.student_record_number, fields 1..4 of
// units 1..9, lessons 1..4 of shared.progress from the stored digits (a
// character that is not a digit reads as 0), field 5 of those lessons by
// the lesson status rule, and shared.synced_progress. `platform` traces
// the failures handed to `handler`.
void look_up_student(RecordStore& store, platform::Platform& platform, platform::ErrorHandler& handler,
                     SharedState& shared, StudentRecordState& records);

// From fields 4 of units 1..9 and records.mastery_ratio: sets
// records.unit_test_total[unit] and shared.progress[unit][5][5] by the unit
// status rule. Touches no record.
void compute_unit_statuses(SharedState& shared, StudentRecordState& records);

// Stores the names and the 144-digit progress string built from fields
// 1..4 in record shared.student_record_number of the student's class
// (found again through the roster); should that record no longer hold the
// student's names, the student's record is found by name (or appended)
// instead, and shared.student_record_number follows it. When the store
// fails, the error handler is called and the whole save is redone from the
// matrix in memory. Then the open visit goes into the activity log.
// Does nothing when no student is signed in (record number below 1).
//
// The same student may work in two courses at once (two browsers, two
// desktops, a desktop and a browser), each holding the record in memory.
// So the save lays this course's changes onto the record as stored, a run
// at a time: a lesson's latest Practice run (its fields 1 and 2) and a
// unit's latest test (fields 3 and 4 of its four lessons), the units the
// course writes them in. A run is written from this course's matrix unless
// another course changed it in the record since this course last read or
// wrote the record (shared.synced_progress) while this course left it
// alone; then the stored run stays. So each course's runs survive any
// interleaving of sign-ins and saves, and of two courses that both redid
// one run the later save's stays, as a later run replaces an earlier one
// in one course. A course alone on a record (nobody else changed it)
// writes its matrix as it always did; so does a save with no
// synced_progress, or onto a record it has to append. Afterwards
// shared.synced_progress holds this course's digits.
void save_progress(RecordStore& store, platform::Platform& platform, platform::ErrorHandler& handler,
                   SharedState& shared, StudentRecordState& records);

// One student's progress as the volume menu would find it, for a teacher's
// class report: the names as stored, the progress file and mastery ratio
// the roster gives, the matrix decoded with lesson statuses, and the unit
// test totals and statuses of compute_unit_statuses.
struct ClassMember {
  std::string last_name;
  std::string first_name;
  StudentRecordState records;
  ProgressMatrix progress{};
};

// A member's names as stored (code page 437, trailing blanks cut).
struct StoredName {
  std::string last_name;
  std::string first_name;
  bool operator==(const StoredName&) const = default;
};

using ClassVisit = std::function<void(const ClassMember&)>;
// The names of the next block of members, in order, before `visit` gets them.
using ClassBlockStart = std::function<void(const std::vector<StoredName>&)>;
// How many records a block of the class holds at most: a few megabytes
// (the report keeps the block's activity beside it).
inline constexpr std::size_t class_block_members = 16384;

// A member as the report shows it, from the stored record: the names cut
// from the record, the digits decoded with lesson and unit statuses under
// `records`' mastery ratio.
void fill_class_member(ClassMember& member, const StoredName& names, std::string_view digits,
                       const StudentRecordState& records);

// Every member of store.for_each_class_member gathered in a vector.
int read_class_progress(RecordStore& store, std::vector<ClassMember>& members,
                        std::size_t block_members = class_block_members);

}  // namespace course
