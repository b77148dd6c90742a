// The unit in Spanish as a student meets it: every lesson in every mode and
// the unit test, answered right and wrong, with every text inside its
// panel and no print past the screen's edge, and the Spanish words where
// the lessons show them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/spanish_screen_fit.h"
#include "units/inequalities/unit_tables.h"

namespace inequalities {
namespace {

using namespace course::unit_tests;
using course::testing::ShownWords;
using course::testing::OnScreen;

// An answer starts with the problem's letter: every letter, then a sign and
// a digit, fills the field whatever the letter.
TEST(SpanishScreens, EveryLessonModeAndTheUnitTestKeepTheirTextsInsideThePanels) {
  course::testing::expect_spanish_screens_fit({unit_data().lesson_panels, "\"abcdefghijklmnopqrstuvwxyz>1\" <Enter>"});
}

TEST(SpanishScreens, TheLessonsSayTheirStepsInSpanish) {
  const std::vector<ShownWords> words{
      {1, 1, {"Suma", "Ahora divide entre"}},
      {2, 1, {"Resuelve ambas desigualdades:", "El conjunto soluci\u00f3n"}},
      {3, 1, {"Resuelve ambas desigualdades:"}},
      {4, 1, {"Escribe la desigualdad.", "Reduce los t\u00e9rminos semejantes.", "\u00a1Resu\u00e9lvela!"}},
      {4, 3, {"\u00bfCu\u00e1ntas", "La respuesta correcta es"}},
  };
  EXPECT_EQ(words_not_shown(words, OnScreen::some, {}, course::testing::Answers::wrong), "");
  // The unit test's items say their steps in Spanish too, answered right and wrong.
  for (const auto answers : {course::testing::Answers::right, course::testing::Answers::wrong}) {
    const course::testing::SpanishUnitRun unit_test(this_unit_run(), concat({{"5"}, rights(19)}), 1, answers, "", 1);
    EXPECT_TRUE(unit_test.shown("Escribe la respuesta final.")) << course::testing::answers_name(answers);
  }
}

// The trace names the problem in English whatever the screen's language.
TEST(SpanishScreens, TheTraceKeepsTheEnglishStory) {
  const course::testing::SpanishUnitRun run(this_unit_run(), {"4", "1"}, 1, course::testing::Answers::right, "");
  const auto problems = course::testing::events_of(run.platform->trace_lines(), "problem");
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(trace_field(problems.front(), "story_text").find(" a week plus $"), std::string::npos);
  EXPECT_TRUE(trace_field(problems.front(), "unit_word") == "cameras" ||
              trace_field(problems.front(), "unit_word") == "miles");
}

}  // namespace
}  // namespace inequalities
