// The unit in Spanish as a student meets it: every lesson in every mode and
// the unit test, answered right and wrong, with every text inside its
// lesson's panels and no print past the screen's edge, and the Spanish
// words where the lessons show them.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "testing/spanish_screen_fit.h"
#include "units/linear_equations/problems.h"
#include "units/linear_equations/unit_tables.h"

namespace linear_equations {
namespace {

using namespace course::unit_tests;
using course::testing::ShownWords;
using course::testing::OnScreen;

// A unit test item is checked against its own lesson's panels (a graph
// against lesson 3's left and right ones).
TEST(SpanishScreens, EveryLessonModeAndTheUnitTestKeepTheirTextsInsideThePanels) {
  course::testing::expect_spanish_screens_fit({unit_data().lesson_panels});
}

TEST(SpanishScreens, TheUnitTestShowsItsGraphsInSpanish) {
  const course::testing::SpanishUnitRun run(this_unit_run(), concat({{"5"}, rights(19)}), 1,
                                            course::testing::Answers::right, "", 1);
  EXPECT_TRUE(run.shown("Grafica:"));
}

TEST(SpanishScreens, TheLessonsSayTheirStepsInSpanish) {
  const std::vector<ShownWords> words{
      {1, 1, {"Resuelve:", "de cada lado.", "Para restar, cambia el signo", "Divide entre"}},
      {2, 1, {"Simplifica y resuelve:", "Multiplica cada", "Reduce los t\u00e9rminos semejantes."}},
      {3, 1, {"Halla dos puntos."}},
      {3, 2, {"Anota las"}},
      {3, 3, {"en la recta."}},
      {4, 1, {"Escribe una ecuaci\u00f3n.", "\u00a1Ahora resu\u00e9lvela!"}},
      {1, 3, {"La respuesta correcta es:"}},
  };
  EXPECT_EQ(words_not_shown(words, OnScreen::some, {}, course::testing::Answers::wrong), "");
}

// The sentence of a word problem is the Spanish message with the problem's
// own numbers; the trace keeps the English one.
TEST(SpanishScreens, TheWordProblemSaysItsNumbersInSpanish) {
  const std::array<std::string, 16> letters{"", "a", "b", "c", "d", "f", "g", "h", "k", "m", "n", "p", "q", "r", "s", "t"};
  const WordProblem p = make_word_problem(6, 12, -5, 8, LetterTable(letters));
  EXPECT_EQ(p.sentence, "The product of 12 and k is -60.");
  EXPECT_EQ(word_sentence(course::Language::spanish, p), "El producto de 12 y k es -60.");
  const WordProblem q = make_word_problem(2, 2, 6, 5, LetterTable(letters));
  EXPECT_EQ(word_sentence(course::Language::spanish, q), "2 menos f es -4.");
}

}  // namespace
}  // namespace linear_equations
