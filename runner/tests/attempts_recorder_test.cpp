// The attempts log a run leaves: one attempt per Practice problem, all of a
// problem's answer entries in it, right only when each was.
#include <gtest/gtest.h>

#include <tuple>

#include "platform/backends/headless/headless_platform.h"
#include "runner/course_runner.h"
#include "shared/file_record_store.h"
#include "testing/headless_run.h"
#include "testing/scripted_student.h"

namespace course {
namespace {

struct Case {
  const char* name;
  std::string unit_entry;  // on the volume 2 contents screen
  int unit, lesson;
  std::size_t entries;  // final answers a problem asks for
};

TEST(AttemptsRecorder, EachPracticeProblemIsOneAttemptOfAllItsAnswers) {
  const Case cases[] = {{"OneAnswer", "1", 4, 1, 1}, {"BothCoinCounts", "4", 7, 3, 2}};
  for (const Case& c : cases) {
    testing::ScopedTempDir dir;
    ScriptedStudent student;
    student.plan({"mary", "<Enter>", "smith", "<Enter>", c.unit_entry, std::to_string(c.lesson), "3", "<Right>",
                  "<Left>"});
    student.answer_policy([](int problem) { return problem == 1; });  // the first wrong, the second right
    platform::HeadlessConfig config;
    config.data_dir = dir.path;
    config.more_keys = student.keys();
    config.seed = 5;
    platform::HeadlessPlatform platform(config);
    student.attach(platform);
    SharedState shared;
    FileRecordStore store(platform);
    ASSERT_EQ(run_course(platform, shared, store, "TAMRI2"), 0) << c.name;

    std::vector<AttemptEntry> attempts;
    const AttemptsLogReading reading = store.read_attempts([&](const AttemptEntry& a) { attempts.push_back(a); });
    EXPECT_EQ(reading.ignored_lines, 0u);
    ASSERT_EQ(attempts.size(), 2u) << c.name;
    for (std::size_t i = 0; i < attempts.size(); ++i) {
      const AttemptEntry& a = attempts[i];
      EXPECT_EQ(a.last_name + "," + a.first_name, "Smith,Mary");
      EXPECT_EQ(a.record_number, 1);
      EXPECT_EQ(std::make_tuple(a.unit, a.lesson, a.mode), std::make_tuple(c.unit, c.lesson, 3)) << c.name;
      EXPECT_EQ(a.expected.size(), c.entries) << c.name;
      EXPECT_EQ(a.typed.size(), c.entries) << c.name;
      EXPECT_FALSE(a.problem.empty());
      EXPECT_EQ(a.right, i == 1) << c.name << " problem " << i;
      EXPECT_EQ(a.typed == a.expected, i == 1) << c.name;
      EXPECT_TRUE(a.time.starts_with("2000-01-01 10:")) << a.time;
    }
  }
}

}  // namespace
}  // namespace course
