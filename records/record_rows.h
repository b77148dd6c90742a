// The records' bytes as the database's rows and back: a roster or progress
// record's fields (trailing blanks of each field stripped, as the course
// compares them, so that padding them again gives the record's bytes), the
// names of user.dat's line, the activity log's visits, the lines of the
// attempts, changes and removals logs; and the statements that store and
// read them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/postgres_connection.h"
#include "shared/activity_log.h"
#include "shared/record_format.h"

namespace course {

struct RosterRow {
  std::string last_name;
  std::string first_name;
  std::string progress_file;
  std::int16_t threshold_hundredths = 0;
  std::uint8_t unread_byte = ' ';
};
using RosterRecord = std::array<std::uint8_t, roster_record_size>;

// The fields of one whole 37-byte roster record, and the record again.
RosterRow roster_row(std::span<const std::uint8_t> record);
RosterRecord roster_record(const RosterRow& row);

struct ProgressRow {
  std::string last_name;
  std::string first_name;
  std::string digits;  // the 144 bytes as stored, digits or not
};
// The fields of one whole 166-byte progress record (make_progress_record
// makes the record again).
ProgressRow progress_row(std::span<const std::uint8_t> record);

struct SignedInNames {
  std::string last_name;
  std::string first_name;
};
// The names user_file_line made `line` of; nothing when no names make
// exactly this line.
std::optional<SignedInNames> names_of_user_file_line(std::string_view line);

void insert_roster_row(postgres::Connection& database, std::int32_t entry_number, const RosterRow& row);
void insert_progress_row(postgres::Connection& database, std::string_view progress_file, std::int32_t record_number,
                         const ProgressRow& row);
// Replaces user.dat's names.
void set_signed_in_student(postgres::Connection& database, std::string_view last_name, std::string_view first_name);
// Every row of `query` (fixed SQL with its `parameters`), a batch of
// cursor_batch_rows at a time through a cursor of the caller's transaction,
// so that any number of rows needs the same memory. Calls do not nest (the
// cursor has one name).
inline constexpr int cursor_batch_rows = 10000;
void for_each_cursor_batch(postgres::Connection& database, std::string_view query,
                           const std::vector<postgres::Parameter>& parameters,
                           const std::function<void(const postgres::Result& batch)>& batch);

// Appends a visit at the end of the log.
void insert_visit(postgres::Connection& database, const ActivityEntry& entry);
// Every visit of the log, in the order they were appended.
void for_each_visit(postgres::Connection& database, const std::function<void(const ActivityEntry&)>& found);
// Every visit of these students (UTF-8 names, last_names[i] with
// first_names[i]), in the order they were appended. Within a transaction.
void for_each_visit_of(postgres::Connection& database, const std::vector<std::string>& last_names,
                       const std::vector<std::string>& first_names,
                       const std::function<void(const ActivityEntry&)>& found);

// The logs the database keeps as their lines (without the line feed):
// ATTEMPTS.LOG (with the attempt's UTF-8 names), CHANGES.LOG and
// REMOVED.LOG (with the student's stored names).
enum class LineLog { attempts, changes, removals };
void insert_attempt_line(postgres::Connection& database, std::string_view last_name, std::string_view first_name,
                         std::string_view line);
void insert_change_line(postgres::Connection& database, std::string_view line);
void insert_removed_line(postgres::Connection& database, std::string_view last_name, std::string_view first_name,
                         std::string_view line);
// An import's many rows of a table streamed by one copy each: open the
// table's copy, add its rows, finish() it (postgres::CopyIn). The rows are
// those the insert_ functions above and below store one at a time.
postgres::CopyIn copy_roster_rows(postgres::Connection& database);
void add_roster_row(postgres::CopyIn& copy, std::int32_t entry_number, const RosterRow& row);
postgres::CopyIn copy_progress_rows(postgres::Connection& database);
void add_progress_row(postgres::CopyIn& copy, std::string_view progress_file, std::int32_t record_number,
                      const ProgressRow& row);
postgres::CopyIn copy_visits(postgres::Connection& database);
void add_visit(postgres::CopyIn& copy, const ActivityEntry& entry);
// The lines of a LineLog; `last_name` and `first_name` only for attempts and removals.
postgres::CopyIn copy_log_lines(postgres::Connection& database, LineLog log);
void add_log_line(postgres::CopyIn& copy, LineLog log, std::string_view last_name, std::string_view first_name,
                  std::string_view line);

// A stored line as the log's readers take a file's: a CR before its end
// is no part of it.
inline std::string_view line_as_read(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}
// Every line of the log, in the order they were appended.
void for_each_log_line(postgres::Connection& database, LineLog log,
                       const std::function<void(std::string_view line)>& found);

}  // namespace course
