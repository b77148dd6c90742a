/*
 * Runs one action on the records database and turns its outcome into messages and an exit status.
 * The location is checked first, and a connection is opened only for one that parses as a
 * database. The action then goes to the schema functions or to the transfer functions, which work
 * between the connection and a platform object set on the data directory. Failures of the database
 * or of a record file arrive as exceptions and are reported in one place at the end.
 */
#include "records/records_command.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/backends/files_only_platform.h"
#include "records/postgres_schema.h"
#include "records/records_location.h"
#include "records/records_transfer.h"

namespace course {

namespace {

std::string version_text(int version) { return "schema version " + std::to_string(version); }

// ", 3 attempts"; nothing for none, so a class without these logs reads as before.
std::string counted_if_any(std::size_t count, std::string_view what) {
  return count == 0 ? std::string() : ", " + std::to_string(count) + " " + std::string(what);
}

// Roster entries, student records and visits are told even when they are 0, the other logs just
// when they have lines. What the transfer could not take over follows, one line for each note.
void tell_summary(std::ostream& out, const std::string& what, const TransferSummary& summary) {
  out << what << ": " << summary.roster_entries << " roster entries, " << summary.progress_records
      << " student records in " << summary.progress_files << " progress files, " << summary.visits << " visits"
      << counted_if_any(summary.attempts, "attempts") << counted_if_any(summary.changes, "teacher's changes")
      << counted_if_any(summary.removals, "removals")
      << (summary.signed_in_student ? ", the signed-in student (user.dat)" : "") << ".\n";
  for (const std::string& line : summary.left_behind) out << "  not carried: " << line << "\n";
}

// Sets the data directory alone; the rest of the configuration keeps its defaults.
platform::CommonConfig directory_files(const std::string& dir) {
  platform::CommonConfig config;
  config.data_dir = dir;
  return config;
}

}  // namespace

// Status 2 is returned for arguments that cannot be used, 1 for work that was tried and failed.
int run_records_command(const RecordsCommand& command, std::ostream& out, std::ostream& err) {
  const std::string name = "algebra records " + command.action + ": ";
  if (command.records.empty()) {
    err << name << "--records names the records database (postgresql://HOST/DATABASE or service=NAME)\n";
    return 2;
  }
  std::string refusal;
  const auto location = parse_records_location(command.records, refusal);
  if (!location) {
    err << name << refusal << "\n";
    return 2;
  }
  // Parsing also succeeds for a plain path, so the kind has to be tested before the value is used
  // as a connection string.
  if (location->kind != RecordsLocation::Kind::database) {
    err << name << "--records names a directory; these commands want a records database "
        << "(postgresql://HOST/DATABASE or service=NAME)\n";
    return 2;
  }
  // The messages below print this form and not location->value, which is meant for the connection.
  const std::string shown = printable_records_location(*location);
  try {
    postgres::Connection database(location->value);
    if (command.action == "init") {
      const postgres::SchemaChange change = postgres::init_schema(database);
      // A version of 0 before the call tells that the tables were not there yet.
      out << (change.version_before == 0 ? "Made the records' tables in " : "The records' tables are there already in ")
          << shown << " (" << version_text(change.version_after) << ").\n";
    } else if (command.action == "upgrade") {
      const postgres::SchemaChange change = postgres::upgrade_schema(database);
      if (change.version_before == change.version_after) {
        out << "The records in " << shown << " are at " << version_text(change.version_after)
            << " already; nothing to do.\n";
      } else {
        out << "Upgraded the records in " << shown << " from " << version_text(change.version_before) << " to "
            << version_text(change.version_after) << ".\n";
      }
    } else if (command.action == "import") {
      std::error_code error;
      // With the error_code overload a path that cannot be examined counts as no directory and is
      // refused here, instead of throwing an exception that the handlers below do not catch.
      if (!std::filesystem::is_directory(command.from_dir, error)) {
        err << name << "the data directory " << command.from_dir << " does not exist or is no directory\n";
        return 2;
      }
      platform::FilesOnlyPlatform files(directory_files(command.from_dir));
      tell_summary(out, "Imported " + command.from_dir + " into " + shown, import_records(files, database));
    } else if (command.action == "export") {
      std::error_code error;
      // A directory that exists already is no error; whether it holds records is checked by
      // export_records before it writes.
      std::filesystem::create_directories(command.to_dir, error);
      if (error) {
        err << name << "cannot make the directory " << command.to_dir << ": " << error.message() << "\n";
        return 1;
      }
      platform::FilesOnlyPlatform files(directory_files(command.to_dir));
      tell_summary(out, "Exported " + shown + " to " + command.to_dir, export_records(database, files));
    } else {
      err << name << "no such command (init, upgrade, import, export)\n";
      return 2;
    }
  } catch (const postgres::DatabaseError& error) {
    // Covers the connection as well as the action, since both stand inside the try block.
    err << name << error.what() << "\n";
    return 1;
  } catch (const RecordFileError& error) {
    err << name << error.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace course
