// build/algebra: the whole course in one executable, in a window or headless.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "runner/course_runner.h"
#include "teachers/teacher_commands.h"
#include "platform/services/file_store.h"
#include "platform/backends/headless/headless_platform.h"
#include "platform/raster/png_writer.h"
#include "platform/raster/text.h"
#include "platform/services/key_script.h"
#include "platform/services/stop_signals.h"
#include "records/open_record_store.h"
#include "records/records_command.h"
#include "records/records_location.h"
#include "server/serve_command.h"
#ifdef COURSE_WITH_WINDOW
#include "platform/backends/sdl/window_platform.h"
#endif

namespace {

using Options = course::CourseOptions;

// A variable that is unset and one set to nothing look alike to the callers: both give an empty
// view. The null test is needed because building a string_view from a null pointer is undefined.
// The view points into the process's environment, so it holds only while that variable is left
// unchanged.
std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

// The arguments stand in the order in which gettext consults these variables, LANGUAGE first and
// LANG last. All four are plain views, so two of them swapped would still compile.
course::Language environment_language() {
  return course::language_from_environment(environment("LANGUAGE"), environment("LC_ALL"),
                                           environment("LC_MESSAGES"), environment("LANG"));
}

// Both the headless and the window configuration are passed here as their common part. Settings
// that only one of the two has are filled in by the caller afterwards.
void fill_common(const Options& options, platform::CommonConfig& config) {
  config.data_dir = options.data_dir;
  config.failures = options.failures;
  config.printer_file = options.printer;
  config.printer_command = options.printer_command;
  config.trace_path = options.trace;
  config.seed = options.seed;
  // The option can switch reading aloud on but not off: without it the environment still decides.
  config.read_aloud = options.read_aloud || platform::read_aloud_from_environment();
}

// A screen dump of the run's end into `path` ("-": standard output); false,
// said with the file and the system's reason, when it cannot be written.
bool write_screen_dump(const std::string& path, std::string_view bytes) {
  // The write and the commit must both return 0, and a failed write skips the commit. The reason
  // is asked of the same writer, so it has to outlive both steps.
  platform::PathWriter file(path);
  if (file.write(bytes) == 0 && file.commit() == 0) return true;
  std::fprintf(stderr, "algebra: %s\n", platform::describe_failure(file.last_failure()).c_str());
  return false;
}

// Returns 2 when the key script or the platform fails before the course starts, otherwise the
// course's own status, raised from 0 to 1 if a screen dump cannot be written.
int run_headless(const Options& options) {
  platform::HeadlessConfig config;
  fill_common(options, config);
  config.clock_start_seconds = options.clock_start_seconds;
  config.clock_date_day = options.clock_date_day;
  // With "-" the platform gets a pointer to std::cin, which lives as long as the program, and
  // key_script stays untouched. A named file is read whole before the platform is made, so a bad
  // path ends the run before any program starts. No --keys at all sets neither.
  if (options.keys == "-") {
    config.more_keys = &std::cin;
  } else if (!options.keys.empty()) {
    platform::FailureDetail failure;
    if (platform::read_file_at_path(options.keys, config.key_script, &failure) != 0) {
      std::fprintf(stderr, "algebra: cannot read the key script %s: %s\n", options.keys.c_str(), failure.reason.c_str());
      return 2;
    }
  }
  config.shot_dir = std::filesystem::current_path();

  // Declared outside the try block so that it outlives it. Only the construction is guarded; an
  // exception thrown during the run itself is not caught here.
  std::unique_ptr<platform::HeadlessPlatform> platform;
  try {
    platform = std::make_unique<platform::HeadlessPlatform>(config);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "algebra: %s\n", e.what());
    return 2;
  }
  auto shared = std::make_unique<course::SharedState>();
  shared->language = options.chosen_language;
  // The store is opened on the platform and declared after it, so it is destroyed first.
  // options.records is empty here when --records named a directory, because main has moved that
  // into data_dir.
  const auto records = course::open_record_store(*platform, options.records);
  int status = course::run_course(*platform, *shared, *records, options.start, course::store_progress_on_quit,
                                  {.stop_at_handover = options.stop_at_handover});

  // Read after run_course has returned, so the dumps show the last screen, and they are made even
  // when the run ended with a non-zero status.
  const platform::Framebuffer& screen = platform->display().pixels();
  if (!options.screenshot.empty()) {
    const std::vector<std::uint8_t> png = platform::encode_png(screen);
    // A failed dump replaces only a status of 0: a run that ended with 2 still returns 2. The text
    // dump below is tried even if this one fails.
    if (!write_screen_dump(options.screenshot, {reinterpret_cast<const char*>(png.data()), png.size()}) && status == 0)
      status = 1;
  }
  if (!options.screen_text.empty()) {
    std::string text;
    for (const std::string& line : platform::decode_text_grid(screen)) text += line + '\n';
    if (!write_screen_dump(options.screen_text, text) && status == 0) status = 1;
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
  // Any other renderer text leaves the configuration's default in place.
  if (options.renderer == "software") config.renderer = platform::RendererChoice::software;
  if (options.renderer == "accelerated") config.renderer = platform::RendererChoice::accelerated;
  std::unique_ptr<platform::CoursePlatform> platform;
  // A missing display gives status 1 and other start failures 2. The handler for NoDisplay has to
  // stay ahead of the general one, since handlers are tried in order.
  try {
    platform = platform::make_window_platform(config);
  } catch (const platform::NoDisplay& e) {
    // Said at once: without a display the window would wait for keys
    // nobody can type.
    std::fprintf(stderr,
                 "algebra: no display found (%s); run it without a window with --headless, "
                 "or serve it to browsers with algebra serve\n",
                 e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "algebra: %s\n", e.what());
    return 2;
  }
  auto shared = std::make_unique<course::SharedState>();
  shared->language = options.chosen_language;
  const auto records = course::open_record_store(*platform, options.records);
  return course::run_course(*platform, *shared, *records, options.start);
#else
  (void)options;
  std::fprintf(stderr, "algebra: built without the window; use --headless\n");
  return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  course::CommandLineOptions options;
  // The test is whether a status is present, not whether it is non-zero: a request such as
  // --version ends the program here with status 0.
  if (const auto status = course::parse_command_line(argc, argv, options, std::cout, std::cerr, environment_language())) return *status;

  if (!options.headless && (!options.keys.empty() || !options.screenshot.empty() || !options.screen_text.empty() ||
                            options.clock_start_given))
    std::fprintf(stderr, "algebra: --keys, --screenshot, --screen-text and --clock-start need --headless; ignored\n");

  // The records commands check their own --records (a database only).
  if (options.command == "records") {
    return course::run_records_command(options.records_command, std::cout, std::cerr);
  }

  // --records: a directory is the data directory; a database's location is
  // checked now (one with a password is refused), before anything connects.
  if (!options.records.empty()) {
    std::string refusal;
    const auto location = course::parse_records_location(options.records, refusal);
    if (!location) {
      std::fprintf(stderr, "algebra: %s\n", refusal.c_str());
      return 2;
    }
    // Clearing records keeps the directory from being taken for a database when the store is
    // opened. Any other kind of location stays in records and leaves data_dir as it was.
    if (location->kind == course::RecordsLocation::Kind::directory) {
      options.data_dir = options.records;
      options.records.clear();
    }
  }

  // Coming after --records, this replaces a data directory taken from there.
  if (options.user_data_dir) {
    const auto dir = course::user_data_dir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!dir) {
      std::fprintf(stderr, "algebra: --user-data-dir needs HOME or XDG_DATA_HOME\n");
      return 2;
    }
    // The error code is tested and not the return value, because create_directories also returns
    // false when the directory already exists.
    std::error_code made_error;
    std::filesystem::create_directories(*dir, made_error);
    if (made_error) {
      std::fprintf(stderr, "algebra: cannot make the data directory %s: %s\n", dir->c_str(),
                   made_error.message().c_str());
      return 2;
    }
    options.data_dir = dir->string();
  }

  // A mistyped data directory would otherwise only show up later as the
  // course's "file not found" message, retried for ever; say so at once.
  std::error_code dir_error;
  if (!std::filesystem::is_directory(options.data_dir, dir_error)) {
    std::fprintf(stderr, "algebra: the data directory %s does not exist or is no directory\n",
                 options.data_dir.c_str());
    return 2;
  }

  // The options are shared only now, when data_dir and records have their final values, and before
  // any command or course run below starts.
  course::share_course_options(options);
  if (options.command == "students") return course::run_students_command(options.students);
  if (options.command == "report") return course::run_report_command(options.report);
  if (options.command == "worksheet") return course::run_worksheet_command(options.worksheet);
  if (options.command == "serve") return classroom::run_serve_command(options.serve);
  platform::install_stop_signal_handlers();
  return options.headless ? run_headless(options) : run_window(options);
}
