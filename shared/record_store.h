// Where the student records live, behind one interface for every reader and
// writer of them: the volume menu's sign-in and save, the save when the
// course is closed, the activity log, the class report and the teachers'
// commands. The course's own rules (decoding, statuses, retries through the
// error handler) stay outside in student_records.h; a store only keeps and
// finds records. FileRecordStore keeps them in the data directory's files;
// every store answers to the same contract tests.
//
// Every call is one attempt: it returns 0 or the course's error code (70
// write-protected, 71 not ready, 53 not found, ...) and leaves the failure's
// detail in last_failure(), so that the caller's error handler can show
// its message and the call be tried again from the start. A failed call
// leaves nothing half done that a retry could not finish.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "shared/activity_log.h"
#include "shared/attempts_log.h"
#include "shared/change_log.h"
#include "shared/student_records.h"

namespace course {

// A student's record as a store holds it.
struct StudentRecord {
  std::int32_t record_number = 0;  // 1-based number of the record in its class; 0: none
  std::string progress_digits;     // the 144-character progress string as stored
};

// One course's work to be stored.
struct ProgressSave {
  std::string_view last_name;      // as signed in
  std::string_view first_name;
  std::int32_t record_number = 0;  // where the sign-in or this course's last save found the record
  std::string_view digits;         // this course's 144 digits (encode_progress of its matrix)
  std::string_view synced_digits;  // what this course last read or wrote there; empty: unknown
};

// A class of the roster: a progress file the roster sends students to, with
// those students.
struct RosterClass {
  std::string progress_file_name;
  std::vector<StoredName> students;  // names as stored, in roster order
};

using ActivityFound = std::function<void(const ActivityEntry&)>;

// A student a teacher adds: the names as the sign-in stores them (typed and
// capitalised by its rules), and the class (a progress file the roster is
// to send the student to; empty: wherever the roster sends the names now,
// "STUDENTS.DAT" for a name it does not know).
struct NewStudent {
  StoredName names;
  std::string class_file;
};

// Why a teacher's change was not made (nothing was changed).
enum class ChangeRefusal {
  none,
  not_found,    // no record of the names where the sign-in would look
  name_taken,   // the new names have a record or a roster line already
  not_removed,  // no removed student of these names is kept
};

// A change of a student's stored digits: gets the 144 digits as stored and
// returns the digits to store.
using ProgressChange = std::function<std::string(std::string_view stored_digits)>;

class RecordStore {
 public:
  virtual ~RecordStore() = default;

  // The sign-in. Looks the names up in the roster (a student not in it, or
  // sent to a file that is no plain progress file, goes to "STUDENTS.DAT"
  // with the ratio 0.8; a missing roster is no error and is not made) and
  // sets `placement`'s progress file and mastery ratio; then finds the
  // first whole record of these names in that class, or appends a fresh one
  // (the names and 144 "0") after the last whole record, so that a name is
  // never added twice and two new names never share a number; then records
  // the signed-in names for the next program (user.dat). Names compare
  // case-sensitively after cutting to the field widths (15, 7) and
  // stripping trailing blanks. `record` gets the record's number and digits.
  virtual int find_or_add_student(std::string_view last_name, std::string_view first_name,
                                  StudentRecordState& placement, StudentRecord& record) = 0;

  // The same lookup without writing anything: `record` gets the student's
  // first whole record, or record_number 0 when there is none.
  virtual int read_student(std::string_view last_name, std::string_view first_name, StudentRecordState& placement,
                           StudentRecord& record) = 0;

  // Stores one course's work in the student's record, found again through
  // the roster (`placement` follows it). The record at save.record_number
  // is used while it holds the student's names; otherwise the student's
  // record is found by name, or appended. The stored record is re-read and
  // this course's runs laid onto it (see save_progress in
  // student_records.h): a lesson's Practice (fields 1, 2) or a unit's test
  // (fields 3, 4 of its lessons) that another course changed since
  // save.synced_digits, while this one did not, keeps the stored digits.
  // Without synced digits, or onto an appended record, this course's digits
  // are written as they are. `record_number` gets the record written.
  virtual int save_progress(const ProgressSave& save, StudentRecordState& placement,
                            std::int32_t& record_number) = 0;

  // Every student a volume menu would find, each at the record its sign-in
  // would take: the roster's students in roster order (each name once, at
  // its first roster record, in the class it is sent to), then the
  // unrostered students of "STUDENTS.DAT" in record order. A student
  // without a record is left out; nothing is written or created. Read a
  // block of at most `block_members` records at a time: `block_start` (may
  // be empty) gets a block's names, then `visit` each of its members, so
  // memory holds one block whatever the size of the class.
  virtual int for_each_class_member(const ClassVisit& visit, const ClassBlockStart& block_start,
                                    std::size_t block_members) = 0;

  // Appends one visit to the activity log, under the log's own lock (the
  // students of every class append to it). A line cut short by a crash
  // never reads as a visit, and the next append is read whole after it.
  virtual int append_visit(const ActivityEntry& entry) = 0;

  // Gives every whole visit of the log in order (a visit still being
  // appended is left out) that `wanted` asks for (every one when empty).
  // With LogCheck::every_line, ignored_lines counts the lines that are no
  // visit (headings and blank lines apart); with wanted_lines, unwanted
  // lines are passed over unchecked. A missing log gives nothing and is no
  // error (present false); a read that fails gives the visits before it
  // and its code in error_code.
  virtual ActivityLogReading read_activity_log(const VisitWanted& wanted, const ActivityFound& found,
                                               LogCheck check) = 0;
  // read_activity_log for a `wanted` that asks for none but the visits of
  // `names` (as stored): a store that finds visits by name reads no others
  // (a block of a big class, one of many passes); `wanted` still decides.
  virtual ActivityLogReading read_activity_of(const std::vector<StoredName>& names, const VisitWanted& wanted,
                                              const ActivityFound& found, LogCheck check) {
    (void)names;
    return read_activity_log(wanted, found, check);
  }

  // The classes the roster names, in order of their first roster student,
  // each with its students in roster order (each name once, where its first
  // roster record sends it, as the sign-in follows it). No roster: none.
  virtual int list_roster_classes(std::vector<RosterClass>& classes) = 0;

  // ---- The attempts log (what the class gets wrong) ----------------------

  // Appends one judged problem to the attempts log, under the log's own
  // lock, as append_visit does: a line cut short by a crash never reads as
  // an attempt, and the next append is read whole after it.
  virtual int append_attempt(const AttemptEntry& entry) = 0;
  // Gives every whole attempt of the log in order (one still being
  // appended is left out); ignored_lines counts the lines that are no
  // attempt (headings and blank lines apart). A missing log gives nothing
  // and is no error.
  virtual AttemptsLogReading read_attempts(const AttemptFound& found) = 0;

  // ---- A teacher's changes to the class ----------------------------------
  // Each is one attempt under the locks of the files it changes, so that a
  // sign-in or save of a course at the same moment sees it before or after,
  // never half made; a retry after a failure finishes it. Names are given
  // as stored (cut to the fields, no trailing blanks).

  // Adds every student as its first sign-in would: a roster line sending it
  // to its class when one is given (threshold 80), and a fresh record (the
  // names and 144 "0", the very bytes the sign-in writes) after the last
  // whole record of the class the sign-in would then look in. Nothing is
  // added when any is taken (`taken` gets their indexes in order): a name
  // twice in the list (the later ones), a name the roster sends to another
  // class than the one given, or a name that has a record in its class
  // already. A name the roster already sends to the given class without a
  // record there only gets its record.
  virtual int add_students(const std::vector<NewStudent>& students, std::vector<std::size_t>& taken) = 0;

  // Gives the student `from` the names `to` wherever names are kept: the
  // record (its number, class and digits unchanged), the roster lines, and
  // the lines of the activity and attempts logs, so the student's work,
  // last activity, time spent and attempts stay theirs. Refused not_found
  // without a record of `from`; name_taken when `to` has a roster line or a
  // record in `from`'s class or in its own.
  virtual int rename_student(const StoredName& from, const StoredName& to, ChangeRefusal& refused) = 0;

  // One read-modify-write of the student's stored digits: `change` gets
  // them, its result is stored; `before` and `after` get both. Refused
  // not_found without a record. A course of the student saving later lays
  // its own runs onto the changed digits (save_progress's merge), so a run
  // it did not redo keeps the change.
  virtual int change_progress(const StoredName& names, const ProgressChange& change, std::string& before,
                              std::string& after, ChangeRefusal& refused) = 0;

  // Takes the student out of the class: no sign-in, class report or list
  // finds them afterwards, and every other record keeps its number. The
  // student's record and roster lines are kept aside (as the files keep
  // them: see FileRecordStore) for restore_student. Refused not_found
  // without a record.
  virtual int remove_student(const StoredName& names, ChangeRefusal& refused) = 0;
  // Puts the last removed student of these names back as they were: the
  // same record (number, digits) and roster lines. Refused not_removed when
  // none is kept, name_taken when the names have a record again (a sign-in
  // since the removal made one).
  virtual int restore_student(const StoredName& names, ChangeRefusal& refused) = 0;
  // The removed students kept for restore_student, in order of removal,
  // each name once.
  virtual int list_removed_students(std::vector<StoredName>& removed) = 0;

  // The students a course may hold signed in at this moment (their work in
  // its memory, saved when they leave a unit): a teacher's change of their
  // names would make that save add a record of its own.
  virtual int signed_in_students(std::vector<StoredName>& names) = 0;

  // The audit log of the teacher's changes: appended under the log's own
  // lock and read as the other logs are (a line cut short is no change).
  virtual int append_change(const ChangeEntry& entry) = 0;
  virtual ChangeLogReading read_changes(const ChangeFound& found) = 0;

  // What the most recent call that returned an error code tried and why it
  // failed; empty fields while nothing has failed.
  virtual platform::FailureDetail last_failure() const = 0;
};

}  // namespace course
