// The options of build/algebra and their parse, apart from main so that the
// parse can be exercised with any argument list (the fuzz targets do).
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace course {

struct CommandLineOptions {
  bool headless = false;
  std::string start = "TAMRI2";
  bool stop_at_handover = false;
  std::string data_dir = ".";
  std::optional<std::uint32_t> seed;
  double clock_start_seconds = 36000;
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

  // A teacher's command instead of the course: "report" or "worksheet".
  std::string command;
  std::string report_csv;   // report: write the class table as CSV here
  std::string report_html;  // report: write it as one HTML page here
  int worksheet_unit = 0;
  int worksheet_lesson = 0;
  int worksheet_count = 20;
  std::string worksheet_pdf;
};

// Parses argv[1..argc-1] into `options`. On --help, --version or a command
// line that cannot be parsed, writes the help, the version or the fault to
// `out` / `err` and returns the status the program ends with; otherwise
// returns nothing.
std::optional<int> parse_command_line(int argc, const char* const* argv, CommandLineOptions& options,
                                      std::ostream& out, std::ostream& err);

}  // namespace course
