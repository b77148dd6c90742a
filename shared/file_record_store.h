// The student records in the data directory's files, as the course has
// always kept them: ROSTER.DAT (the teacher's, only read), the progress
// files of 166-byte records it names (STUDENTS.DAT unless it names
// another), user.dat for the next program and ACTIVITY.LOG. Every step goes
// through the Platform's file calls, with the record file locks and the
// flush after unlock that courses sharing a directory rely on (a classroom
// server's lock queue among them). A lookup that may append, and a save,
// each hold the progress file's lock for one attempt; a save is one
// positioned write of the whole 166-byte record, flushed once the lock is
// free, and nothing else in the file moves. A partial record at the end of
// a file is never a match, and the next append overwrites it. Files are
// scanned in chunks of many records per read, so a lookup in a large
// progress file costs few calls. A missing roster or progress file is not
// made by a read; the sign-in makes the progress file.
//
// A teacher's changes keep the files' formats, so a course of any age reads
// them: a student added gets the bytes a sign-in writes (and a roster line
// for a class); a rename rewrites the names in the record, the roster lines
// and the lines of ACTIVITY.LOG and ATTEMPTS.LOG (a log is rewritten in
// place, under its lock, a shorter one made up with blank lines). A removed
// student's record and roster lines keep their places with blank names,
// which no sign-in ever types and the class report and lists pass over; the
// names and where they were go into REMOVED.LOG (a line "removed" or
// "restored", class file, record number, names, roster record numbers), from
// which restore_student writes them back. The signed-in student is the one
// user.dat names (the last sign-in on this directory).
#pragma once

#include "platform/platform.h"
#include "shared/record_store.h"

namespace course {

class FileRecordStore final : public RecordStore {
 public:
  // `files` is the course's platform (or one that only has files); it
  // outlives the store.
  explicit FileRecordStore(platform::Platform& files) : files_(files) {}

  int find_or_add_student(std::string_view last_name, std::string_view first_name, StudentRecordState& placement,
                          StudentRecord& record) override;
  int read_student(std::string_view last_name, std::string_view first_name, StudentRecordState& placement,
                   StudentRecord& record) override;
  int save_progress(const ProgressSave& save, StudentRecordState& placement, std::int32_t& record_number) override;
  int for_each_class_member(const ClassVisit& visit, const ClassBlockStart& block_start,
                            std::size_t block_members) override;
  int append_visit(const ActivityEntry& entry) override;
  ActivityLogReading read_activity_log(const VisitWanted& wanted, const ActivityFound& found,
                                       LogCheck check) override;
  int list_roster_classes(std::vector<RosterClass>& classes) override;
  int append_attempt(const AttemptEntry& entry) override;
  AttemptsLogReading read_attempts(const AttemptFound& found) override;
  int add_students(const std::vector<NewStudent>& students, std::vector<std::size_t>& taken) override;
  int rename_student(const StoredName& from, const StoredName& to, ChangeRefusal& refused) override;
  int change_progress(const StoredName& names, const ProgressChange& change, std::string& before, std::string& after,
                      ChangeRefusal& refused) override;
  int remove_student(const StoredName& names, ChangeRefusal& refused) override;
  int restore_student(const StoredName& names, ChangeRefusal& refused) override;
  int list_removed_students(std::vector<StoredName>& removed) override;
  int signed_in_students(std::vector<StoredName>& names) override;
  int append_change(const ChangeEntry& entry) override;
  ChangeLogReading read_changes(const ChangeFound& found) override;
  platform::FailureDetail last_failure() const override { return files_.last_failure(); }

 private:
  platform::Platform& files_;
};

}  // namespace course
