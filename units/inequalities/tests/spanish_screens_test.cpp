// The unit in Spanish as a student meets it: every lesson in every mode and
// the unit test, answered right and wrong, with every text inside its
// panel and no print past the screen's edge, and the Spanish words where
// the lessons show them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/spanish_unit_run.h"
#include "units/inequalities/unit_tables.h"

namespace inequalities {
namespace {

using namespace course::unit_tests;
using course::testing::SpanishRun;

const std::vector<shell::Panel> panels{upper_panel, lower_panel};

TEST(SpanishScreens, EveryLessonAndModeKeepsItsTextsInsideThePanels) {
  course::testing::expect_every_lesson_inside_panels([](int) { return panels; });
}

TEST(SpanishScreens, TheUnitTestKeepsItsTextsInsideThePanels) {
  for (std::uint32_t seed : {1u, 2u}) {
    // The items at their answers: the results screen after them is the shell's.
    SpanishRun run(unit_test_run(), seed, seed == 1);
    run.screens.resize(run.answer_screens);
    course::testing::expect_text_inside_panels(run, panels, "the unit test, seed " + std::to_string(seed));
    EXPECT_TRUE(run.shown("Escribe la respuesta final.")) << "seed " << seed;
  }
}

TEST(SpanishScreens, TheLessonsSayTheirStepsInSpanish) {
  course::testing::expect_words_shown({
      {1, 1, "Suma"},
      {1, 1, "Ahora divide entre"},
      {2, 1, "Resuelve ambas desigualdades:"},
      {2, 1, "El conjunto soluci\u00f3n"},
      {3, 1, "Resuelve ambas desigualdades:"},
      {4, 1, "Escribe la desigualdad."},
      {4, 1, "Reduce los t\u00e9rminos semejantes."},
      {4, 1, "\u00a1Resu\u00e9lvela!"},
      {4, 3, "\u00bfCu\u00e1ntas"},
      {4, 3, "La respuesta correcta es"},
  });
}

// The trace names the problem in English whatever the screen's language.
TEST(SpanishScreens, TheTraceKeepsTheEnglishStory) {
  const SpanishRun run({"4", "1"}, 1, true);
  const auto problems = run.program.driven.events("problem");
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(trace_field(problems.front(), "story_text").find(" a week plus $"), std::string::npos);
  EXPECT_TRUE(trace_field(problems.front(), "unit_word") == "cameras" ||
              trace_field(problems.front(), "unit_word") == "miles");
}

}  // namespace
}  // namespace inequalities
