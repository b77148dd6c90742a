// The course in a web page: the same programs and course runner as
// build/algebra, on the page's platform. The page passes its address's
// settings as arguments:
//   --seed N      fixed seed for the random numbers
//   --start NAME  the first program (default TAMRI2)
//   --trace       the run trace on the browser's console
//   --read-aloud  say each new screen and correction by itself
//   --language L  the course's language ("en", "es"; ?lang=es), else English
// When the course ends, the page is told so (Module.course.ended).
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runner/course_runner.h"
#include "runner/program_registry.h"
#include "platform/backends/web/web_platform.h"
#include "records/open_record_store.h"
#include "shared/messages.h"

EM_JS(void, web_course_ended, (int status), { Module.course.ended(status); });

namespace {

struct Options {
  std::string start = "TAMRI2";
  std::optional<std::uint32_t> seed;
  bool trace = false;
  bool read_aloud = false;
  course::Language language = course::Language::english;
};

std::optional<std::uint32_t> seed_of(std::string_view text) {
  if (text.empty() || text.size() > 10) return std::nullopt;
  unsigned long long value = 0;
  for (const char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(ch - '0');
  }
  if (value > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

// Unknown or malformed settings are named on the console and left out: a
// page address is typed by hand.
Options options_of(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool has_value = i + 1 < argc;
    if (argument == "--trace") {
      options.trace = true;
    } else if (argument == "--seed" && has_value) {
      options.seed = seed_of(argv[++i]);
      if (!options.seed) std::fprintf(stderr, "algebra: the seed %s is no number; ignored\n", argv[i]);
    } else if (argument == "--read-aloud") {
      options.read_aloud = true;
    } else if (argument == "--start" && has_value) {
      options.start = argv[++i];
    } else if (argument == "--language" && has_value) {
      const std::optional<course::Language> language = course::language_named(argv[++i]);
      if (language) options.language = *language;
      else std::fprintf(stderr, "algebra: the language %s is not one of the course's; ignored\n", argv[i]);
    } else {
      std::fprintf(stderr, "algebra: unknown setting %s; ignored\n", argv[i]);
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = options_of(argc, argv);
  platform::CommonConfig config;
  config.data_dir = platform::web_data_dir;
  // Printed pages go to downloads; the printer file itself stays in memory.
  config.printer_file = "/tmp/LPT1.TXT";
  config.tell_printer_file = false;  // printed pages become downloads: the file is the page's own
  config.seed = options.seed;
  config.read_aloud = options.read_aloud;
  if (options.trace) config.trace_stream = stdout;
  auto shared = std::make_unique<course::SharedState>();
  shared->language = options.language;
  std::unique_ptr<platform::CoursePlatform> platform;
  std::unique_ptr<course::RecordStore> records;
  // A hidden page may be gone without being left: a unit's work so far is
  // stored as closing the course would store it (the menus have stored theirs).
  platform = platform::make_web_platform(config, options.start, [&](std::string_view running_program) {
    const course::ProgramInfo* program = course::find_program(running_program);
    if (program != nullptr && program->is_unit()) course::store_progress_on_quit(*platform, *shared, *records);
  });
  records = course::open_record_store(*platform);
  const int status = course::run_course(*platform, *shared, *records, options.start);
  std::fflush(stdout);
  web_course_ended(status);
  return status;
}
