/*
 * Carries a whole class between a data directory and an empty set of database tables, in either
 * direction. An import reads the roster first, because its entries name the progress files to
 * read, and then the user file and the logs, all in one transaction. An export reads from one
 * snapshot, makes sure that none of its files exists, and then writes them one after another. Both
 * fill a TransferSummary on the way; its counters also supply the roster's entry numbers, and an
 * import notes there what it could not take.
 */
#include "records/records_transfer.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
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

// Bytes after the last whole record cannot become a row, so they are reported to the user and the
// import goes on.
void note_partial_tail(TransferSummary& summary, std::string_view name, std::size_t tail_bytes) {
  if (tail_bytes != 0) {
    summary.left_behind.push_back(std::string(name) + ": a partial record of " + std::to_string(tail_bytes) +
                                  " bytes at its end");
  }
}

// One row in any of the seven tables is enough. PostgreSQL writes a true boolean as "t" in its
// text form.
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
void import_roster(platform::Platform& directory, Connection& database, std::size_t chunk_bytes,
                   std::vector<std::string>& progress_files, TransferSummary& summary) {
  postgres::CopyIn rows = copy_roster_rows(database);
  // The set starts with the names already listed, so the default file is not added again when a
  // student is sent to it. It serves to spot repeats; the vector keeps the order.
  std::set<std::string, std::less<>> named(progress_files.begin(), progress_files.end());
  const auto add = [&](std::span<const std::uint8_t> record) {
    const RosterRow row = roster_row(record);
    // The counter is raised after the row is added, so the first record gets number 1.
    add_roster_row(rows, static_cast<std::int32_t>(summary.roster_entries + 1), row);
    // A name that is not a progress file's is still stored with its roster entry, but no file is
    // read for it.
    if (is_progress_file_name(row.progress_file) && named.insert(row.progress_file).second) {
      progress_files.push_back(row.progress_file);
    }
    ++summary.roster_entries;
  };
  const FileTail tail = read_records(directory, roster_file_name, roster_record_size, chunk_bytes, add);
  // The copy must end before the connection can take another statement, and the next copy is
  // opened right after this function.
  rows.finish();
  note_partial_tail(summary, roster_file_name, tail.tail_bytes);
}

// Record numbers start at 1 again in each file, while the summary counts across them. A file that
// is missing is passed over without a note, since a roster may name one that was not made yet; an
// empty file counts as a file but adds no row.
void import_progress_file(platform::Platform& directory, postgres::CopyIn& rows, const std::string& name,
                          std::size_t chunk_bytes, TransferSummary& summary) {
  std::int32_t record_number = 0;
  const FileTail tail =
      read_records(directory, name, progress_record_size, chunk_bytes, [&](std::span<const std::uint8_t> record) {
        add_progress_row(rows, name, ++record_number, progress_row(record));
        ++summary.progress_records;
      });
  if (!tail.present) return;
  ++summary.progress_files;
  note_partial_tail(summary, name, tail.tail_bytes);
}

// user.dat holds one short line; a file longer than this is none the course wrote.
constexpr std::size_t longest_user_file = std::size_t{1} << 16;

void import_user_file(platform::Platform& directory, Connection& database, std::size_t chunk_bytes,
                      TransferSummary& summary) {
  std::string line;
  bool too_long = false;
  if (!read_in_chunks(directory, user_file_name, chunk_bytes, [&](std::span<const std::uint8_t> piece) {
        // Once set, the flag stays set and nothing more is appended, so the line keeps at most
        // 65536 bytes however long the file is. With 60000 bytes held, a piece of 10000 sets it,
        // and a later small piece is dropped too.
        too_long = too_long || line.size() + piece.size() > longest_user_file;
        if (!too_long) line.append(reinterpret_cast<const char*>(piece.data()), piece.size());
      })) {
    return;
  }
  // A line that is too long is not even tried. Either way the import continues, and the file is
  // noted as left behind.
  if (const auto names = too_long ? std::nullopt : names_of_user_file_line(line)) {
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
                std::string_view entries, std::size_t chunk_bytes,
                const std::function<bool(std::string_view line)>& take, std::size_t& taken,
                TransferSummary& summary) {
  // The heading is the line and its feed.
  const auto is_heading = [&](std::string_view line) {
    // The line comes without its feed and the heading constant has one, so a heading of 20
    // characters matches a line of 19.
    return line.size() + 1 == heading.size() && heading.starts_with(line) && heading.ends_with('\n');
  };
  std::size_t other_lines = 0;
  const FileTail tail = read_lines(directory, name, chunk_bytes, [&](std::string_view line) {
    // The line is offered as an entry first; the heading is then left out of the count of foreign
    // lines wherever it stands.
    if (take(line)) {
      ++taken;
    } else if (!is_heading(line)) {
      ++other_lines;
    }
  });
  if (!tail.present) return;
  if (other_lines != 0) {
    summary.left_behind.push_back(std::string(name) + ": " + std::to_string(other_lines) + " lines that are no " +
                                  std::string(entries));
  }
  if (tail.tail_bytes != 0) summary.left_behind.push_back(std::string(name) + ": a line cut short at its end");
}

// The four logs are taken strictly one after another, since a connection carries one COPY at a
// time: open, fill, finish, then the next. Visits are stored as parsed fields, the other three
// logs as their original lines.
void import_logs(platform::Platform& directory, Connection& database, std::size_t chunk_bytes,
                 TransferSummary& summary) {
  postgres::CopyIn visits = copy_visits(database);
  import_log(directory, activity_log_file_name, activity_log_heading, "visit", chunk_bytes, [&](std::string_view line) {
    const auto entry = parse_activity_line(line);
    if (entry) add_visit(visits, *entry);
    return entry.has_value();
  }, summary.visits, summary);
  visits.finish();
  postgres::CopyIn attempts = copy_log_lines(database, LineLog::attempts);
  import_log(directory, attempts_log_file_name, attempts_log_heading, "attempt", chunk_bytes,
             [&](std::string_view line) {
               // The parser gets the line without a trailing CR, but the line stored below keeps
               // it. A line that ended in CR LF is so written with CR LF again, the feed being
               // added by export_log.
               const auto entry = parse_attempt_line(line_as_read(line));
               if (entry) add_log_line(attempts, LineLog::attempts, entry->last_name, entry->first_name, line);
               return entry.has_value();
             },
             summary.attempts, summary);
  attempts.finish();
  postgres::CopyIn changes = copy_log_lines(database, LineLog::changes);
  import_log(directory, change_log_file_name, change_log_heading, "change", chunk_bytes, [&](std::string_view line) {
    const bool change = parse_change_line(line_as_read(line)).has_value();
    // The names are empty because a change's row has no columns for them.
    if (change) add_log_line(changes, LineLog::changes, "", "", line);
    return change;
  }, summary.changes, summary);
  changes.finish();
  postgres::CopyIn removals = copy_log_lines(database, LineLog::removals);
  import_log(directory, removed_file_name, removed_heading, "removal", chunk_bytes, [&](std::string_view line) {
    const auto removal = parse_removed_line(line_as_read(line));
    // The names come from the parsed entry and are stored beside the line.
    if (removal) add_log_line(removals, LineLog::removals, removal->names.last_name, removal->names.first_name, line);
    return removal.has_value();
  }, summary.removals, summary);
  removals.finish();
}

// What an export writes: a file for each table that holds rows.
struct ExportedFiles {
  bool roster = false;
  std::vector<std::string> progress_files;  // by name
  bool signed_in_student = false;
  bool visits = false;
  bool attempts = false;
  bool changes = false;
  bool removals = false;

  // Their names as they are checked: the record files by name, then the text files by name.
  std::vector<std::string> names() const {
    std::vector<std::string> record_files = progress_files;
    if (roster) record_files.emplace_back(roster_file_name);
    std::ranges::sort(record_files);
    std::vector<std::string> text_files;
    // The first pair fixes the element type for the braces after it. A new text file needs its
    // entry here, or the export would write it without first checking that it is new.
    for (const auto& [there, name] : {std::pair{signed_in_student, user_file_name},
                                      {visits, activity_log_file_name},
                                      {attempts, attempts_log_file_name},
                                      {changes, change_log_file_name},
                                      {removals, removed_file_name}}) {
      if (there) text_files.emplace_back(name);
    }
    std::ranges::sort(text_files);
    record_files.insert(record_files.end(), text_files.begin(), text_files.end());
    return record_files;
  }
};

ExportedFiles exported_files(Connection& database) {
  const Result there = database.exec(
      "SELECT EXISTS (SELECT 1 FROM roster_entries), EXISTS (SELECT 1 FROM signed_in_student), "
      "EXISTS (SELECT 1 FROM activity_visits), EXISTS (SELECT 1 FROM attempts), "
      "EXISTS (SELECT 1 FROM teacher_changes), EXISTS (SELECT 1 FROM removed_students)");
  const auto holds = [&](int column) { return there.text(0, column) == "t"; };
  // The fields are filled by position: the flags follow the order of the query's columns, and the
  // empty braces stand for the progress files, which are read next.
  ExportedFiles files{holds(0), {}, holds(1), holds(2), holds(3), holds(4), holds(5)};
  for_each_cursor_batch(database, "SELECT DISTINCT progress_file FROM progress_records", {}, [&](const Result& batch) {
    for (int row = 0; row < batch.rows(); ++row) files.progress_files.push_back(batch.text(row, 0));
  });
  // Sorted here by byte value, so the order does not depend on the database's collation.
  std::ranges::sort(files.progress_files);
  return files;
}

void export_roster(Connection& database, platform::Platform& directory, std::size_t chunk_bytes,
                   TransferSummary& summary) {
  AppendedFile file(directory, std::string(roster_file_name), chunk_bytes);
  // The file can only grow, so the rows must come in rising entry number. Entry 3 starts at byte
  // (3 - 1) * 37 = 74; if there is no entry 2, bytes 37 to 73 are filled before it is written.
  const auto write_rows = [&](const Result& batch) {
    for (int row = 0; row < batch.rows(); ++row) {
      // A number the rows skip stays a record of zero bytes.
      file.pad_to(static_cast<std::uint64_t>(batch.integer(row, 0) - 1) * roster_record_size);
      const RosterRow entry{batch.bytes(row, 1), batch.bytes(row, 2), batch.bytes(row, 3),
                            static_cast<std::int16_t>(batch.integer(row, 4)),
                            static_cast<std::uint8_t>(batch.integer(row, 5))};
      file.append(roster_record(entry));
      ++summary.roster_entries;
    }
  };
  for_each_cursor_batch(database,
                        "SELECT entry_number, last_name, first_name, progress_file, threshold_hundredths, "
                        "unread_byte FROM roster_entries ORDER BY entry_number",
                        {}, write_rows);
  file.finish();
}

void export_progress_files(Connection& database, platform::Platform& directory, std::size_t chunk_bytes,
                           TransferSummary& summary) {
  // File and name live outside the callback, because the rows of one file may run on from one
  // batch into the next.
  std::optional<AppendedFile> file;  // the one being written
  std::string file_name;
  const auto write_rows = [&](const Result& batch) {
    for (int row = 0; row < batch.rows(); ++row) {
      // Rows come ordered by file, so a new name means that the previous file is complete. Without
      // that order a file would be opened a second time.
      if (!file || batch.text(row, 0) != file_name) {
        if (file) file->finish();
        file_name = batch.text(row, 0);
        file.emplace(directory, file_name, chunk_bytes);
        ++summary.progress_files;
      }
      // Record 1 starts at byte 0 and record 2 at byte 166; numbers that are missing between two
      // rows are padded over as in the roster.
      file->pad_to(static_cast<std::uint64_t>(batch.integer(row, 1) - 1) * progress_record_size);
      file->append(make_progress_record(batch.bytes(row, 2), batch.bytes(row, 3), batch.bytes(row, 4)));
      ++summary.progress_records;
    }
  };
  for_each_cursor_batch(database,
                        "SELECT progress_file, record_number, last_name, first_name, progress_digits "
                        "FROM progress_records ORDER BY progress_file, record_number",
                        {}, write_rows);
  // The loop finishes a file when the next one begins, so the last is finished here. With no rows
  // at all there is none.
  if (file) file->finish();
}

// A log kept as its lines, as its file: the heading, then every line.
void export_log(Connection& database, LineLog log, platform::Platform& directory, std::string_view name,
                std::string_view heading, std::size_t chunk_bytes, std::size_t& count) {
  AppendedFile file(directory, std::string(name), chunk_bytes);
  file.append(heading);
  for_each_log_line(database, log, [&](std::string_view line) {
    file.append(line);
    // The lines are stored without their feed, so it is put back here.
    file.append(std::string_view("\n"));
    ++count;
  });
  file.finish();
}

}  // namespace

TransferSummary import_records(platform::Platform& directory, Connection& database, std::size_t chunk_bytes) {
  // Checked before a row is read or written, because the statements here name the columns of the
  // current schema.
  postgres::require_current_schema(database);
  Transaction transaction(database);
  // Record numbers start at 1 and the table's rows are not merged, so an import needs empty
  // tables. The test runs inside the transaction that does the import.
  if (holds_records(database)) {
    throw DatabaseError("the records database holds records already: import into an empty one", "");
  }
  TransferSummary summary;
  // The default file is read even when no roster entry names it.
  std::vector<std::string> progress_files{std::string(default_progress_file_name)};
  import_roster(directory, database, chunk_bytes, progress_files, summary);
  {
    postgres::CopyIn rows = copy_progress_rows(database);
    // The roster had to be read before this loop, as it fills the list. One copy serves all the
    // files; it is finished before the user file's import, which sends an ordinary statement on
    // the same connection.
    for (const std::string& name : progress_files) import_progress_file(directory, rows, name, chunk_bytes, summary);
    rows.finish();
  }
  import_user_file(directory, database, chunk_bytes, summary);
  import_logs(directory, database, chunk_bytes, summary);
  // Up to here nothing is visible to others, so an import that throws leaves no half class behind.
  // VACUUM cannot run inside a transaction block and therefore has to follow the commit.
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

TransferSummary export_records(Connection& database, platform::Platform& directory, std::size_t chunk_bytes) {
  postgres::require_current_schema(database);
  TransferSummary summary;
  Transaction snapshot(database);
  // Must come before the transaction's first query, as PostgreSQL refuses to change the isolation
  // level later. From then on all reads see the same state, so the list of files agrees with the
  // rows written even while others store new ones.
  database.exec("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY");
  // The cursors read every row: planned for all of them, not for the first few.
  database.exec("SET LOCAL cursor_tuple_fraction = 1.0");
  const ExportedFiles files = exported_files(database);

  // Nothing is written over: every file must be new.
  for (const std::string& name : files.names()) {
    std::uint64_t size = 0;
    const int code = directory.file_size(name, size);
    if (code == 0) throw RecordFileError(name + " is there already: export writes into a directory without records");
    if (code != platform::error::file_not_found) record_file_failed(directory, code);
  }

  // The files are written as the rows come: an export that stops on the
  // way leaves those it had begun, which are no whole class.
  try {
    if (files.roster) export_roster(database, directory, chunk_bytes, summary);
    // Needs no flag: a file is opened when its first row comes, so an empty table makes none.
    export_progress_files(database, directory, chunk_bytes, summary);
    if (files.signed_in_student) {
      const Result user = database.exec("SELECT last_name, first_name FROM signed_in_student");
      const std::string line = user_file_line(user.bytes(0, 0), user.bytes(0, 1));
      // The user file is a single line written in one go, so its code is checked here.
      if (const int code = directory.write_text_file(user_file_name, line); code != 0) {
        record_file_failed(directory, code);
      }
      summary.signed_in_student = true;
    }
    if (files.visits) {
      AppendedFile log(directory, std::string(activity_log_file_name), chunk_bytes);
      log.append(activity_log_heading);
      // The batches are separate queries, but they share the transaction's snapshot, so visits
      // added meanwhile do not appear.
      for_each_visit(database, [&](const ActivityEntry& entry) {
        log.append(activity_line(entry));
        ++summary.visits;
      });
      log.finish();
    }
    if (files.attempts) {
      export_log(database, LineLog::attempts, directory, attempts_log_file_name, attempts_log_heading, chunk_bytes,
                 summary.attempts);
    }
    if (files.changes) {
      export_log(database, LineLog::changes, directory, change_log_file_name, change_log_heading, chunk_bytes,
                 summary.changes);
    }
    if (files.removals) {
      export_log(database, LineLog::removals, directory, removed_file_name, removed_heading, chunk_bytes,
                 summary.removals);
    }
  } catch (const std::runtime_error& error) {
    // No file was there at the check above, so one that exists now is taken as begun by this
    // export. That decides whether the user has something to remove.
    const bool began = std::ranges::any_of(files.names(), [&](const std::string& name) {
      std::uint64_t size = 0;
      return directory.file_size(name, size) == 0;
    });
    // With nothing written, the original exception goes on with its own type; otherwise its
    // message is kept and the advice is added.
    if (!began) throw;
    throw RecordFileError(std::string(error.what()) +
                          "; the export stopped, and the files it wrote are not the whole class: remove them "
                          "before exporting there again");
  }
  // The transaction has only read, so there is nothing to commit.
  return summary;
}

}  // namespace course
