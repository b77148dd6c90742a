#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>

namespace course {

namespace {

// The range check alone lets "nan" through (every comparison with it is
// false), and a time of day of nan would poison the virtual clock.
const CLI::Validator not_nan(
    [](std::string& text) {
      return std::isnan(std::strtod(text.c_str(), nullptr)) ? "Value " + text + " is not a number" : std::string();
    },
    "NUMBER");

}  // namespace

std::optional<int> parse_command_line(int argc, const char* const* argv, CommandLineOptions& options,
                                      std::ostream& out, std::ostream& err) {
  CLI::App app{"Algebra 1: the algebra tutoring course."};
  app.set_version_flag("--version", std::string("algebra ") + COURSE_VERSION);
  app.add_flag("--headless", options.headless, "Run without a window or sound, on a virtual clock");
  app.add_option("--start", options.start, "The first program (default TAMRI2)");
  app.add_option("--data-dir", options.data_dir, "Directory of the course's files (default: current)");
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
  app.require_subcommand(0, 1);
  CLI::App* report = app.add_subcommand(
      "report", "Write the class's progress (every student of --data-dir) as CSV or HTML; writes no record");
  report->fallthrough();
  auto* csv = report->add_option("--csv", options.report_csv, "Write the table as CSV (RFC 4180) to this file");
  report->add_option("--html", options.report_html, "Write the table as one HTML page to this file")->excludes(csv);
  CLI::App* worksheet = app.add_subcommand(
      "worksheet", "Write a PDF worksheet of a lesson's problems with its answer key (--seed picks the problems)");
  worksheet->fallthrough();
  worksheet->add_option("--unit", options.worksheet_unit, "The unit, 1 to 7")->required();
  worksheet->add_option("--lesson", options.worksheet_lesson, "The lesson, 1 to 4")->required();
  worksheet->add_option("--count", options.worksheet_count, "How many problems (default 20)")
      ->check(CLI::Range(1, 200));
  worksheet->add_option("--pdf", options.worksheet_pdf, "The PDF file to write")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e, out, err);
  }
  options.clock_start_given = app.count("--clock-start") > 0;
  if (report->parsed()) options.command = "report";
  if (worksheet->parsed()) options.command = "worksheet";
  return std::nullopt;
}

}  // namespace course
