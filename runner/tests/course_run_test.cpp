// The course end to end: start-up, sign-in, a practice run in a unit, the
// hand-back and the record on disk; and a stop request in the middle of a
// unit, after which the work done so far is on disk as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <streambuf>

#include "runner/course_runner.h"
#include "menu/close_save.h"
#include "testing/menu_fixtures.h"
#include "platform/backends/headless/headless_platform.h"
#include "platform/services/stop_signals.h"
#include "shared/file_record_store.h"
#include "shared/shared_state.h"
#include "testing/headless_run.h"

namespace menu {
namespace {

using testing::progress_record;
using testing::read_file;
using testing::write_file;

// Hands the platform one more script line whenever the program waits with
// no key left; `next` chooses the line from the trace so far.
class DrivenKeys : public std::streambuf {
 public:
  explicit DrivenKeys(std::function<std::optional<std::string>()> next) : next_(std::move(next)) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    const auto line = next_();
    if (!line) return traits_type::eof();
    buffer_ = *line + "\n";
    setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::function<std::optional<std::string>()> next_;
  std::string buffer_;
};

// A course run whose keys answer every practice problem right: the first
// script signs in and picks unit 3, lesson 1, practice; then `after_answer`
// decides what follows each judged answer (given how many were answered).
struct DrivenCourse {
  using AfterAnswer = std::function<std::optional<std::string>(int answered)>;

  DrivenCourse(const std::filesystem::path& dir, AfterAnswer after_answer)
      : driven([this, after = std::move(after_answer)]() { return next_line(after); }), keys(&driven) {
    platform::HeadlessConfig config;
    config.data_dir = dir;
    config.seed = 7;
    config.trace_in_memory = true;
    config.key_script = std::string(testing::sign_in_mary) + R"("3" "1" "3")";
    config.more_keys = &keys;
    platform = std::make_unique<platform::HeadlessPlatform>(config);
  }

  std::optional<std::string> next_line(const AfterAnswer& after) {
    if (++lines_given > 100) return std::nullopt;  // a stuck run ends instead of looping
    const auto& trace = platform->trace_lines();
    int answered = 0;
    std::optional<std::string> open_expected;
    for (const std::string& line : trace) {
      if (line.find("\"event\":\"answer\"") != std::string::npos &&
          line.find("\"kind\":\"line\"") == std::string::npos) {
        const std::string marker = "\"expected\":\"";
        const auto start = line.find(marker) + marker.size();
        open_expected = line.substr(start, line.find('"', start) - start);
      } else if (line.find("\"event\":\"judged\"") != std::string::npos && open_expected) {
        open_expected.reset();
        ++answered;
      }
    }
    if (open_expected) return "\"" + *open_expected + "\"";
    return after(answered);
  }

  int run(const course::QuitHook& hook) {
    auto shared = std::make_unique<course::SharedState>();
    course::FileRecordStore store(*platform);
    return course::run_course(*platform, *shared, store, "TAMRI1", hook);
  }

  std::size_t count(std::string_view text) const {
    std::size_t n = 0;
    for (const std::string& line : platform->trace_lines()) n += line.find(text) != std::string::npos;
    return n;
  }

  DrivenKeys driven;
  std::istream keys;
  std::unique_ptr<platform::HeadlessPlatform> platform;
  int lines_given = 0;
};

std::string unit_three_lesson_one(std::string_view fields) { return std::string(32, '0') + std::string(fields); }

TEST(CourseThroughMenu, PracticeInAUnitReachesTheRecordOnHandBack) {
  const auto dir = course::testing::make_temp_dir();
  bool left = false;
  DrivenCourse course(dir, [&](int answered) -> std::optional<std::string> {
    if (answered < 5) return "<Right>";
    if (left) return std::nullopt;
    left = true;
    // Back to the mode menu, the unit's contents, the hand-back; then exit.
    return R"(<Left> "4" "6" "5")";
  });
  EXPECT_EQ(course.run(course::QuitHook{}), 0);
  EXPECT_EQ(course.count("\"event\":\"judged\",\"typed\""), 7u);  // two names, five answers
  EXPECT_EQ(course.count("\"right\":false"), 0u);
  EXPECT_EQ(course.count("\"handover\",\"name\":\"VESKO1\""), 2u);  // from start-up and from the unit
  EXPECT_EQ(course.count("\"kind\":\"line\""), 2u);                 // signed in once only
  EXPECT_EQ(read_file(dir / "STUDENTS.DAT"), progress_record("Smith", "Mary", unit_three_lesson_one("5500")));
}

TEST(CourseThroughMenu, StopRequestInAUnitStoresTheWorkSoFar) {
  // SIGTERM from the system, SIGINT from a terminal, SIGHUP when the
  // terminal closes or the session logs out.
  for (const int stop_signal : {SIGTERM, SIGINT, SIGHUP}) {
    const auto dir = course::testing::make_temp_dir();
    platform::install_stop_signal_handlers();
    DrivenCourse course(dir, [stop_signal](int answered) -> std::optional<std::string> {
      if (answered < 2) return "<Right>";
      std::raise(stop_signal);  // as if the process were told to stop at the navigation bar
      return "<Right>";
    });
    const int status = course.run(store_progress_on_close);
    platform::clear_stop_request();
    EXPECT_EQ(status, 0) << stop_signal;
    EXPECT_EQ(read_file(dir / "STUDENTS.DAT"), progress_record("Smith", "Mary", unit_three_lesson_one("2200")))
        << stop_signal;
    EXPECT_EQ(course.count("\"event\":\"close-save\",\"saved\":true"), 1u) << stop_signal;
  }
}

TEST(CourseThroughMenu, StopRequestDuringTheSaveAfterAHandBackStoresTheWork) {
  const auto dir = course::testing::make_temp_dir();
  write_file(dir / "STUDENTS.DAT", progress_record("Smith", "Mary"));
  platform::install_stop_signal_handlers();
  // The menu's save meets a drive that is not ready; the student stops the
  // course while the message waits for the space bar.
  DrivenKeys driven([]() -> std::optional<std::string> {
    std::raise(SIGTERM);
    return std::nullopt;
  });
  std::istream keys(&driven);
  platform::HeadlessConfig config;
  config.data_dir = dir;
  config.failures = {"write:*:71:1"};
  config.trace_in_memory = true;
  config.more_keys = &keys;
  platform::HeadlessPlatform platform(config);
  auto shared = std::make_unique<course::SharedState>();
  shared->student_first_name = "Mary";
  shared->student_last_name = "Smith";
  shared->student_record_number = 1;
  shared->progress[3][1][course::field_practice_tried] = 4;
  shared->progress[3][1][course::field_practice_correct] = 1;
  course::FileRecordStore store(platform);
  const int status = course::run_course(platform, *shared, store, "VESKO1", course::QuitHook{});
  platform::clear_stop_request();
  EXPECT_EQ(status, 0);
  const auto& trace = platform.trace_lines();
  EXPECT_EQ(std::ranges::count_if(trace, [](const std::string& line) {
              return line.find("\"event\":\"error\"") != std::string::npos && line.find("71") != std::string::npos;
            }),
            1);
  EXPECT_EQ(read_file(dir / "STUDENTS.DAT"), progress_record("Smith", "Mary", unit_three_lesson_one("4100")));
}

TEST(CloseSave, GivesUpWithoutAStudentOrAWorkingDisk) {
  struct Case {
    const char* name;
    bool signed_in;
    std::vector<std::string> failures;
  };
  const Case cases[] = {
      {"nobody signed in", false, {}},
      {"disk write-protected for good", true, {"write:*:70:1000"}},
  };
  for (const Case& c : cases) {
    const auto dir = course::testing::make_temp_dir();
    write_file(dir / "STUDENTS.DAT", progress_record("Smith", "Mary"));
    platform::HeadlessConfig config;
    config.data_dir = dir;
    config.failures = c.failures;
    platform::HeadlessPlatform platform(config);
    auto shared = std::make_unique<course::SharedState>();
    if (c.signed_in) {
      shared->student_first_name = "Mary";
      shared->student_last_name = "Smith";
      shared->student_record_number = 1;
    }
    shared->progress[1][1][course::field_practice_tried] = 3;
    course::FileRecordStore store(platform);
    EXPECT_FALSE(store_progress_on_close(platform, *shared, store)) << c.name;
    EXPECT_EQ(read_file(dir / "STUDENTS.DAT"), progress_record("Smith", "Mary")) << c.name;
  }
}

}  // namespace
}  // namespace menu
