// The volume menu's three routines over the student record files: the
// roster (ROSTER.DAT, read only), the progress files (STUDENTS.DAT unless
// the roster names another) and user.dat. Every file step goes through the
// Platform's file calls; a failed step is handed to the program's error
// handler and tried again until it succeeds.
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

// Looks the signed-in student (shared.student_first_name / _last_name) up:
//  - in ROSTER.DAT (read only; a missing roster is not created) for the progress file name
//    and the mastery ratio; a student not in the roster, or whose roster
//    entry names anything but a plain file name in the data directory (or
//    names ROSTER.DAT or user.dat), uses
//    "STUDENTS.DAT" and 0.8;
//  - in the progress file (created empty when missing) by name, appending a
//    fresh record (names and 144 "0") when none matches.
// Sets records.progress_file_name, records.mastery_ratio,
// shared.student_record_number, fields 1..4 of units 1..9, lessons 1..4 of
// shared.progress from the stored digits and field 5 of those lessons by the
// lesson status rule; writes user.dat. Names compare case-sensitively after
// trailing blanks are stripped (and after cutting to the field widths 15
// and 7, the way they are stored). A partial record at the end of a file is
// never a match; an appended record overwrites such a tail.
void look_up_student(platform::Platform& platform, platform::ErrorHandler& handler, SharedState& shared,
                     StudentRecordState& records);

// From fields 4 of units 1..9 and records.mastery_ratio: sets
// records.unit_test_total[unit] and shared.progress[unit][5][5] by the unit
// status rule. Touches no file.
void compute_unit_statuses(SharedState& shared, StudentRecordState& records);

// Writes the student's record (names and the 144-digit progress string built
// from fields 1..4) back into record shared.student_record_number of the
// student's progress file, found again through the roster. One positioned
// write of the whole 166-byte record, flushed to disk; nothing else in the
// file moves. Should the record at that number no longer hold the student's
// names, the student's record is found by name (or appended) instead, and
// shared.student_record_number follows it. When any step fails, the error
// handler is called and the whole save is redone from the matrix in memory.
// Does nothing when no student is signed in (record number below 1).
//
// The same student may work in two courses at once (two browsers, two
// desktops, a desktop and a browser), each holding the record in memory.
// So the save re-reads the stored record under the file's lock and lays
// this course's changes onto it, a run at a time: a lesson's latest
// Practice run (its fields 1 and 2) and a unit's latest test (fields 3 and
// 4 of its four lessons), the units the course writes them in. A run is
// written from this course's matrix unless another course changed it in
// the record since this course last read or wrote the record
// (shared.synced_progress) while this course left it alone; then the
// stored run stays. So each course's runs survive any interleaving of
// sign-ins and saves, and of two courses that both redid one run the later
// save's stays, as a later run replaces an earlier one in one course. A
// course alone on a record (nobody else changed it) writes its matrix as it
// always did; so does a save with no synced_progress, or onto a record it
// has to append. Afterwards shared.synced_progress holds this course's
// digits.
void save_progress(platform::Platform& platform, platform::ErrorHandler& handler, SharedState& shared,
                   StudentRecordState& records);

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
};

using ClassVisit = std::function<void(const ClassMember&)>;
// The names of the next block of members, in order, before `visit` gets them.
using ClassBlockStart = std::function<void(const std::vector<StoredName>&)>;
// How many records a block of the class holds at most: a few megabytes
// (the report keeps the block's activity beside it).
inline constexpr std::size_t class_block_members = 16384;

// Every student a volume menu would find on the data directory: each name of
// the roster (followed to the progress file it names, as the lookup follows
// it, never out of the data directory) and each name of STUDENTS.DAT the
// roster does not send elsewhere, with the record the lookup would take (the
// first whole record of that name). A student without a record is left out.
// Roster students come first in roster order, then STUDENTS.DAT's others in
// file order. Reads each progress file under its lock and writes nothing: a
// missing file is no error and is not created. Returns 0 or the first
// failure's code.
//
// Streams in bounded memory: the roster, then STUDENTS.DAT, are taken a
// block of `block_members` records at a time. For each block the earlier
// records of its file are read again to pass over a repeated name, as are
// each progress file the block's roster students are sent to, and (for a
// block of STUDENTS.DAT) the roster; `block_start` gets the block's
// names, then `visit` each member of the block. Memory never holds more
// than a block, whatever the size of the class.
int for_each_class_member(platform::Platform& platform, const ClassVisit& visit,
                          const ClassBlockStart& block_start = {}, std::size_t block_members = class_block_members);
// The same members gathered in a vector.
int read_class_progress(platform::Platform& platform, std::vector<ClassMember>& members,
                        std::size_t block_members = class_block_members);

}  // namespace course
