#include "testing/headless_run.h"

#include <vector>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "runner/course_runner.h"
#include "platform/backends/headless/headless_platform.h"
#include "records/open_record_store.h"

namespace course::testing {

std::vector<std::string> HeadlessResult::events(std::string_view event) const {
  const std::string marker = "\"event\":\"" + std::string(event) + "\"";
  std::vector<std::string> found;
  for (const std::string& line : trace_lines)
    if (line.find(marker) != std::string::npos) found.push_back(line);
  return found;
}

std::string HeadlessResult::screen() const {
  std::string text;
  for (std::size_t i = 0; i < screen_text.size(); ++i) {
    if (i > 0) text += '\n';
    text += screen_text[i];
  }
  return text;
}

HeadlessResult run_headless(const HeadlessRun& run) {
  HeadlessResult result;
  result.data_dir = run.data_dir;
  if (run.data_dir.empty()) {
    result.data_dir = make_temp_dir();
    // Intentionally tied to the result, not to this call: a test looks at
    // the run's files after the run.
    result.owned_data_dir = std::shared_ptr<const void>(nullptr, [dir = result.data_dir](const void*) {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    });
  }

  platform::HeadlessConfig config;
  config.data_dir = result.data_dir;
  config.failures = run.failures;
  config.printer_file = run.printer_file;
  config.trace_in_memory = true;
  config.seed = run.seed;
  config.key_script = run.keys;
  config.clock_start_seconds = run.clock_start_seconds;
  config.read_aloud = run.read_aloud;

  platform::HeadlessPlatform platform(config);
  // The shared state holds every image; too big to keep on the stack.
  auto shared = std::make_unique<SharedState>();
  shared->language = run.language;
  const auto records = open_record_store(platform);
  result.exit_status = run_course(platform, *shared, *records, run.start, store_progress_on_quit,
                                  {.stop_at_handover = run.stop_at_handover});
  result.trace_lines = platform.trace_lines();
  result.pixels = platform.display().pixels();
  result.screen_text = platform::decode_text_grid(result.pixels);
  result.overflowed_prints = platform.display().overflowed_prints();
  return result;
}

namespace {
// Directories made for tests, removed when the test process ends, so that a
// test that keeps its directory for a look after the run leaves nothing behind.
struct TemporaryDirectories {
  std::vector<std::filesystem::path> made;
  ~TemporaryDirectories() {
    for (const auto& dir : made) {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    }
  }
};
TemporaryDirectories& temporary_directories() {
  static TemporaryDirectories dirs;
  return dirs;
}
}  // namespace

std::filesystem::path make_temp_dir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "algebra-run-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary directory");
  temporary_directories().made.emplace_back(pattern);
  return pattern;
}

ScopedTempDir::~ScopedTempDir() {
  std::error_code ignored;
  std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path, ignored);
}

}  // namespace course::testing
