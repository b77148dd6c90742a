// The course's typed events as an observer sees them on a short run: a
// student signs in, works two Practice problems of a unit (one right, one
// wrong), has the contents menu read aloud and leaves the unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/course_runner.h"
#include "platform/backends/headless/headless_platform.h"
#include "platform/services/trace_writer.h"
#include "shared/file_record_store.h"
#include "testing/headless_run.h"
#include "testing/scripted_student.h"

namespace course {
namespace {

struct Seen {
  std::string event;
  std::string detail;
  bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& seen, std::ostream* out) { *out << seen.event << " " << seen.detail; }

// Writes down every event; an answer is described against the last
// problem's answer_text field, which is what the course should expect.
struct Recorder final : platform::CourseObserver {
  void program_started(std::string_view name) override { seen.push_back({"program", std::string(name)}); }
  void screen_shown() override { seen.push_back({"screen", ""}); }
  void problem_posed(std::string_view program, int lesson, int mode,
                     const std::vector<platform::TraceField>& fields) override {
    answer_text = platform::field_value_text(fields, "answer_text");
    const bool complete = !answer_text.empty() && !platform::field_value_text(fields, "problem_text").empty();
    seen.push_back({"problem", std::string(program) + " lesson " + std::to_string(lesson) + " mode " +
                                   std::to_string(mode) + (complete ? "" : " (fields missing)")});
  }
  void answer_judged(bool right, std::string_view expected, std::string_view typed) override {
    const std::string asked = expected.empty()          ? "any line"
                              : expected == answer_text ? "the answer"
                                                        : "other: " + std::string(expected);
    const std::string given = typed == expected ? "as asked"
                              : expected.empty() ? "typed " + std::string(typed)
                                                 : "something else";
    seen.push_back({"judged", std::string(right ? "right, " : "wrong, ") + asked + ", " + given});
  }
  void unit_left(std::string_view program) override { seen.push_back({"left", std::string(program)}); }
  void speech(std::string_view words) override { seen.push_back({"speech", std::string(words.substr(0, 14))}); }

  std::vector<Seen> seen;
  std::string answer_text;
};

TEST(CourseEvents, AnObserverSeesARunsEventsInOrderWithTheirValues) {
  ScriptedStudent student;
  student.plan({"Ann", "<Enter>", "Lee", "<Enter>", "2", "1", "3", "<Right>", "<Left>", "4", "<F2>", "6"});
  student.answer_policy([](int problem) { return problem == 0; });
  const testing::ScopedTempDir dir;
  platform::HeadlessConfig config;
  config.data_dir = dir.path;
  config.more_keys = student.keys();
  config.trace_in_memory = true;
  platform::HeadlessPlatform platform(config);
  student.attach(platform);
  Recorder recorder;
  const platform::ObserverAdded watching(platform.events(), recorder);
  SharedState shared;
  FileRecordStore store(platform);
  run_course(platform, shared, store, "VESKO1", {});

  const std::vector<Seen> expected{
      {"program", "VESKO1"},
      {"screen", ""},  // the first name's prompt
      {"judged", "right, any line, typed Ann"},
      {"screen", ""},  // the last name's prompt
      {"judged", "right, any line, typed Lee"},
      {"screen", ""},  // the volume's contents
      {"program", "tamri12"},
      {"screen", ""},  // the unit's contents
      {"screen", ""},  // the mode menu
      {"screen", ""},  // the lesson's work area
      {"problem", "TAMRI12 lesson 1 mode 3"},
      {"judged", "right, the answer, as asked"},
      {"problem", "TAMRI12 lesson 1 mode 3"},
      {"judged", "wrong, the answer, something else"},
      {"screen", ""},  // the mode menu again
      {"screen", ""},  // the unit's contents again
      {"speech", "Your choice? 1"},  // the read-aloud key on the contents: its question first
      {"left", "TAMRI12"},
      {"program", "VESKO1"},
      {"screen", ""},
  };
  EXPECT_EQ(recorder.seen, expected);
}

}  // namespace
}  // namespace course
