#include "records/postgres_record_store.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "platform/errors.h"
#include "records/postgres_schema.h"
#include "records/record_rows.h"
#include "shared/cp437_text.h"
#include "shared/progress_codec.h"
#include "shared/record_format.h"
#include "shared/record_rules.h"
#include "shared/removed_log.h"

namespace course {

namespace {

using postgres::Connection;
using postgres::DatabaseError;
using postgres::Parameter;
using postgres::Result;

// The first key of the class locks (the second is the class's hash).
constexpr long long class_lock_space = 0x616c67;
// How often a transaction the server had to cancel against another is run again.
constexpr int reruns_after_conflict = 5;

struct InjectedFailure {
  int code;
};

const std::string zero_digits(progress_string_length, '0');

// The roster's placement of the names (their first roster entry).
void place_by_roster(Connection& db, const StoredNames& names, StudentRecordState& placement) {
  const Result entry = db.exec(
      "SELECT progress_file, threshold_hundredths FROM roster_entries WHERE last_name = $1 AND first_name = $2 "
      "ORDER BY entry_number LIMIT 1",
      {Parameter::bytes(names.last), Parameter::bytes(names.first)});
  if (entry.rows() == 0) {
    placement.progress_file_name = std::string(default_progress_file_name);
    placement.mastery_ratio = default_mastery_ratio;
    return;
  }
  place_by_roster_entry({entry.bytes(0, 0), static_cast<std::int16_t>(entry.integer(0, 1))}, placement);
}

// The first record of the names in the class, locked for this transaction
// when `for_update`.
std::optional<StudentRecord> first_record(Connection& db, const std::string& progress_file, const StoredNames& names,
                                          bool for_update) {
  const Result found =
      db.exec(std::string("SELECT record_number, progress_digits FROM progress_records "
                          "WHERE progress_file = $1 AND last_name = $2 AND first_name = $3 "
                          "ORDER BY record_number LIMIT 1") +
                  (for_update ? " FOR UPDATE" : ""),
              {Parameter::text(progress_file), Parameter::bytes(names.last), Parameter::bytes(names.first)});
  if (found.rows() == 0) return std::nullopt;
  return StudentRecord{static_cast<std::int32_t>(found.integer(0, 0)), found.bytes(0, 1)};
}

// Additions to one class take turns, till the end of the transaction.
void lock_class(Connection& db, const std::string& progress_file) {
  db.exec("SELECT pg_advisory_xact_lock($1::integer, hashtext($2))",
          {Parameter::integer(class_lock_space), Parameter::text(progress_file)});
}

// A record after the class's last one; its number. Under lock_class.
std::int32_t append_record(Connection& db, const std::string& progress_file, const StoredNames& names,
                           const std::string& digits) {
  return static_cast<std::int32_t>(
      db.exec("INSERT INTO progress_records (progress_file, record_number, last_name, first_name, progress_digits) "
              "SELECT $1::text, coalesce(max(record_number), 0) + 1, $2::bytea, $3::bytea, $4::bytea "
              "FROM progress_records WHERE progress_file = $1::text RETURNING record_number",
              {Parameter::text(progress_file), Parameter::bytes(names.last), Parameter::bytes(names.first),
               Parameter::bytes(digits)})
          .integer(0, 0));
}

// The names' first record in the class, or a fresh one appended. The
// class's lock is held from here to the commit, and every new student of
// the class waits for it (a class arriving at once signs in one after the
// other), so after taking it there is one statement: the record appended
// unless another course added the names while this one waited.
StudentRecord find_or_append(Connection& db, const std::string& progress_file, const StoredNames& names) {
  if (auto found = first_record(db, progress_file, names, false)) return *found;
  lock_class(db, progress_file);
  const Result appended = db.exec(
      "INSERT INTO progress_records (progress_file, record_number, last_name, first_name, progress_digits) "
      "SELECT $1::text, coalesce(max(record_number), 0) + 1, $2::bytea, $3::bytea, $4::bytea "
      "FROM progress_records WHERE progress_file = $1::text "
      "HAVING NOT EXISTS (SELECT 1 FROM progress_records "
      "WHERE progress_file = $1::text AND last_name = $2::bytea AND first_name = $3::bytea) "
      "RETURNING record_number",
      {Parameter::text(progress_file), Parameter::bytes(names.last), Parameter::bytes(names.first),
       Parameter::bytes(zero_digits)});
  if (appended.rows() == 1) return {static_cast<std::int32_t>(appended.integer(0, 0)), zero_digits};
  if (auto found = first_record(db, progress_file, names, false)) return *found;
  throw DatabaseError("the records database neither added nor found a student", "");
}

// user.dat's names: the student signed in last. Every sign-in of a district
// writes this one row, so sign-ins at the same moment would take turns on
// its lock until each commits; instead one that finds another sign-in
// holding it leaves the row to that one, as if it had come just before it
// (the two overlap, so either order is theirs).
void note_sign_in(Connection& db, std::string_view last_name, std::string_view first_name) {
  const Result updated = db.exec(
      "UPDATE signed_in_student SET last_name = $1, first_name = $2 "
      "WHERE single_row IN (SELECT single_row FROM signed_in_student FOR UPDATE SKIP LOCKED)",
      {Parameter::bytes(last_name), Parameter::bytes(first_name)});
  if (updated.affected_rows() != 0) return;
  // No row yet (the first sign-in), or another sign-in holds it.
  db.exec(
      "INSERT INTO signed_in_student (last_name, first_name) SELECT $1, $2 "
      "WHERE NOT EXISTS (SELECT 1 FROM signed_in_student) ON CONFLICT (single_row) DO NOTHING",
      {Parameter::bytes(last_name), Parameter::bytes(first_name)});
}

// The digits as a record holds them: cut or padded with "0" to 144.
std::string stored_form(std::string_view last_name, std::string_view first_name, std::string_view digits) {
  return progress_digits_of(make_progress_record(last_name, first_name, digits));
}

StoredName stored_name(const Result& rows, int row, int last_column) {
  return {rows.bytes(row, last_column), rows.bytes(row, last_column + 1)};
}

// One block of the class's members: names announced, then each visited.
struct MemberBlock {
  std::vector<StoredName> names;
  std::vector<std::string> digits;
  std::vector<StudentRecordState> placements;

  void clear() {
    names.clear();
    digits.clear();
    placements.clear();
  }
  // `names_done` runs once the block's names are handed on, before its
  // members, and `now_and_then` every so often among them (once each
  // members_between_calls).
  void hand_on(const ClassVisit& visit, const ClassBlockStart& block_start,
               const std::function<void()>& names_done = {}, const std::function<void()>& now_and_then = {}) const {
    if (names.empty()) return;
    if (block_start) block_start(names);
    if (names_done) names_done();
    ClassMember member;
    for (std::size_t i = 0; i < names.size(); ++i) {
      fill_class_member(member, names[i], digits[i], placements[i]);
      visit(member);
      if (now_and_then && i % members_between_calls == members_between_calls - 1) now_and_then();
    }
  }
  static constexpr std::size_t members_between_calls = 256;
};

}  // namespace

PostgresRecordStore::PostgresRecordStore(std::string conninfo, std::string shown_location,
                                         InjectedWriteFailures failures)
    : conninfo_(std::move(conninfo)),
      shown_location_(std::move(shown_location)),
      failures_(failures),
      pool_(postgres::ConnectionPool::of(conninfo_)) {}

void PostgresRecordStore::before_commit() {
  if (failures_.count <= 0) return;
  --failures_.count;
  throw InjectedFailure{failures_.code};
}

template <class Work>
int PostgresRecordStore::attempt(const char* operation, bool writes, Work work, bool one_statement) {
  // A call from within this store's own callback (a report reading each
  // block's visits while the class is read) is part of that call's
  // transaction, on its connection: one snapshot, and no second connection.
  if (in_call_ != nullptr) {
    try {
      work(*in_call_);
      return platform::error::ok;
    } catch (const DatabaseError& error) {
      last_failure_ = {operation, shown_location_, error.what()};
      return in_call_->broken() ? platform::error::disk_not_ready : platform::error::device_io;
    }
  }
  postgres::ConnectionPool::Lease lease = pool_->lease();
  std::optional<Connection>& connection = lease.connection;
  bool reconnected = false;
  bool replanned = false;
  for (int run = 0;; ++run) {
    bool fresh = false;
    if (!connection || connection->broken()) {
      fresh = true;
      connection.reset();
      try {
        connection.emplace(conninfo_);
      } catch (const DatabaseError& error) {
        last_failure_ = {"connect", shown_location_, error.what()};
        return platform::error::disk_not_ready;
      }
      // Checked once a connection: a schema this program cannot read is never touched.
      try {
        postgres::require_current_schema(*connection);
      } catch (const DatabaseError& error) {
        connection.reset();
        last_failure_ = {"connect", shown_location_, error.what()};
        return platform::error::device_io;
      }
    }
    bool began = false;
    try {
      struct InCall {
        Connection*& slot;
        ~InCall() { slot = nullptr; }
      };
      if (one_statement) {
        // A transaction by itself: an injected failure comes before it, so
        // that, as a failed commit, it stores nothing.
        if (writes) before_commit();
        began = true;
        const InCall in_call{in_call_ = &*connection};
        work(*connection);
        return platform::error::ok;
      }
      postgres::Transaction transaction(*connection);
      began = true;
      {
        const InCall in_call{in_call_ = &*connection};
        work(*connection);
      }
      if (writes) before_commit();
      transaction.commit();
      return platform::error::ok;
    } catch (const InjectedFailure& injected) {
      last_failure_ = {operation, shown_location_, platform::error_meaning(injected.code) + " (injected)"};
      return injected.code;
    } catch (const DatabaseError& error) {
      const bool conflict =
          error.sqlstate() == postgres::deadlock_detected || error.sqlstate() == postgres::serialization_failure;
      if (conflict && run < reruns_after_conflict) continue;
      // Tables changed under the connection's prepared statements (the
      // schema upgraded while it lived): the work, rolled back, is done
      // again once on a fresh connection, which checks the schema first.
      if (error.sqlstate() == postgres::feature_not_supported && !replanned) {
        replanned = true;
        connection.reset();
        continue;
      }
      last_failure_ = {operation, shown_location_, error.what()};
      if (connection->broken()) {
        connection.reset();
        // A connection the server dropped while it lay idle (the server
        // restarted): nothing was sent, so it is made again at once.
        if (!began && !fresh && !reconnected) {
          reconnected = true;
          continue;
        }
        return platform::error::disk_not_ready;
      }
      return platform::error::device_io;
    }
  }
}

template <class Work>
int PostgresRecordStore::teachers_change(ChangeRefusal& refused, Work work) {
  refused = ChangeRefusal::none;
  return attempt("write", true, [&](Connection& db) {
    refused = ChangeRefusal::none;  // a rerun starts afresh
    work(db);
  });
}

int PostgresRecordStore::find_or_add_student(std::string_view last_name, std::string_view first_name,
                                             StudentRecordState& placement, StudentRecord& record) {
  return attempt("write", true, [&](Connection& db) {
    const StoredNames names(last_name, first_name);
    // Noted first, so that a new student holds the class's lock (see
    // find_or_append) for as short a time as can be.
    note_sign_in(db, last_name, first_name);
    place_by_roster(db, names, placement);
    record = find_or_append(db, placement.progress_file_name, names);
  });
}

int PostgresRecordStore::read_student(std::string_view last_name, std::string_view first_name,
                                      StudentRecordState& placement, StudentRecord& record) {
  record = {};
  return attempt("read", false, [&](Connection& db) {
    const StoredNames names(last_name, first_name);
    place_by_roster(db, names, placement);
    record = first_record(db, placement.progress_file_name, names, false).value_or(StudentRecord{});
  });
}

int PostgresRecordStore::save_progress(const ProgressSave& save, StudentRecordState& placement,
                                       std::int32_t& record_number) {
  return attempt("write", true, [&](Connection& db) {
    const StoredNames names(save.last_name, save.first_name);
    place_by_roster(db, names, placement);
    const std::string& file = placement.progress_file_name;
    // The record at its number while it holds the student; else the
    // student's own record by name, or a new one.
    std::int32_t number = save.record_number;
    std::optional<std::string> stored;
    const Result at = db.exec(
        "SELECT last_name, first_name, progress_digits FROM progress_records "
        "WHERE progress_file = $1 AND record_number = $2 FOR UPDATE",
        {Parameter::text(file), Parameter::integer(number)});
    if (at.rows() == 1 && at.bytes(0, 0) == names.last && at.bytes(0, 1) == names.first) {
      stored = at.bytes(0, 2);
    } else {
      lock_class(db, file);
      number = 0;
      if (auto own = first_record(db, file, names, true)) {
        number = own->record_number;
        stored = std::move(own->progress_digits);
      }
    }
    std::string digits(save.digits);
    if (stored && save.synced_digits.size() == progress_string_length)
      digits = merged_progress(save.digits, *stored, save.synced_digits);
    digits = stored_form(save.last_name, save.first_name, digits);
    if (number == 0) {
      number = append_record(db, file, names, digits);
    } else {
      db.exec("UPDATE progress_records SET progress_digits = $3 WHERE progress_file = $1 AND record_number = $2",
              {Parameter::text(file), Parameter::integer(number), Parameter::bytes(digits)});
    }
    record_number = number;
  });
}

int PostgresRecordStore::for_each_class_member(const ClassVisit& visit, const ClassBlockStart& block_start,
                                               std::size_t block_members) {
  const long long limit = static_cast<long long>(std::max<std::size_t>(block_members, 1));
  return attempt("read", false, [&](Connection& db) {
    db.exec("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY");
    MemberBlock block;
    // Blank names are a removed student's place, nobody's.
    // The roster's students: each name at its first roster entry, at the
    // first record of the names in the class it sends them to.
    for (long long after = 0;;) {
      const Result roster = db.exec(
          "SELECT r.entry_number, r.progress_file, r.threshold_hundredths, r.last_name, r.first_name "
          "FROM roster_entries r WHERE r.entry_number > $1 AND NOT (r.last_name = '' AND r.first_name = '') "
          "AND NOT EXISTS (SELECT 1 FROM roster_entries e "
          "WHERE e.last_name = r.last_name AND e.first_name = r.first_name AND e.entry_number < r.entry_number) "
          "ORDER BY r.entry_number LIMIT $2",
          {Parameter::integer(after), Parameter::integer(limit)});
      block.clear();
      for (int row = 0; row < roster.rows(); ++row) {
        StudentRecordState placement;
        place_by_roster_entry({roster.bytes(row, 1), static_cast<std::int16_t>(roster.integer(row, 2))}, placement);
        const StoredName name = stored_name(roster, row, 3);
        const StoredNames names(name.last_name, name.first_name);
        if (auto record = first_record(db, placement.progress_file_name, names, false)) {
          block.names.push_back(name);
          block.digits.push_back(std::move(record->progress_digits));
          block.placements.push_back(std::move(placement));
        }
      }
      block.hand_on(visit, block_start);
      if (roster.rows() < limit) break;
      after = roster.integer(roster.rows() - 1, 0);
    }
    // Then the students of STUDENTS.DAT the roster does not name. The next
    // block is asked for while this one is handed on (once its names are,
    // and the caller has read their visits), so the server reads it while
    // the caller works. A roster without entries names nobody: its check
    // is left out (the snapshot keeps it empty to the end).
    const bool roster_empty = db.exec("SELECT NOT EXISTS (SELECT 1 FROM roster_entries)").text(0, 0) == "t";
    const std::string students_after =
        std::string("SELECT p.record_number, p.progress_digits, p.last_name, p.first_name FROM progress_records p "
                    "WHERE p.progress_file = $1 AND p.record_number > $2 AND NOT (p.last_name = '' AND p.first_name = '') "
                    "AND NOT EXISTS (SELECT 1 FROM progress_records q WHERE q.progress_file = p.progress_file "
                    "AND q.last_name = p.last_name AND q.first_name = p.first_name AND q.record_number < p.record_number) ") +
        (roster_empty ? ""
                      : "AND NOT EXISTS (SELECT 1 FROM roster_entries r WHERE r.last_name = p.last_name "
                        "AND r.first_name = p.first_name) ") +
        "ORDER BY p.record_number LIMIT $3";
    const auto ask_after = [&](long long after) {
      db.send(students_after,
              {Parameter::text(default_progress_file_name), Parameter::integer(after), Parameter::integer(limit)});
    };
    const StudentRecordState unrostered;
    ask_after(0);
    for (;;) {
      long long after = 0;
      block.clear();
      {
        const Result students = db.receive();
        for (int row = 0; row < students.rows(); ++row) {
          block.names.push_back(stored_name(students, row, 2));
          block.digits.push_back(students.bytes(row, 1));
          block.placements.push_back(unrostered);
        }
        if (students.rows() == limit) after = students.integer(students.rows() - 1, 0);
      }
      block.hand_on(visit, block_start, [&] { if (after != 0) ask_after(after); }, [&] { db.take_in(); });
      if (after == 0) break;
    }
  });
}

int PostgresRecordStore::append_visit(const ActivityEntry& entry) {
  return attempt("write", true, [&](Connection& db) { insert_visit(db, entry); }, /*one_statement=*/true);
}

ActivityLogReading PostgresRecordStore::read_activity_log(const VisitWanted& wanted, const ActivityFound& found,
                                                          LogCheck) {
  // Every row is a whole visit: there are no other lines to check.
  ActivityLogReading reading;
  reading.error_code = attempt("read", false, [&](Connection& db) {
    db.exec("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY");
    reading.present = db.exec("SELECT EXISTS (SELECT 1 FROM activity_visits)").text(0, 0) == "t";
    for_each_visit(db, [&](const ActivityEntry& entry) {
      if (!wanted || wanted(entry.last_name, entry.first_name)) found(entry);
    });
  });
  return reading;
}

ActivityLogReading PostgresRecordStore::read_activity_of(const std::vector<StoredName>& names,
                                                         const VisitWanted& wanted, const ActivityFound& found,
                                                         LogCheck) {
  // The log keeps the names in UTF-8.
  std::vector<std::string> last_names, first_names;
  for (const StoredName& name : names) {
    last_names.push_back(cp437_to_utf8(name.last_name));
    first_names.push_back(cp437_to_utf8(name.first_name));
  }
  ActivityLogReading reading;
  reading.error_code = attempt("read", false, [&](Connection& db) {
    db.exec("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY");
    reading.present = db.exec("SELECT EXISTS (SELECT 1 FROM activity_visits)").text(0, 0) == "t";
    if (!reading.present || names.empty()) return;
    for_each_visit_of(db, last_names, first_names, [&](const ActivityEntry& entry) {
      if (!wanted || wanted(entry.last_name, entry.first_name)) found(entry);
    });
  });
  return reading;
}

int PostgresRecordStore::list_roster_classes(std::vector<RosterClass>& classes) {
  classes.clear();
  return attempt("read", false, [&](Connection& db) {
    classes.clear();
    std::set<std::pair<std::string, std::string>> seen;
    const Result roster = db.exec(
        "SELECT progress_file, threshold_hundredths, last_name, first_name FROM roster_entries "
        "ORDER BY entry_number");
    for (int row = 0; row < roster.rows(); ++row) {
      StoredName name = stored_name(roster, row, 2);
      if (name.last_name.empty() && name.first_name.empty()) continue;  // a removed student's line
      if (!seen.emplace(name.last_name, name.first_name).second) continue;
      StudentRecordState placement;
      place_by_roster_entry({roster.bytes(row, 0), static_cast<std::int16_t>(roster.integer(row, 1))}, placement);
      auto found = std::ranges::find(classes, placement.progress_file_name, &RosterClass::progress_file_name);
      if (found == classes.end()) found = classes.insert(classes.end(), {placement.progress_file_name, {}});
      found->students.push_back(std::move(name));
    }
  });
}

// ---- The attempts log and the teacher's changes --------------------------

namespace {

// A log line as the store keeps it: without its line feed.
std::string_view kept_line(std::string_view line) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  return line;
}

// Every line of `log` that `parse` makes an entry of goes to `found`.
template <class Parse, class Found>
void read_line_log(Connection& db, LineLog log, Parse parse, const Found& found, LogEntriesReading& reading) {
  db.exec("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY");
  for_each_log_line(db, log, [&](std::string_view line) {
    reading.present = true;
    if (const auto entry = parse(line_as_read(line))) {
      found(*entry);
    } else {
      ++reading.ignored_lines;
    }
  });
}

// The teacher's changes to the roster take turns (a class's additions have
// their own lock): the roster first, then classes in order of name, so two
// changes never wait on each other in a circle.
void lock_roster(Connection& db) { lock_class(db, std::string(roster_file_name)); }
void lock_classes(Connection& db, std::vector<std::string> files) {
  std::ranges::sort(files);
  const auto [end, last] = std::ranges::unique(files);
  files.erase(end, last);
  for (const std::string& file : files) lock_class(db, file);
}

// The roster entries of these names, in order.
std::vector<std::uint64_t> roster_entries_of(Connection& db, const StoredNames& names) {
  const Result rows = db.exec(
      "SELECT entry_number FROM roster_entries WHERE last_name = $1 AND first_name = $2 ORDER BY entry_number",
      {Parameter::bytes(names.last), Parameter::bytes(names.first)});
  std::vector<std::uint64_t> numbers;
  for (int row = 0; row < rows.rows(); ++row) numbers.push_back(static_cast<std::uint64_t>(rows.integer(row, 0)));
  return numbers;
}

// Gives the names of a record (a removed student's place: blank names).
void write_record_names(Connection& db, const std::string& file, std::uint64_t number, const StoredNames& names) {
  db.exec("UPDATE progress_records SET last_name = $3, first_name = $4 WHERE progress_file = $1 AND record_number = $2",
          {Parameter::text(file), Parameter::integer(static_cast<long long>(number)), Parameter::bytes(names.last),
           Parameter::bytes(names.first)});
}

// The names' last line of REMOVED.LOG, when one is kept.
std::optional<RemovedLine> last_removal(Connection& db, const StoredNames& names) {
  const Result row = db.exec(
      "SELECT line FROM removed_students WHERE last_name = $1 AND first_name = $2 "
      "ORDER BY removal_number DESC LIMIT 1",
      {Parameter::bytes(names.last), Parameter::bytes(names.first)});
  if (row.rows() == 0) return std::nullopt;
  return parse_removed_line(line_as_read(row.bytes(0, 0)));
}

void keep_removal(Connection& db, const RemovedLine& line) {
  insert_removed_line(db, line.names.last_name, line.names.first_name, kept_line(removed_line(line)));
}

const StoredNames blank_names("", "");

}  // namespace

int PostgresRecordStore::append_attempt(const AttemptEntry& entry) {
  const auto insert = [&](Connection& db) {
    insert_attempt_line(db, entry.last_name, entry.first_name, kept_line(attempt_line(entry)));
  };
  return attempt("write", true, insert, /*one_statement=*/true);
}

AttemptsLogReading PostgresRecordStore::read_attempts(const AttemptFound& found) {
  AttemptsLogReading reading;
  reading.error_code = attempt("read", false, [&](Connection& db) {
    reading = {};
    read_line_log(db, LineLog::attempts, parse_attempt_line, found, reading);
  });
  return reading;
}

int PostgresRecordStore::add_students(const std::vector<NewStudent>& students, std::vector<std::size_t>& taken) {
  taken.clear();
  return attempt("write", true, [&](Connection& db) {
    taken.clear();
    lock_roster(db);
    struct Planned {
      StoredNames names;
      std::string file;
      bool roster_line = false;
    };
    std::vector<Planned> planned;
    std::set<std::pair<std::string, std::string>> seen;
    std::vector<std::size_t> placed;  // the indexes of `planned`'s students
    for (std::size_t i = 0; i < students.size(); ++i) {
      const NewStudent& student = students[i];
      StoredNames names(student.names.last_name, student.names.first_name);
      if (!seen.emplace(names.last, names.first).second) {
        taken.push_back(i);
        continue;
      }
      const bool rostered = !roster_entries_of(db, names).empty();
      StudentRecordState placement;
      place_by_roster(db, names, placement);
      if (!student.class_file.empty() && rostered && placement.progress_file_name != student.class_file) {
        taken.push_back(i);
        continue;
      }
      const bool to_class = !student.class_file.empty();
      planned.push_back({std::move(names), to_class ? student.class_file : placement.progress_file_name,
                         to_class && !rostered});
      placed.push_back(i);
    }
    std::vector<std::string> files;
    for (const Planned& p : planned) files.push_back(p.file);
    lock_classes(db, files);
    for (std::size_t k = 0; k < planned.size(); ++k)
      if (first_record(db, planned[k].file, planned[k].names, false)) taken.push_back(placed[k]);
    if (!taken.empty()) {
      std::ranges::sort(taken);
      return;
    }
    auto entry = static_cast<std::int32_t>(
        db.exec("SELECT coalesce(max(entry_number), 0) FROM roster_entries").integer(0, 0));
    for (const Planned& p : planned) {
      if (!p.roster_line) continue;
      insert_roster_row(db, ++entry,
                        {p.names.last, p.names.first, p.file.substr(0, file_name_width),
                         added_threshold_hundredths, ' '});
    }
    for (const Planned& p : planned) append_record(db, p.file, p.names, zero_digits);
  });
}

int PostgresRecordStore::rename_student(const StoredName& from, const StoredName& to, ChangeRefusal& refused) {
  return teachers_change(refused, [&](Connection& db) {
    const StoredNames old_names(from.last_name, from.first_name);
    const StoredNames new_names(to.last_name, to.first_name);
    lock_roster(db);
    StudentRecordState old_place, new_place;
    place_by_roster(db, old_names, old_place);
    place_by_roster(db, new_names, new_place);
    const std::string& file = old_place.progress_file_name;
    lock_classes(db, {file, new_place.progress_file_name});
    const auto record = first_record(db, file, old_names, true);
    if (!record) {
      refused = ChangeRefusal::not_found;
      return;
    }
    if (!roster_entries_of(db, new_names).empty() || first_record(db, file, new_names, false) ||
        first_record(db, new_place.progress_file_name, new_names, false)) {
      refused = ChangeRefusal::name_taken;
      return;
    }
    write_record_names(db, file, static_cast<std::uint64_t>(record->record_number), new_names);
    db.exec("UPDATE roster_entries SET last_name = $3, first_name = $4 WHERE last_name = $1 AND first_name = $2",
            {Parameter::bytes(old_names.last), Parameter::bytes(old_names.first), Parameter::bytes(new_names.last),
             Parameter::bytes(new_names.first)});
    // The logs hold the names in UTF-8.
    const std::string old_last = cp437_to_utf8(old_names.last), old_first = cp437_to_utf8(old_names.first);
    const std::string new_last = cp437_to_utf8(new_names.last), new_first = cp437_to_utf8(new_names.first);
    db.exec("UPDATE activity_visits SET last_name = $3, first_name = $4 WHERE last_name = $1 AND first_name = $2",
            {Parameter::text(old_last), Parameter::text(old_first), Parameter::text(new_last),
             Parameter::text(new_first)});
    const Result lines =
        db.exec("SELECT attempt_number, line FROM attempts WHERE last_name = $1 AND first_name = $2",
                {Parameter::bytes(old_last), Parameter::bytes(old_first)});
    for (int row = 0; row < lines.rows(); ++row) {
      auto entry = parse_attempt_line(line_as_read(lines.bytes(row, 1)));
      if (!entry) continue;
      entry->last_name = new_last;
      entry->first_name = new_first;
      db.exec("UPDATE attempts SET last_name = $2, first_name = $3, line = $4 WHERE attempt_number = $1",
              {Parameter::integer(lines.integer(row, 0)), Parameter::bytes(new_last), Parameter::bytes(new_first),
               Parameter::bytes(kept_line(attempt_line(*entry)))});
    }
  });
}

int PostgresRecordStore::change_progress(const StoredName& names, const ProgressChange& change, std::string& before,
                                         std::string& after, ChangeRefusal& refused) {
  return teachers_change(refused, [&](Connection& db) {
    const StoredNames stored(names.last_name, names.first_name);
    StudentRecordState placement;
    place_by_roster(db, stored, placement);
    const auto record = first_record(db, placement.progress_file_name, stored, true);
    if (!record) {
      refused = ChangeRefusal::not_found;
      return;
    }
    before = record->progress_digits;
    after = change(before);
    db.exec("UPDATE progress_records SET progress_digits = $3 WHERE progress_file = $1 AND record_number = $2",
            {Parameter::text(placement.progress_file_name), Parameter::integer(record->record_number),
             Parameter::bytes(stored_form(stored.last, stored.first, after))});
  });
}

int PostgresRecordStore::remove_student(const StoredName& names, ChangeRefusal& refused) {
  return teachers_change(refused, [&](Connection& db) {
    const StoredNames stored(names.last_name, names.first_name);
    lock_roster(db);
    StudentRecordState placement;
    place_by_roster(db, stored, placement);
    lock_class(db, placement.progress_file_name);
    const auto record = first_record(db, placement.progress_file_name, stored, true);
    if (!record) {
      refused = ChangeRefusal::not_found;
      return;
    }
    const RemovedLine line{.removed = true,
                           .class_file = placement.progress_file_name,
                           .record_number = static_cast<std::uint64_t>(record->record_number),
                           .names = {stored.last, stored.first},
                           .roster_records = roster_entries_of(db, stored)};
    keep_removal(db, line);
    write_record_names(db, line.class_file, line.record_number, blank_names);
    db.exec("UPDATE roster_entries SET last_name = $3, first_name = $3 WHERE last_name = $1 AND first_name = $2",
            {Parameter::bytes(stored.last), Parameter::bytes(stored.first), Parameter::bytes("")});
  });
}

int PostgresRecordStore::restore_student(const StoredName& names, ChangeRefusal& refused) {
  return teachers_change(refused, [&](Connection& db) {
    const StoredNames stored(names.last_name, names.first_name);
    lock_roster(db);
    std::optional<RemovedLine> line = last_removal(db, stored);
    if (!line || !line->removed) {
      refused = ChangeRefusal::not_removed;
      return;
    }
    StudentRecordState placement;
    place_by_roster(db, stored, placement);
    lock_classes(db, {line->class_file, placement.progress_file_name});
    const auto record = first_record(db, placement.progress_file_name, stored, false);
    const Result at = db.exec(
        "SELECT last_name = '' AND first_name = '' FROM progress_records "
        "WHERE progress_file = $1 AND record_number = $2 FOR UPDATE",
        {Parameter::text(line->class_file), Parameter::integer(static_cast<long long>(line->record_number))});
    const bool blank = at.rows() == 1 && at.text(0, 0) == "t";
    // A restoration carried in from files, cut short after the record.
    const bool restored_before = record && record->record_number == static_cast<std::int32_t>(line->record_number) &&
                                 placement.progress_file_name == line->class_file;
    if (!restored_before && (record || !roster_entries_of(db, stored).empty() || !blank)) {
      refused = ChangeRefusal::name_taken;
      return;
    }
    // A roster line the teacher wrote over since keeps what it holds now.
    for (const std::uint64_t number : line->roster_records)
      db.exec(
          "UPDATE roster_entries SET last_name = $2, first_name = $3 "
          "WHERE entry_number = $1 AND last_name = '' AND first_name = ''",
          {Parameter::integer(static_cast<long long>(number)), Parameter::bytes(stored.last),
           Parameter::bytes(stored.first)});
    if (!restored_before) write_record_names(db, line->class_file, line->record_number, stored);
    line->removed = false;
    keep_removal(db, *line);
  });
}

int PostgresRecordStore::list_removed_students(std::vector<StoredName>& removed) {
  removed.clear();
  return attempt("read", false, [&](Connection& db) {
    std::vector<RemovedLine> last_lines;  // each name's last line, in order of those lines
    LogEntriesReading reading;
    read_line_log(
        db, LineLog::removals, parse_removed_line,
        [&](const RemovedLine& line) {
          std::erase_if(last_lines, [&](const RemovedLine& l) { return l.names == line.names; });
          last_lines.push_back(line);
        },
        reading);
    removed.clear();
    for (const RemovedLine& line : last_lines)
      if (line.removed) removed.push_back(line.names);
  });
}

int PostgresRecordStore::signed_in_students(std::vector<StoredName>& names) {
  names.clear();
  return attempt("read", false, [&](Connection& db) {
    names.clear();
    const Result user = db.exec("SELECT last_name, first_name FROM signed_in_student");
    if (user.rows() == 1) names.push_back(stored_name(user, 0, 0));
  });
}

int PostgresRecordStore::append_change(const ChangeEntry& entry) {
  return attempt("write", true, [&](Connection& db) { insert_change_line(db, kept_line(change_line(entry))); });
}

ChangeLogReading PostgresRecordStore::read_changes(const ChangeFound& found) {
  ChangeLogReading reading;
  reading.error_code = attempt("read", false, [&](Connection& db) {
    reading = {};
    read_line_log(db, LineLog::changes, parse_change_line, found, reading);
  });
  return reading;
}

}  // namespace course
