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

#include "teachers/students_command.h"

namespace course {

struct CommandLineOptions {
  bool headless = false;
  std::string start = "TAMRI2";
  bool stop_at_handover = false;
  std::string data_dir = ".";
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
  std::string renderer;  // "software", "accelerated", or "" (ALGEBRA_RENDERER decides)

  // A teacher's command instead of the course: "report", "worksheet" or "serve".
  std::string command;
  std::string report_csv;   // report: write the class table as CSV here
  std::string report_html;  // report: write it as one HTML page here
  std::string report_title;      // report: the class named in the HTML heading ("": the data directory's name)
  std::string report_since;      // report: "YYYY-MM-DD", only work on or after that day ("": all)
  std::string report_attempts;   // report: write what the class gets wrong (ATTEMPTS.LOG) as CSV here; "-": standard output
  bool report_no_bom = false;    // report: no UTF-8 byte-order mark at the start of a CSV
  int worksheet_unit = 0;        // the course's unit 1..7 (--unit takes a number or a unit's name)
  std::string worksheet_lesson;  // "2", "1,3" or "all"
  int worksheet_count = 20;
  std::string worksheet_pdf;     // "-": standard output
  bool worksheet_no_key = false;
  bool worksheet_key_only = false;

  // students: the teacher manages the class.
  StudentsOptions students;

  // serve: the course for a class of browsers.
  std::string serve_listen = "127.0.0.1:8080";
  std::string serve_password_file;  // the teacher's password (a hash made by --hash-password, or the password)
  std::string serve_class_code;     // asked once by the student page before the course starts
  std::string serve_hash_password;  // write a hash of the password read from standard input here, then end
  int serve_max_students = 40;
  int serve_max_message_bytes = 256;
  double serve_keys_per_second = 40;
  double serve_grace_seconds = 120;
};

// Days since 1970-01-01 of a "YYYY-MM-DD" date of the calendar; nothing
// for any other text.
std::optional<long long> parse_calendar_date(const std::string& text);

// Parses argv[1..argc-1] into `options`. On --help, --version or a command
// line that cannot be parsed, writes the help, the version or the fault to
// `out` / `err` and returns the status the program ends with; otherwise
// returns nothing.
std::optional<int> parse_command_line(int argc, const char* const* argv, CommandLineOptions& options,
                                      std::ostream& out, std::ostream& err);

// The user's data directory of the course from the values of XDG_DATA_HOME
// and HOME (nullptr when unset): $XDG_DATA_HOME/algebra when that is an
// absolute path, else $HOME/.local/share/algebra; nothing without either.
std::optional<std::filesystem::path> user_data_dir(const char* xdg_data_home, const char* home);

// The course's unit (1..7) that a --unit value names: its number, or its
// title on the volume menu in any letter case, with "-" or "_" for a blank
// ("inequalities", "linear-equations"); nothing for any other text.
std::optional<int> unit_from_name(std::string_view text);

}  // namespace course
