// build/algebra: the whole course in one executable, in a window or headless.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course_runner.h"
#include "platform/services/file_store.h"
#include "platform/backends/headless_platform.h"
#include "platform/services/key_script.h"
#include "platform/services/stop_signals.h"
#ifdef COURSE_WITH_WINDOW
#include "platform/backends/window_platform.h"
#endif

namespace {

struct Options {
  bool headless = false;
  std::string start = "TAMRI2";
  bool stop_at_handover = false;
  std::string data_dir = ".";
  std::optional<std::uint32_t> seed;
  double clock_start_seconds = 36000;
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
  std::string renderer;
};

void fill_common(const Options& options, platform::CommonConfig& config) {
  config.data_dir = options.data_dir;
  config.failures = options.failures;
  config.printer_file = options.printer;
  config.printer_command = options.printer_command;
  config.trace_path = options.trace;
  config.seed = options.seed;
}

int run_headless(const Options& options) {
  platform::HeadlessConfig config;
  fill_common(options, config);
  config.clock_start_seconds = options.clock_start_seconds;
  if (options.keys == "-") {
    config.more_keys = &std::cin;
  } else if (!options.keys.empty()) {
    if (const int code = platform::read_file_at_path(options.keys, config.key_script)) {
      std::fprintf(stderr, "algebra: cannot read the key script %s (error %d)\n", options.keys.c_str(), code);
      return 2;
    }
  }
  config.shot_dir = std::filesystem::current_path();

  std::unique_ptr<platform::HeadlessPlatform> platform;
  try {
    platform = std::make_unique<platform::HeadlessPlatform>(config);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "algebra: %s\n", e.what());
    return 2;
  }
  auto shared = std::make_unique<course::SharedState>();
  int status = course::run_course(*platform, *shared, options.start, course::store_progress_on_quit,
                                  {.stop_at_handover = options.stop_at_handover});

  if (!options.screenshot.empty()) {
    if (const int code = platform->write_screenshot(options.screenshot)) {
      std::fprintf(stderr, "algebra: cannot write %s (error %d)\n", options.screenshot.c_str(), code);
      if (status == 0) status = 1;
    }
  }
  if (!options.screen_text.empty()) {
    if (const int code = platform->write_screen_text(options.screen_text)) {
      std::fprintf(stderr, "algebra: cannot write %s (error %d)\n", options.screen_text.c_str(), code);
      if (status == 0) status = 1;
    }
  }
  return status;
}

int run_window(const Options& options) {
#ifdef COURSE_WITH_WINDOW
  platform::WindowConfig config;
  fill_common(options, config);
  config.scale = options.scale;
  config.fullscreen = options.fullscreen;
  config.integer_scale = options.integer_scale;
  if (options.renderer == "software") config.renderer = platform::RendererChoice::software;
  if (options.renderer == "accelerated") config.renderer = platform::RendererChoice::accelerated;
  std::unique_ptr<platform::CoursePlatform> platform;
  try {
    platform = platform::make_window_platform(config);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "algebra: %s\n", e.what());
    return 2;
  }
  auto shared = std::make_unique<course::SharedState>();
  return course::run_course(*platform, *shared, options.start);
#else
  (void)options;
  std::fprintf(stderr, "algebra: built without the window; use --headless\n");
  return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app{"Algebra 1: the algebra tutoring course."};
  app.set_version_flag("--version", std::string("algebra ") + COURSE_VERSION);
  app.add_flag("--headless", options.headless, "Run without a window or sound, on a virtual clock");
  app.add_option("--start", options.start, "The first program (default TAMRI2)");
  app.add_option("--data-dir", options.data_dir, "Directory of the course's files (default: current)");
  app.add_option("--seed", options.seed, "Fixed seed for the random numbers");
  app.add_option("--clock-start", options.clock_start_seconds, "Headless: virtual time of day at start, in seconds")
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
  app.add_option("--renderer", options.renderer,
                 "Window: software (default) or accelerated; without it ALGEBRA_RENDERER chooses")
      ->check(CLI::IsMember({"software", "accelerated"}));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }

  if (!options.headless && (!options.keys.empty() || !options.screenshot.empty() || !options.screen_text.empty() ||
                            app.count("--clock-start") > 0))
    std::fprintf(stderr, "algebra: --keys, --screenshot, --screen-text and --clock-start need --headless; ignored\n");

  // A mistyped data directory would otherwise only show up later as the
  // course's "file not found" message, retried for ever; say so at once.
  std::error_code dir_error;
  if (!std::filesystem::is_directory(options.data_dir, dir_error)) {
    std::fprintf(stderr, "algebra: the data directory %s does not exist or is no directory\n",
                 options.data_dir.c_str());
    return 2;
  }

  platform::install_stop_signal_handlers();
  return options.headless ? run_headless(options) : run_window(options);
}
