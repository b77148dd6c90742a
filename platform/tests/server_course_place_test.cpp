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

TEST(ServerCoursePlace, FollowsTheProgramAndTheLastProblemsLessonAndMode) {
  const testing::TempDir dir;
  ServerCourseConfig config;
  config.data_dir = dir.path();
  config.message_stream = nullptr;
  ServerPlatform platform(config);
  CourseEvents& events = platform.events();
  const std::vector<TraceField> fields{{"answer_text", std::string("x+1")}};
  struct Step {
    std::function<void()> fire;
    std::string program;
    int lesson;
    int mode;
  };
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

}  // namespace
}  // namespace platform
