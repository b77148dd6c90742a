#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "shared/course_catalogue.h"

namespace course {

namespace {

// The range check alone lets "nan" through (every comparison with it is
// false), and a time of day of nan would poison the virtual clock.
const CLI::Validator not_nan(
    [](std::string& text) {
      return std::isnan(std::strtod(text.c_str(), nullptr)) ? "Value " + text + " is not a number" : std::string();
    },
    "NUMBER");

// A unit title as --unit spells it: lower case, words joined by "-".
std::string unit_option_name(std::string_view title) {
  std::string name;
  for (const char ch : title) {
    if (ch == ' ' || ch == '_' || ch == '-') {
      if (!name.empty() && name.back() != '-') name += '-';
    } else {
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
  }
  while (!name.empty() && name.back() == '-') name.pop_back();
  return name;
}

std::string unit_names_list() {
  std::string list;
  for (int volume = 1; volume <= 2; ++volume)
    for (const CatalogueRow* row : volume_units(volume))
      list += "\n  " + std::to_string(row->slot) + " or " + unit_option_name(row->title);
  return list;
}

const char* const help_footer = R"(Volumes:
  Volume 1 holds the units 1 Real Numbers, 2 Variables and 3 Linear Equations;
  its start-up program is TAMRI1 (--volume 1). Volume 2 holds the units
  4 Inequalities, 5 Factoring Monomials, 6 Polynomials and 7 Problem Solving;
  its start-up program is TAMRI2 (--volume 2), which starts when neither
  --volume nor --start is given. Its menu numbers its units 1 to 4; the
  teachers' commands use the course's numbers 1 to 7.

Records:
  The student records (STUDENTS.DAT, user.dat and the progress files a
  ROSTER.DAT names) are kept in the data directory: the current directory,
  the one --data-dir names, or with --user-data-dir the user's own,
  $XDG_DATA_HOME/algebra (~/.local/share/algebra when XDG_DATA_HOME is unset),
  made on first use. The desktop entries start the course with --user-data-dir.
)";

}  // namespace

std::optional<std::filesystem::path> user_data_dir(const char* xdg_data_home, const char* home) {
  // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
  if (xdg_data_home != nullptr && xdg_data_home[0] == '/') return std::filesystem::path(xdg_data_home) / "algebra";
  if (home != nullptr && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / "algebra";
  return std::nullopt;
}

std::optional<int> unit_from_name(std::string_view text) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error == std::errc() && end == text.data() + text.size()) return number;
  const std::string wanted = unit_option_name(text);
  for (const CatalogueRow& row : course_catalogue())
    if (row.kind == ProgramKind::unit && unit_option_name(row.title) == wanted) return row.slot;
  return std::nullopt;
}

std::optional<int> parse_command_line(int argc, const char* const* argv, CommandLineOptions& options,
                                      std::ostream& out, std::ostream& err) {
  CLI::App app{"Algebra 1: the algebra tutoring course."};
  app.set_version_flag("--version", std::string("algebra ") + COURSE_VERSION);
  app.add_flag("--headless", options.headless, "Run without a window or sound, on a virtual clock");
  auto* start = app.add_option("--start", options.start,
                               "The first program (default TAMRI2, which starts volume 2; TAMRI1 starts volume 1)");
  int volume = 0;
  app.add_option("--volume", volume, "Start volume 1 or 2 (the same as --start TAMRI1 or TAMRI2)")
      ->check(CLI::IsMember({1, 2}))
      ->excludes(start);
  auto* data_dir = app.add_option("--data-dir", options.data_dir,
                                  "Directory of the course's files and records (default: current)");
  app.add_flag("--user-data-dir", options.user_data_dir,
               "Keep the records in $XDG_DATA_HOME/algebra (default ~/.local/share/algebra), made on first use")
      ->excludes(data_dir);
  app.add_option("--seed", options.seed, "Fixed seed for the random numbers");
  app.add_option("--clock-start", options.clock_start_seconds, "Headless: virtual time of day at start, in seconds")
      ->check(not_nan)
      ->check(CLI::Range(0.0, 86399.999));
  app.add_flag("--stop-at-handover", options.stop_at_handover,
               "Headless: end the run at the first hand-over, before the next program starts");
  app.add_option("--keys", options.keys, "Headless: key script file, or - for standard input");
  app.add_option("--screenshot", options.screenshot, "Headless: write the final screen as PNG");
  app.add_option("--screen-text", options.screen_text, "Headless: write the final 25 x 40 text grid");
  app.add_option("--trace", options.trace, "Write the run trace (JSON Lines) to a file, or - for standard output");
  app.add_option("--fail", options.failures, "OP:NAME:CODE[:COUNT] make operations fail (repeatable)");
  app.add_option("--printer", options.printer, "Printer output file (default LPT1.TXT in the data directory)");
  app.add_option("--printer-command", options.printer_command, "Send printed pages to this command (no shell)");
  app.add_flag("--read-aloud", options.read_aloud,
               "Say each new screen and each correction aloud (F2 says the screen at any time); "
               "ALGEBRA_READ_ALOUD=1 does the same");
  app.add_option("--scale", options.scale, "Window: size as a multiple of 320 pixels wide (default 4)")
      ->check(CLI::Range(1, 16));
  app.add_flag("--fullscreen", options.fullscreen, "Window: start in full screen");
  app.add_flag("--integer-scale", options.integer_scale, "Window: whole-number pixel sizes only");
  app.add_option("--renderer", options.renderer,
                 "Window: software (default) or accelerated; without it ALGEBRA_RENDERER chooses")
      ->check(CLI::IsMember({"software", "accelerated"}));

  // The teachers' commands; --data-dir and --seed may stand after them.
  app.footer(help_footer);
  app.require_subcommand(0, 1);
  CLI::App* report = app.add_subcommand(
      "report", "Write the class's progress (every student of --data-dir) as CSV or HTML; writes no record");
  report->fallthrough();
  auto* csv = report->add_option("--csv", options.report_csv, "Write the table as CSV (RFC 4180) to this file");
  report->add_option("--html", options.report_html, "Write the table as one HTML page to this file")->excludes(csv);
  CLI::App* worksheet = app.add_subcommand(
      "worksheet", "Write a PDF worksheet of a lesson's problems with its answer key (--seed picks the problems)");
  worksheet->fallthrough();
  std::string unit_text;
  worksheet
      ->add_option("--unit", unit_text,
                   "The unit: 1 to 7 (volume 1 holds 1-3, volume 2 holds 4-7) or its name, as inequalities")
      ->type_name("UNIT")
      ->required()
      ->check(CLI::Validator(
          [](std::string& text) {
            if (unit_from_name(text)) return std::string();
            return "no unit is named " + text + "; the units are:" + unit_names_list();
          },
          ""));
  worksheet->add_option("--lesson", options.worksheet_lesson, "The lesson, 1 to 4; several in turn as 1,3; or all")
      ->type_name("LESSONS")
      ->required();
  worksheet->add_option("--count", options.worksheet_count, "How many problems, 1 to 200 (default 20)")
      ->type_name("NUMBER")
      ->check(CLI::Range(1, 200).description(""));
  worksheet->add_option("--seed", options.seed, "The seed that picks the problems (default: a fresh one, printed)")
      ->type_name("NUMBER");
  worksheet->add_option("--pdf", options.worksheet_pdf, "The PDF file to write, or - for standard output")
      ->type_name("FILE")
      ->required();
  auto* no_key = worksheet->add_flag("--no-key", options.worksheet_no_key, "Leave out the answer key");
  worksheet->add_flag("--key-only", options.worksheet_key_only, "Only the answer key, without the problems")
      ->excludes(no_key);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e, out, err);
  }
  options.clock_start_given = app.count("--clock-start") > 0;
  if (report->parsed()) options.command = "report";
  if (worksheet->parsed()) {
    options.command = "worksheet";
    options.worksheet_unit = *unit_from_name(unit_text);
  }
  if (volume != 0) options.start = volume_program_row(ProgramKind::startup, volume).name;
  return std::nullopt;
}

}  // namespace course
