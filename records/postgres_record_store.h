// The student records in a PostgreSQL database (the tables of
// postgres_schema.h), kept by the same rules as the data directory's files
// (FileRecordStore), so that every course, report and teacher's page reads
// the same numbers whichever store holds them. Each call is one
// transaction: a sign-in that adds a record, or a save, is all there or not
// at all. A class's additions take turns on a lock of that class (so a name
// is never added twice and two new names never share a number); a save
// locks its record (SELECT ... FOR UPDATE) and lays this course's runs onto
// what is stored then, as the file store does under the file's lock.
// A teacher's change takes the roster's lock, then its classes' in order of
// name. A removed student's record and roster rows keep their numbers with
// blank names (which no sign-in types and no report or list shows), and
// REMOVED.LOG's line says where they were, as in the files.
//
// Failures return the course's codes, so that the error handler shows them
// and the call is tried again: 71 (not ready) while the server cannot be
// reached, 57 (device error) for a statement the server refuses or a schema
// this program cannot use; last_failure() has the server's words. A lost
// connection is made again at the next call. The stores of a process share
// its connections to the database (postgres_pool.h), one for each call.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "records/postgres_connection.h"
#include "records/postgres_pool.h"
#include "shared/record_store.h"

namespace course {

// Writes that fail on purpose, as --fail makes file writes fail: the next
// `count` calls that would write fail with `code` just before they commit.
struct InjectedWriteFailures {
  int code = 0;
  int count = 0;
};

class PostgresRecordStore final : public RecordStore {
 public:
  // `conninfo` is a checked database location (parse_records_location);
  // `shown_location` is what failures name (printable_records_location).
  // Connects at the first call.
  PostgresRecordStore(std::string conninfo, std::string shown_location, InjectedWriteFailures failures = {});

  int find_or_add_student(std::string_view last_name, std::string_view first_name, StudentRecordState& placement,
                          StudentRecord& record) override;
  int read_student(std::string_view last_name, std::string_view first_name, StudentRecordState& placement,
                   StudentRecord& record) override;
  int save_progress(const ProgressSave& save, StudentRecordState& placement, std::int32_t& record_number) override;
  int for_each_class_member(const ClassVisit& visit, const ClassBlockStart& block_start,
                            std::size_t block_members) override;
  int append_visit(const ActivityEntry& entry) override;
  ActivityLogReading read_activity_log(const VisitWanted& wanted, const ActivityFound& found, LogCheck check) override;
  // The names' visits by the log's index of names, a batch at a time.
  ActivityLogReading read_activity_of(const std::vector<StoredName>& names, const VisitWanted& wanted,
                                      const ActivityFound& found, LogCheck check) override;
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
  platform::FailureDetail last_failure() const override { return last_failure_; }

 private:
  // Runs `work` on the connection (made first when there is none), as one
  // transaction; a transaction the server could not order against another
  // (deadlock, serialization) is run again. `one_statement`: `work` is a
  // single statement, a transaction by itself, sent without BEGIN and
  // COMMIT (two round trips fewer for a log's line). Returns 0 or the
  // failure's code, with last_failure_ set.
  template <class Work>
  int attempt(const char* operation, bool writes, Work work, bool one_statement = false);
  void before_commit();
  // A teacher's change: one writing attempt, `refused` none unless `work` refuses it.
  template <class Work>
  int teachers_change(ChangeRefusal& refused, Work work);

  std::string conninfo_;
  std::string shown_location_;
  InjectedWriteFailures failures_;
  std::shared_ptr<postgres::ConnectionPool> pool_;
  postgres::Connection* in_call_ = nullptr;  // while a call's work runs
  platform::FailureDetail last_failure_;
};

}  // namespace course
