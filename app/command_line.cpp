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
  app.add_option("--scale", options.scale, "Window: size as a multiple of 320 pixels wide (default 4)")
      ->check(CLI::Range(1, 16));
  app.add_flag("--fullscreen", options.fullscreen, "Window: start in full screen");
  app.add_flag("--integer-scale", options.integer_scale, "Window: whole-number pixel sizes only");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e, out, err);
  }
  options.clock_start_given = app.count("--clock-start") > 0;
  return std::nullopt;
}

}  // namespace course
