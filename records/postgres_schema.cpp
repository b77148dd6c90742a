#include "records/postgres_schema.h"

#include <array>
#include <string_view>

namespace course::postgres {

namespace {

// Step n makes version n from version n - 1 (step 1 from an empty database).
// A released step never changes: a later version is a new step.
constexpr std::array<std::string_view, current_schema_version> schema_steps = {
    // 1: the records' tables.
    R"sql(
CREATE TABLE schema_version (
  single_row boolean PRIMARY KEY DEFAULT true CHECK (single_row),
  version integer NOT NULL
);
-- A progress file's record: the class is the progress file's name.
CREATE TABLE progress_records (
  progress_file text NOT NULL,
  record_number integer NOT NULL CHECK (record_number >= 1),
  last_name bytea NOT NULL CHECK (length(last_name) <= 15),
  first_name bytea NOT NULL CHECK (length(first_name) <= 7),
  progress_digits bytea NOT NULL CHECK (length(progress_digits) = 144),
  PRIMARY KEY (progress_file, record_number)
);
-- A ROSTER.DAT record; unread_byte is its last byte, kept to give it back.
CREATE TABLE roster_entries (
  entry_number integer PRIMARY KEY CHECK (entry_number >= 1),
  last_name bytea NOT NULL CHECK (length(last_name) <= 15),
  first_name bytea NOT NULL CHECK (length(first_name) <= 7),
  progress_file bytea NOT NULL CHECK (length(progress_file) <= 12),
  threshold_hundredths smallint NOT NULL,
  unread_byte smallint NOT NULL DEFAULT 32 CHECK (unread_byte BETWEEN 0 AND 255)
);
-- user.dat: the names of the student signed in last.
CREATE TABLE signed_in_student (
  single_row boolean PRIMARY KEY DEFAULT true CHECK (single_row),
  last_name bytea NOT NULL,
  first_name bytea NOT NULL
);
-- ACTIVITY.LOG: one row per visit, in the order they were appended.
CREATE TABLE activity_visits (
  visit_number bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  visit_time text NOT NULL,
  record_number integer NOT NULL,
  last_name text NOT NULL,
  first_name text NOT NULL,
  unit smallint NOT NULL,
  lesson smallint NOT NULL,
  mode smallint NOT NULL,
  tried integer NOT NULL,
  right_answers integer NOT NULL,
  seconds bigint NOT NULL
);
INSERT INTO schema_version (version) VALUES (0);
)sql",
    // 2: a sign-in among many students is an index lookup, in the roster
    // and in the class, as is a teacher's reading of one student's visits.
    R"sql(
CREATE INDEX progress_records_by_name ON progress_records (progress_file, last_name, first_name, record_number);
CREATE INDEX roster_entries_by_name ON roster_entries (last_name, first_name, entry_number);
CREATE INDEX activity_visits_by_name ON activity_visits (last_name, first_name, visit_number);
)sql",
    // 3: the attempts log, the teacher's changes and the removed students,
    // each row one line of its log (ATTEMPTS.LOG, CHANGES.LOG, REMOVED.LOG)
    // as the file holds it, the names beside it where a lookup needs them.
    // A removed student's record and roster rows keep their numbers with
    // blank names, as the files keep them.
    R"sql(
CREATE TABLE attempts (
  attempt_number bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  last_name bytea NOT NULL,
  first_name bytea NOT NULL,
  line bytea NOT NULL
);
CREATE INDEX attempts_by_name ON attempts (last_name, first_name, attempt_number);
CREATE TABLE teacher_changes (
  change_number bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  line bytea NOT NULL
);
CREATE TABLE removed_students (
  removal_number bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  last_name bytea NOT NULL CHECK (length(last_name) <= 15),
  first_name bytea NOT NULL CHECK (length(first_name) <= 7),
  line bytea NOT NULL
);
CREATE INDEX removed_students_by_name ON removed_students (last_name, first_name, removal_number);
)sql",
};

// Held by init and upgrade around their transaction, so that two of them at
// once take turns instead of both making the same tables. Taken before the
// transaction begins: a transaction that waited for it would not see the
// tables the other one made meanwhile (its catalog lookups keep what they
// found when it began).
constexpr long long schema_lock_key = 0x616c67656272;

class SchemaLock {
 public:
  explicit SchemaLock(Connection& connection) : connection_(connection) {
    connection_.exec("SELECT pg_advisory_lock($1)", {Parameter::integer(schema_lock_key)});
  }
  SchemaLock(const SchemaLock&) = delete;
  SchemaLock& operator=(const SchemaLock&) = delete;
  ~SchemaLock() {
    try {
      connection_.exec("SELECT pg_advisory_unlock($1)", {Parameter::integer(schema_lock_key)});
    } catch (const DatabaseError&) {
      // A lost connection has let the lock go by itself.
    }
  }

 private:
  Connection& connection_;
};

// Why a schema at `stored` (not the current version) cannot be used, and
// the command that helps.
[[noreturn]] void refuse_version(int stored) {
  const std::string stored_text = std::to_string(stored);
  const std::string current_text = std::to_string(current_schema_version);
  if (stored == 0) {
    throw DatabaseError("the records database holds no records yet: make them with `algebra records init`", "");
  }
  if (stored > current_schema_version) {
    throw DatabaseError("the records database has schema version " + stored_text + ", newer than this program's " +
                            current_text + ": use the newer algebra that made it",
                        "");
  }
  throw DatabaseError("the records database has schema version " + stored_text + ", older than " + current_text +
                          ": bring it up to date with `algebra records upgrade`",
                      "");
}

// Applies the steps after `from` up to `to` and records the version, in the
// caller's transaction.
void apply_steps(Connection& connection, int from, int to) {
  for (int version = from + 1; version <= to; ++version) {
    connection.run_script(schema_steps[static_cast<std::size_t>(version - 1)]);
  }
  connection.exec("UPDATE schema_version SET version = $1", {Parameter::integer(to)});
}

}  // namespace

int stored_schema_version(Connection& connection) {
  if (connection.exec("SELECT to_regclass('schema_version')").is_null(0, 0)) return 0;
  const Result version = connection.exec("SELECT version FROM schema_version");
  return version.rows() == 0 ? 0 : static_cast<int>(version.integer(0, 0));
}

SchemaChange init_schema(Connection& connection) {
  const SchemaLock lock(connection);
  Transaction transaction(connection);
  const int stored = stored_schema_version(connection);
  if (stored == 0) {
    apply_steps(connection, 0, current_schema_version);
  } else if (stored != current_schema_version) {
    refuse_version(stored);
  }
  transaction.commit();
  return {stored, current_schema_version};
}

SchemaChange upgrade_schema(Connection& connection) {
  const SchemaLock lock(connection);
  Transaction transaction(connection);
  const int stored = stored_schema_version(connection);
  if (stored == 0 || stored > current_schema_version) refuse_version(stored);
  apply_steps(connection, stored, current_schema_version);
  transaction.commit();
  return {stored, current_schema_version};
}

void require_current_schema(Connection& connection) {
  if (const int stored = stored_schema_version(connection); stored != current_schema_version) refuse_version(stored);
}

void init_schema_at_version(Connection& connection, int version) {
  const SchemaLock lock(connection);
  Transaction transaction(connection);
  if (stored_schema_version(connection) != 0) throw DatabaseError("the records database already has a schema", "");
  apply_steps(connection, 0, version);
  transaction.commit();
}

}  // namespace course::postgres
