// Where a classroom server's course is, for the teacher's page: taken from
// the course's events, whatever the trace writes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backends/server/server_platform.h"
#include "platform/tests/temp_dir.h"

namespace platform {
namespace {

// A server course on a data directory of its own, its events fired by hand.
struct PlacedCourse {
  // Static and handed the directory, since it runs inside platform's initialiser, before the
  // course object is complete.
  static ServerCourseConfig config_in(const testing::TempDir& dir) {
    ServerCourseConfig config;
    config.data_dir = dir.path();
    config.message_stream = nullptr;
    return config;
  }
  // Must stay declared before platform: members are built in declaration order, so the directory
  // is there when config_in reads its path, and destroyed in reverse, so the platform goes first.
  const testing::TempDir dir;
  ServerPlatform platform{config_in(dir)};
};

// The name stands as program_started gave it: a problem posed under TAMRI12 moves lesson and mode
// but leaves the lower-case tamri12, and unit_left does not clear it.
TEST(ServerCoursePlace, FollowsTheProgramAndTheLastProblemsLessonAndMode) {
  PlacedCourse course;
  ServerPlatform& platform = course.platform;
  CourseEvents& events = platform.events();
  const std::vector<TraceField> fields{{"answer_text", std::string("x+1")}};
  struct Step {
    std::function<void()> fire;
    std::string program;
    int lesson;
    int mode;
  };
  // Rows build on one another, since all fire into the same platform. The first fires nothing and
  // checks the starting state; the last gets 0, 0 because a program start wipes the 4, 4 before
  // it.
  const Step steps[] = {
      {[] {}, "", 0, 0},
      {[&] { events.program_started("VESKO1"); }, "VESKO1", 0, 0},
      {[&] { events.program_started("tamri12"); }, "tamri12", 0, 0},
      {[&] { events.problem_posed("TAMRI12", 2, 3, fields); }, "tamri12", 2, 3},
      // Events that say nothing of the place leave it.
      {[&] {
         events.screen_shown();
         events.answer_judged(false, "x+1", "x+2");
         events.speech("x plus 1");
         events.unit_left("TAMRI12");
       },
       "tamri12", 2, 3},
      {[&] { events.problem_posed("TAMRI12", 4, 4, fields); }, "tamri12", 4, 4},
      // A new program has had no problem yet.
      {[&] { events.program_started("VESKO1"); }, "VESKO1", 0, 0},
  };
  int step_number = 0;
  for (const Step& step : steps) {
    step.fire();
    EXPECT_EQ(platform.program_name(), step.program) << "step " << step_number;
    EXPECT_EQ(platform.lesson(), step.lesson) << "step " << step_number;
    EXPECT_EQ(platform.mode(), step.mode) << "step " << step_number;
    ++step_number;
  }
}

TEST(ServerCoursePlace, CountsProblemsWrongInARowAndTheTestsItemsAndSeesAnAnswerWait) {
  PlacedCourse course;
  ServerPlatform& platform = course.platform;
  CourseEvents& events = platform.events();
  const std::vector<TraceField> none;
  // The rows turn on the mode: under 3 a wrong answer joins the run, under 2 it does not, and
  // under 4 each problem posed also adds a test item.
  auto pose = [&](int lesson, int mode) { events.problem_posed("TAMRI13", lesson, mode, none); };
  auto judge = [&](bool right) { events.answer_judged(right, "1", right ? "1" : "0"); };
  auto wait = [&] { events.answer_awaited("text", "1", 3); };
  struct Step {
    const char* what;
    std::function<void()> fire;
    int wrong_in_a_row;
    int test_items;
    bool in_answer;
  };
  // State carries over from row to row, and the commas run a row's events left to right. The run
  // counts problems, not answers: two wrong answers to one problem leave it at 1, the next problem
  // wrong makes 2, then a right answer followed by a wrong one gives 1. A change of lesson clears
  // the run in mode 3 but not in mode 4, where lessons 3 and 1 together give 2.
  const Step steps[] = {
      {"the sign-in's line is no problem", [&] { events.program_started("VESKO1"), wait(); }, 0, 0, false},
      {"a Practice problem waits", [&] { events.program_started("tamri13"), pose(1, 3), wait(); }, 0, 0, true},
      {"a wrong answer", [&] { judge(false); }, 1, 0, false},
      {"a second answer to it wrong", [&] { wait(), judge(false); }, 1, 0, false},
      {"the next problem wrong", [&] { pose(1, 3), wait(), judge(false); }, 2, 0, false},
      {"one answer right, the other wrong", [&] { pose(1, 3), judge(true), judge(false); }, 1, 0, false},
      {"wrong again", [&] { pose(1, 3), judge(false); }, 2, 0, false},
      {"a right one ends the run", [&] { pose(1, 3), judge(true); }, 0, 0, false},
      {"a new screen leaves the answer", [&] { pose(1, 3), wait(), events.screen_shown(); }, 0, 0, false},
      {"steps with help are not scored", [&] { pose(1, 2), judge(false), judge(false); }, 0, 0, false},
      {"another lesson starts afresh", [&] { pose(1, 3), judge(false), pose(2, 3); }, 0, 0, false},
      {"the test's items from several lessons", [&] { pose(3, 4), judge(false), pose(1, 4), judge(false); }, 2, 2,
       false},
      {"a new program starts afresh", [&] { events.program_started("VESKO1"); }, 0, 0, false},
  };
  for (const Step& step : steps) {
    step.fire();
    EXPECT_EQ(platform.wrong_in_a_row(), step.wrong_in_a_row) << step.what;
    EXPECT_EQ(platform.test_items_posed(), step.test_items) << step.what;
    EXPECT_EQ(platform.in_answer(), step.in_answer) << step.what;
  }
}

}  // namespace
}  // namespace platform
