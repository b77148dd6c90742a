// The course runner: starting programs by name, hand-over, the end of a
// run, and storing a unit's work when the course is closed.
#include <gtest/gtest.h>

#include <csignal>
#include <ostream>

#include "runner/course_runner.h"
#include "platform/backends/headless/headless_platform.h"
#include "platform/services/stop_signals.h"
#include "records/open_record_store.h"
#include "testing/headless_run.h"

namespace course {
namespace {

using testing::HeadlessRun;
using testing::run_headless;

// The exit event must be the only trace line, so an unknown name ends the run before a program
// event or a hand-over is traced.
TEST(CourseRunner, UnknownStartProgramFailsWithStatus1) {
  HeadlessRun run;
  run.start = "NOSUCH";
  const auto result = run_headless(run);
  EXPECT_EQ(result.exit_status, 1);
  // An ASSERT, as the next line indexes the first trace line and must not run on an empty list.
  ASSERT_EQ(result.trace_lines.size(), 1u);
  EXPECT_NE(result.trace_lines[0].find(R"("event":"exit","status":1)"), std::string::npos);
}

// With no start name set, the run begins in the start-up program and passes to the volume's menu
// once; two program events but one handover event, since the first program is started and not
// handed to.
TEST(CourseRunner, StartUpHandsOverAndTheUsedUpScriptEndsTheRunWithStatus0) {
  const auto result = run_headless(HeadlessRun{});
  EXPECT_EQ(result.exit_status, 0);
  const auto programs = result.events("program");
  ASSERT_EQ(programs.size(), 2u);
  EXPECT_NE(programs[0].find(R"("name":"TAMRI2")"), std::string::npos);
  EXPECT_NE(programs[1].find(R"("name":"VESKO2")"), std::string::npos) << "hand-over names ignore case";
  ASSERT_EQ(result.events("handover").size(), 1u);
  EXPECT_NE(result.trace_lines.back().find(R"("event":"exit","status":0)"), std::string::npos);
}

TEST(CourseRunner, StartNameIgnoresCaseAndAMenuStartGetsTheSharedTables) {
  HeadlessRun run;
  run.start = "vesko1";
  const auto result = run_headless(run);
  EXPECT_EQ(result.exit_status, 0);
  ASSERT_FALSE(result.events("program").empty());
  EXPECT_NE(result.events("program")[0].find(R"("name":"VESKO1")"), std::string::npos);
  // The sign-in screen draws the course title, an image that only the
  // start-up tables provide.
  int title_pixels = 0;
  // Counts the pixels that are not 0 in a box 145 wide and 13 high. One is enough to pass, so the
  // test asks that something is drawn there and does not pin the picture.
  for (int y = 12; y < 25; ++y)
    for (int x = 90; x < 235; ++x) title_pixels += result.pixels.pixel(x, y) != 0 ? 1 : 0;
  EXPECT_GT(title_pixels, 0);
}

struct QuitCase {
  const char* start;
  int expected_hook_calls;
};
// Shown by the test listing in place of the case's bytes.
void PrintTo(const QuitCase& c, std::ostream* out) { *out << c.start << ", hook calls " << c.expected_hook_calls; }

// The stop request outlives a single run, so it is cleared after each case, also after a failed
// one; left set, it would stop the next course at its start.
class QuitDuringRun : public ::testing::TestWithParam<QuitCase> {
 protected:
  void TearDown() override { platform::clear_stop_request(); }
};

// The stop is already pending when run_course begins. Started in a unit, the course must call the
// hook exactly once; started in the menu, not at all; both end with status 0.
TEST_P(QuitDuringRun, StoresTheWorkOnlyWhenAUnitRuns) {
  const auto [start, expected_hook_calls] = GetParam();
  platform::HeadlessConfig config;
  config.data_dir = testing::make_temp_dir();
  // Declared before the platform and the record store, hence destroyed after them: the directory
  // goes only when nothing that uses it is left, also when a check fails.
  struct RemoveDir {
    std::filesystem::path path;
    ~RemoveDir() { std::filesystem::remove_all(path); }
  } remove_dir{config.data_dir};
  config.key_script = R"("1" "2" "3")";
  config.trace_in_memory = true;
  platform::HeadlessPlatform platform(config);
  auto shared = std::make_unique<SharedState>();
  int hook_calls = 0;
  // The handlers must be in place before the raise, since SIGTERM's default action would end the
  // whole test process.
  platform::install_stop_signal_handlers();
  std::raise(SIGTERM);  // as if the student closed the course at once
  const auto records = open_record_store(platform);
  const int status =
      run_course(platform, *shared, *records, start, [&](platform::Platform&, SharedState&, RecordStore&) { ++hook_calls; });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(hook_calls, expected_hook_calls);
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
}

// The start name doubles as the case's name in the listing, so each must be unique and hold only
// characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Programs, QuitDuringRun, ::testing::Values(QuitCase{"tamri13", 1}, QuitCase{"VESKO1", 0}),
                         [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.start); });

}  // namespace
}  // namespace course
