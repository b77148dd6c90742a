// The options of build/algebra and their parse, apart from main so that the
// parse can be exercised with any argument list (the fuzz targets do).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "records/records_command.h"
#include "server/serve_command.h"
#include "teachers/teacher_commands.h"
#include "teachers/students_command.h"
#include "shared/messages.h"

namespace course {

// The course itself, in a window or headless: the options before any
// subcommand. The data directory, seed, start program, failures and
// printer are also handed to the subcommands that take them.
struct CourseOptions {
  bool headless = false;
  std::string start = "TAMRI2";
  bool stop_at_handover = false;
  std::string data_dir = ".";
  std::string records;  // --records: a directory or a records database (URL, service=NAME); "": --data-dir
  // --user-data-dir: the records go to the user's own data directory (see
  // user_data_dir) instead of the current one; main resolves and makes it.
  bool user_data_dir = false;
  std::optional<std::uint32_t> seed;
  double clock_start_seconds = 36000;
  long long clock_date_day = 10957;  // --clock-date as days since 1970-01-01 (2000-01-01)
  bool clock_start_given = false;  // --clock-start was on the command line
  std::string keys;
  std::string screenshot;
  std::string screen_text;
  std::string trace;
  std::vector<std::string> failures;
  std::string printer;
  std::string printer_command;
  int scale = 4;
  bool fullscreen = false;
  bool integer_scale = false;
  bool read_aloud = false;  // say each new screen and correction by itself
  // --language: "en", "es" or a locale name; "": the environment's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)
  std::string language;
  // The language of the course and of the teachers' outputs and --help:
  // --language's, else the one parse_command_line was given from the environment.
  Language chosen_language = Language::english;
  std::string renderer;  // "software", "accelerated", or "" (ALGEBRA_RENDERER decides)
  StudentsOptions students;  // `algebra students`: the teacher manages the class
};

// The whole command line: the course's options and, for a teacher's
// command, that command's own (each in the room that runs it).
struct CommandLineOptions : CourseOptions {
  // A teacher's command instead of the course: "report", "worksheet", "serve" or "records".
  std::string command;
  ReportOptions report;
  WorksheetOptions worksheet;
  classroom::ServeOptions serve;
  RecordsCommand records_command;
};

// Hands the course's options that a subcommand also takes (the data
// directory, the seed, the start program, failures and printer) to that
// subcommand's options. The parse does it; main again once it has
// resolved the data directory.
void share_course_options(CommandLineOptions& options);

// Days since 1970-01-01 of a "YYYY-MM-DD" date of the calendar; nothing
// for any other text.
std::optional<long long> parse_calendar_date(const std::string& text);

// Parses argv[1..argc-1] into `options`. On --help, --version or a command
// line that cannot be parsed, writes the help, the version or the fault to
// `out` / `err` and returns the status the program ends with; otherwise
// returns nothing. `environment_language` is the language the environment
// names (language_from_environment), taken where --language is not given;
// the help is written in the chosen language.
std::optional<int> parse_command_line(int argc, const char* const* argv, CommandLineOptions& options,
                                      std::ostream& out, std::ostream& err,
                                      Language environment_language = Language::english);

// The user's data directory of the course from the values of XDG_DATA_HOME
// and HOME (nullptr when unset): $XDG_DATA_HOME/algebra when that is an
// absolute path, else $HOME/.local/share/algebra; nothing without either.
std::optional<std::filesystem::path> user_data_dir(const char* xdg_data_home, const char* home);

// The course's unit (1..7) that a --unit value names: its number, or its
// title on the volume menu in any letter case, with "-" or "_" for a blank
// ("inequalities", "linear-equations"); nothing for any other text.
std::optional<int> unit_from_name(std::string_view text);

}  // namespace course
