#include "records/records_transfer.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string_view>

#include "platform/errors.h"
#include "records/postgres_schema.h"
#include "records/record_rows.h"
#include "shared/activity_log.h"
#include "shared/attempts_log.h"
#include "shared/change_log.h"
#include "shared/record_format.h"
#include "shared/removed_log.h"

namespace course {

namespace {

using postgres::Connection;
using postgres::DatabaseError;
using postgres::Parameter;
using postgres::Result;
using postgres::Transaction;

constexpr int file_not_found = 53;

[[noreturn]] void file_failed(platform::Platform& directory, int code) {
  throw RecordFileError(platform::describe_failure(directory.last_failure(), code));
}

// The file's bytes, or false when it is not there.
bool read_if_present(platform::Platform& directory, std::string_view name, std::vector<std::uint8_t>& bytes) {
  const int code = directory.read_whole_file(name, bytes);
  if (code == file_not_found) return false;
  if (code != 0) file_failed(directory, code);
  return true;
}

std::string_view as_text(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::span<const std::uint8_t> record_at(const std::vector<std::uint8_t>& bytes, std::size_t index, std::size_t size) {
  return std::span<const std::uint8_t>(bytes).subspan(index * size, size);
}

void note_partial_tail(TransferSummary& summary, std::string_view name, std::size_t file_size, std::size_t size) {
  if (const std::size_t tail = file_size % size; tail != 0) {
    summary.left_behind.push_back(std::string(name) + ": a partial record of " + std::to_string(tail) +
                                  " bytes at its end");
  }
}

bool holds_records(Connection& database) {
  return database
             .exec(
                 "SELECT EXISTS (SELECT 1 FROM progress_records) OR EXISTS (SELECT 1 FROM roster_entries) "
                 "OR EXISTS (SELECT 1 FROM activity_visits) OR EXISTS (SELECT 1 FROM signed_in_student) "
                 "OR EXISTS (SELECT 1 FROM attempts) OR EXISTS (SELECT 1 FROM teacher_changes) "
                 "OR EXISTS (SELECT 1 FROM removed_students)")
             .text(0, 0) == "t";
}

// The roster's records; the progress files they send students to join
// `progress_files` in roster order.
void import_roster(platform::Platform& directory, Connection& database, std::vector<std::string>& progress_files,
                   TransferSummary& summary) {
  std::vector<std::uint8_t> bytes;
  if (!read_if_present(directory, roster_file_name, bytes)) return;
  postgres::CopyIn rows = copy_roster_rows(database);
  for (std::size_t index = 0; index < bytes.size() / roster_record_size; ++index) {
    const RosterRow row = roster_row(record_at(bytes, index, roster_record_size));
    add_roster_row(rows, static_cast<std::int32_t>(index + 1), row);
    if (is_progress_file_name(row.progress_file) &&
        std::ranges::find(progress_files, row.progress_file) == progress_files.end()) {
      progress_files.push_back(row.progress_file);
    }
    ++summary.roster_entries;
  }
  rows.finish();
  note_partial_tail(summary, roster_file_name, bytes.size(), roster_record_size);
}

void import_progress_file(platform::Platform& directory, postgres::CopyIn& rows, const std::string& name,
                          TransferSummary& summary) {
  std::vector<std::uint8_t> bytes;
  if (!read_if_present(directory, name, bytes)) return;
  ++summary.progress_files;
  for (std::size_t index = 0; index < bytes.size() / progress_record_size; ++index) {
    const std::span<const std::uint8_t> record = record_at(bytes, index, progress_record_size);
    add_progress_row(rows, name, static_cast<std::int32_t>(index + 1), progress_row(record));
    ++summary.progress_records;
  }
  note_partial_tail(summary, name, bytes.size(), progress_record_size);
}

void import_user_file(platform::Platform& directory, Connection& database, TransferSummary& summary) {
  std::vector<std::uint8_t> bytes;
  if (!read_if_present(directory, user_file_name, bytes)) return;
  if (const auto names = names_of_user_file_line(as_text(bytes))) {
    set_signed_in_student(database, names->last_name, names->first_name);
    summary.signed_in_student = true;
  } else {
    summary.left_behind.push_back(std::string(user_file_name) + ": not a line the course writes");
  }
}

// A log's whole lines that `take` stores (it says whether the line was an
// entry of the log); the others are noted as left behind. Lines are kept as
// they are, so that the log comes back byte for byte.
void import_log(platform::Platform& directory, std::string_view name, std::string_view heading,
                std::string_view entries, const std::function<bool(std::string_view line)>& take,
                std::size_t& taken, TransferSummary& summary) {
  std::vector<std::uint8_t> bytes;
  if (!read_if_present(directory, name, bytes)) return;
  std::string_view text = as_text(bytes);
  std::size_t other_lines = 0;
  for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (take(line)) {
      ++taken;
    } else if (std::string(line) + "\n" != heading) {
      ++other_lines;
    }
  }
  if (other_lines != 0) {
    summary.left_behind.push_back(std::string(name) + ": " + std::to_string(other_lines) + " lines that are no " +
                                  std::string(entries));
  }
  if (!text.empty()) summary.left_behind.push_back(std::string(name) + ": a line cut short at its end");
}

void import_logs(platform::Platform& directory, Connection& database, TransferSummary& summary) {
  postgres::CopyIn visits = copy_visits(database);
  import_log(directory, activity_log_file_name, activity_log_heading, "visit", [&](std::string_view line) {
    const auto entry = parse_activity_line(line);
    if (entry) add_visit(visits, *entry);
    return entry.has_value();
  }, summary.visits, summary);
  visits.finish();
  postgres::CopyIn attempts = copy_log_lines(database, LineLog::attempts);
  import_log(directory, attempts_log_file_name, attempts_log_heading, "attempt", [&](std::string_view line) {
    const auto entry = parse_attempt_line(line_as_read(line));
    if (entry) add_log_line(attempts, LineLog::attempts, entry->last_name, entry->first_name, line);
    return entry.has_value();
  }, summary.attempts, summary);
  attempts.finish();
  postgres::CopyIn changes = copy_log_lines(database, LineLog::changes);
  import_log(directory, change_log_file_name, change_log_heading, "change", [&](std::string_view line) {
    const bool change = parse_change_line(line_as_read(line)).has_value();
    if (change) add_log_line(changes, LineLog::changes, "", "", line);
    return change;
  }, summary.changes, summary);
  changes.finish();
  postgres::CopyIn removals = copy_log_lines(database, LineLog::removals);
  import_log(directory, removed_file_name, removed_heading, "removal", [&](std::string_view line) {
    const auto removal = parse_removed_line(line_as_read(line));
    if (removal) add_log_line(removals, LineLog::removals, removal->names.last_name, removal->names.first_name, line);
    return removal.has_value();
  }, summary.removals, summary);
  removals.finish();
}

// A log kept as its lines, as its file: the heading, then every line.
void export_log(Connection& database, LineLog log, std::string_view name, std::string_view heading,
                std::size_t& count, std::map<std::string, std::string>& text_files) {
  std::string text;
  for_each_log_line(database, log, [&](std::string_view line) {
    if (text.empty()) text = heading;
    text.append(line).push_back('\n');
    ++count;
  });
  if (!text.empty()) text_files[std::string(name)] = std::move(text);
}

}  // namespace

TransferSummary import_records(platform::Platform& directory, Connection& database) {
  postgres::require_current_schema(database);
  Transaction transaction(database);
  if (holds_records(database)) {
    throw DatabaseError("the records database holds records already: import into an empty one", "");
  }
  TransferSummary summary;
  std::vector<std::string> progress_files{std::string(default_progress_file_name)};
  import_roster(directory, database, progress_files, summary);
  {
    postgres::CopyIn rows = copy_progress_rows(database);
    for (const std::string& name : progress_files) import_progress_file(directory, rows, name, summary);
    rows.finish();
  }
  import_user_file(directory, database, summary);
  import_logs(directory, database, summary);
  transaction.commit();
  // The new rows vacuumed and the planner's statistics made now, not by the
  // server's own maintenance in the middle of the first class: the first
  // report and sign-ins are planned for the tables' real size, and the
  // indexes answer without visiting the rows. The import stands without it.
  try {
    database.run_script(
        "VACUUM (ANALYZE) progress_records, roster_entries, activity_visits, attempts, teacher_changes, "
        "removed_students");
  } catch (const DatabaseError&) {
    // The server's own maintenance comes round to them later.
  }
  return summary;
}

TransferSummary export_records(Connection& database, platform::Platform& directory) {
  postgres::require_current_schema(database);
  TransferSummary summary;
  std::map<std::string, std::string> record_files;  // binary, written at offset 0
  std::map<std::string, std::string> text_files;
  {
    Transaction snapshot(database);
    database.exec("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY");
    const Result roster = database.exec(
        "SELECT entry_number, last_name, first_name, progress_file, threshold_hundredths, unread_byte "
        "FROM roster_entries ORDER BY entry_number");
    for (int row = 0; row < roster.rows(); ++row) {
      std::string& file = record_files[std::string(roster_file_name)];
      const auto number = static_cast<std::size_t>(roster.integer(row, 0));
      file.resize(std::max(file.size(), number * roster_record_size), '\0');
      const RosterRow entry{roster.bytes(row, 1), roster.bytes(row, 2), roster.bytes(row, 3),
                            static_cast<std::int16_t>(roster.integer(row, 4)),
                            static_cast<std::uint8_t>(roster.integer(row, 5))};
      const RosterRecord record = roster_record(entry);
      std::ranges::copy(record, file.begin() + static_cast<std::ptrdiff_t>((number - 1) * roster_record_size));
      ++summary.roster_entries;
    }
    const Result progress = database.exec(
        "SELECT progress_file, record_number, last_name, first_name, progress_digits FROM progress_records "
        "ORDER BY progress_file, record_number");
    for (int row = 0; row < progress.rows(); ++row) {
      auto [file, added] = record_files.try_emplace(progress.text(row, 0));
      if (added) ++summary.progress_files;
      const auto number = static_cast<std::size_t>(progress.integer(row, 1));
      file->second.resize(std::max(file->second.size(), number * progress_record_size), '\0');
      const ProgressRecord record =
          make_progress_record(progress.bytes(row, 2), progress.bytes(row, 3), progress.bytes(row, 4));
      std::ranges::copy(record,
                        file->second.begin() + static_cast<std::ptrdiff_t>((number - 1) * progress_record_size));
      ++summary.progress_records;
    }
    const Result user = database.exec("SELECT last_name, first_name FROM signed_in_student");
    if (user.rows() == 1) {
      text_files[std::string(user_file_name)] = user_file_line(user.bytes(0, 0), user.bytes(0, 1));
      summary.signed_in_student = true;
    }
    std::string log;
    for_each_visit(database, [&](const ActivityEntry& entry) {
      if (log.empty()) log = activity_log_heading;
      log += activity_line(entry);
      ++summary.visits;
    });
    if (!log.empty()) text_files[std::string(activity_log_file_name)] = log;
    export_log(database, LineLog::attempts, attempts_log_file_name, attempts_log_heading, summary.attempts,
               text_files);
    export_log(database, LineLog::changes, change_log_file_name, change_log_heading, summary.changes, text_files);
    export_log(database, LineLog::removals, removed_file_name, removed_heading, summary.removals, text_files);
  }

  // Nothing is written over: every file must be new.
  for (const auto* files : {&record_files, &text_files}) {
    for (const auto& [name, contents] : *files) {
      std::uint64_t size = 0;
      const int code = directory.file_size(name, size);
      if (code == 0) throw RecordFileError(name + " is there already: export writes into a directory without records");
      if (code != file_not_found) file_failed(directory, code);
    }
  }
  for (const auto& [name, contents] : record_files) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size());
    if (const int code = directory.open_record_file(name); code != 0) file_failed(directory, code);
    if (const int code = directory.write_at(name, 0, bytes); code != 0) file_failed(directory, code);
  }
  for (const auto& [name, contents] : text_files) {
    if (const int code = directory.write_text_file(name, contents); code != 0) file_failed(directory, code);
  }
  return summary;
}

}  // namespace course
