// Reading aloud through the whole course: the read-aloud key changes
// nothing a program sees or draws, and read aloud by itself the course says
// the sign-in, the menus, each problem and each correction on its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/spoken_checks.h"

namespace {

using course::testing::HeadlessRun;
using course::testing::run_headless;
using course::testing::spoken_words;
using ::testing::HasSubstr;

// A visit of volume 1: sign in, Linear Equations, lesson 1 with help and
// two wrong steps.
const char* const visit_keys = R"("mary" <Enter> "smith" <Enter> "3" "1" "2" "1" <Enter> "35" <Enter>)";

std::vector<std::string> without_speech(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines)
    if (line.find("\"event\":\"speech") == std::string::npos) out.push_back(line);
  return out;
}

// The visit's keys with the read-aloud key before and after each of them.
std::string with_read_aloud_keys(const std::string& keys) {
  std::string out = "<F2>";
  bool quoted = false;
  for (const char ch : keys) {
    out += ch;
    if (ch == '"') quoted = !quoted;
    if (!quoted && (ch == '"' || ch == '>')) out += " <F2> <F2> <F2>";
  }
  return out;
}

TEST(ReadAloudCourse, TheKeyChangesNothingTheProgramsSeeOrDraw) {
  HeadlessRun plain;
  plain.start = "VESKO1";
  plain.keys = visit_keys;
  HeadlessRun spoken = plain;
  spoken.keys = with_read_aloud_keys(visit_keys);
  const auto plain_run = run_headless(plain);
  const auto spoken_run = run_headless(spoken);

  ASSERT_FALSE(spoken_words(spoken_run).empty());
  EXPECT_TRUE(spoken_words(plain_run).empty());
  EXPECT_FALSE(spoken_run.events("speech-stop").empty()) << "a second press stops the speech";
  EXPECT_EQ(without_speech(spoken_run.trace_lines), without_speech(plain_run.trace_lines));
  EXPECT_EQ(spoken_run.screen(), plain_run.screen());
  EXPECT_TRUE(spoken_run.pixels.pixels() == plain_run.pixels.pixels());
}

TEST(ReadAloudCourse, ByItselfItSaysEachScreenAndCorrectionInTurn) {
  HeadlessRun visit;
  visit.start = "VESKO1";
  visit.keys = visit_keys;
  visit.read_aloud = true;
  const auto run = run_headless(visit);
  const std::vector<std::string> said = spoken_words(run);
  ASSERT_GE(said.size(), 6u);
  EXPECT_THAT(said[0], HasSubstr("Enter your first name:"));
  EXPECT_THAT(said[1], HasSubstr("And your last name:"));
  EXPECT_THAT(said[2], HasSubstr("3 Linear Equations"));
  EXPECT_THAT(said[3], HasSubstr("1 Solving Equations 2 Simplifying Equations"));
  EXPECT_THAT(said[4], HasSubstr("Mode Selection 1 Lesson and Demonstration"));
  EXPECT_THAT(said[5], HasSubstr("Solve:"));
  EXPECT_THAT(said[5], HasSubstr("equals"));
  EXPECT_THAT(said[5], HasSubstr("Type the next step."));
  EXPECT_EQ(said[6], "The correct answer is 4 f.");
  EXPECT_EQ(said[7], "The correct answer is 28.");
  // The screen a problem's steps fill is one screen: said once, not at every step.
  EXPECT_EQ(said.size(), 8u);
}

}  // namespace
