// Reading aloud through the whole course: the read-aloud key changes
// nothing a program sees or draws, and read aloud by itself the course says
// the sign-in, the menus, each problem and each correction on its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "testing/spoken_checks.h"

namespace {

using course::testing::HeadlessRun;
using course::testing::run_headless;
using course::testing::spoken_words;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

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
  ASSERT_EQ(said.size(), 9u);
  EXPECT_EQ(said[0], "Enter your first name:");
  EXPECT_EQ(said[1], "And your last name:") << "the new question alone, not the first name again";
  EXPECT_THAT(said[2], StartsWith("Your choice? 1 to 5. Algebra 1 - Volume 1.1. CONTENTS. 1 Real Numbers."));
  EXPECT_THAT(said[3], StartsWith("Your choice? 1 to 6. CONTENTS. 1 Solving Equations. 2 Simplifying Equations."));
  EXPECT_THAT(said[4], StartsWith("Your choice? 1 to 4. Solving Equations. Mode Selection. 1 Lesson and Demonstration."));
  EXPECT_THAT(said[4], EndsWith("Lesson 1."));
  EXPECT_THAT(said[5], StartsWith("Solve: 4 f plus 1 equals 29. Subtract positive 1 from each side."));
  EXPECT_THAT(said[5], EndsWith("Type the next step. Lesson 1, problem 1, Examples with help."));
  EXPECT_EQ(said[6], "The correct answer is 4 f.");
  // The next step's hint, said as it appears; what is typed is not said back.
  EXPECT_EQ(said[7], "The correct answer is 28.");
  EXPECT_EQ(said[8], "Divide by 4: type the next step.");
  for (const std::string& words : said) course::testing::expect_no_noise(words);
}

// Every unit, read aloud by itself: its contents menu and mode menu ask
// their question first, and its demonstration says its first screen with
// the problem first and then every step as it appears, none with the status
// box's letters or a sentence twice.
TEST(ReadAloudCourse, EveryUnitsMenusAndDemonstrationAreSaidQuestionFirstAndStepByStep) {
  const std::vector<std::pair<std::string, std::string>> units{
      {"tamri11", "positive 4 plus positive 7 equals."}, {"tamri12", "Combine like terms:"},
      {"tamri13", "Solve: 4 f plus 1 equals 29."},        {"tamri14", "7 f plus 1 is less than 29."},
      {"tamri15", "Divide: k to the 11th"},               {"tamri16", "Simplify: 4 j plus 2 j to the 7th"},
      {"tamri17", "Adam's age is 8 less than Matt's."},
  };
  for (const auto& [program, problem] : units) {
    HeadlessRun run;
    run.start = program;
    run.seed = 1;
    run.keys = R"("1" "1" " " " " " " " " " " " " " " " ")";
    run.read_aloud = true;
    const std::vector<std::string> said = spoken_words(run_headless(run));
    ASSERT_GE(said.size(), 4u) << program;
    EXPECT_THAT(said[0], StartsWith("Your choice? 1 to 6. CONTENTS. 1 ")) << program;
    EXPECT_THAT(said[1], StartsWith("Your choice? 1 to 4. ")) << program;
    EXPECT_THAT(said[2], StartsWith(problem)) << program;
    EXPECT_THAT(said[2], HasSubstr("Lesson 1, problem 1, Lesson and Demonstration.")) << program;
    EXPECT_THAT(said.back(), EndsWith("Left arrow: back to the menu. Right arrow: another problem.")) << program;
    for (const std::string& words : said) course::testing::expect_no_noise(words);
  }
}

// Every lesson's demonstration, read aloud by itself: a formula drawn a
// piece at a time is said whole in the sentence of the step that shows it,
// read as mathematics, and no sentence takes up a formula torn from the one
// before it or is said twice.
TEST(ReadAloudCourse, EveryDemonstrationSaysEachStepsFormulaWhole) {
  const struct {
    const char* program;
    int lesson;
    const char* sentence;  // said in one speech, as here
  } steps[] = {
      {"tamri11", 3, "Add negative 3 to each side. c over 4 equals 10 minus 3."},  // a fraction and what goes on from it
      {"tamri12", 3, "Multiply open parenthesis 4 times 7 close parenthesis and add positive 1. 28 plus 1 equals 29."},
      {"tamri13", 1, "4 f equals 28"},  // drawn in three places along its line
      {"tamri15", 1,
       "k to the 11th n to the 8th p to the 5th over k to the 5th n squared p cubed equals k to the 6th n to the 6th "
       "p squared."},
      {"tamri15", 3,
       "open parenthesis 2 k to the 5th n squared p cubed close parenthesis open parenthesis 3 k to the 6th close "
       "parenthesis equals 6 k to the 11th n to the 8th p to the 5th."},
      {"tamri16", 3, "Now add! j squared minus 14 j plus 49."},
      {"tamri17", 2, "Matt's distance: 60 open parenthesis x plus 5 close parenthesis."},
      {"tamri17", 3, "Pennies: 0.01 c. Dimes: 0.10 open parenthesis 17 minus c close parenthesis. 1.7 minus 0.10 c."},
      {"tamri17", 4, "Integer 1 equals 44 equals x. Integer 2 equals 46 equals x plus 2."},
  };
  const auto demonstration = [](const std::string& program, int lesson) {
    HeadlessRun run;
    run.start = program;
    run.seed = 1;
    run.keys = "\"" + std::to_string(lesson) + "\" \"1\"";
    for (int k = 0; k < 12; ++k) run.keys += R"( " ")";
    run.read_aloud = true;
    std::vector<std::string> said = spoken_words(run_headless(run));
    said.erase(said.begin(), said.begin() + std::min<std::ptrdiff_t>(2, std::ssize(said)));  // the two menus
    return said;
  };
  for (const auto& step : steps) {
    const std::vector<std::string> said = demonstration(step.program, step.lesson);
    EXPECT_TRUE(std::any_of(said.begin(), said.end(),
                            [&](const std::string& words) { return words.find(step.sentence) != std::string::npos; }))
        << step.program << " lesson " << step.lesson << " says: " << ::testing::PrintToString(said);
  }
  // A sentence that begins with a relation or an operation goes on from a
  // formula said apart from it.
  for (const char* program : {"tamri11", "tamri12", "tamri13", "tamri14", "tamri15", "tamri16", "tamri17"}) {
    for (int lesson = 1; lesson <= 4; ++lesson) {
      std::set<std::string> sentences;
      for (const std::string& words : demonstration(program, lesson)) {
        course::testing::expect_no_noise(words);
        std::size_t start = 0;
        for (std::size_t end = words.find(". "); start < words.size(); end = words.find(". ", start)) {
          const std::string sentence = words.substr(start, end == std::string::npos ? std::string::npos : end - start);
          start = end == std::string::npos ? words.size() : end + 2;
          for (const char* torn : {"equals", "plus ", "minus ", "times ", "over ", "close parenthesis", "is less",
                                   "is greater"})
            EXPECT_FALSE(sentence.starts_with(torn)) << program << " lesson " << lesson << ": " << words;
          if (sentence.starts_with("Left arrow") || sentence.starts_with("Right arrow")) continue;
          EXPECT_TRUE(sentences.insert(sentence).second)
              << program << " lesson " << lesson << " says again: " << sentence;
        }
      }
    }
  }
}

// The unit test's results are said as sentences, a row a lesson under the
// table's headers, not as the table's cells in raster order.
TEST(ReadAloudCourse, TheUnitTestsResultsAreSaidAsSentences) {
  std::string keys = "\"5\"";
  for (int item = 1; item <= 20; ++item) keys += R"( "1" <Enter> <Enter> <Right>)";
  const std::vector<std::string> said = course::testing::words_on_key("tamri16", keys, 1);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0],
            "The unit test's results. Simplify Polynomials: tried 5, correct 0. Combining Polynomials: tried 5, "
            "correct 0. Multiplying Polynomials: tried 5, correct 0. Degree of a Monomial: tried 5, correct 0. "
            "Unit test, item 20.");
}

}  // namespace
