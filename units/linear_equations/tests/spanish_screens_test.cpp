// The unit in Spanish as a student meets it: every lesson in every mode and
// the unit test, answered right and wrong, with every text inside its
// lesson's panels and no print past the screen's edge, and the Spanish
// words where the lessons show them.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "testing/spanish_unit_run.h"
#include "units/linear_equations/problems.h"
#include "units/linear_equations/unit_tables.h"

namespace linear_equations {
namespace {

using namespace course::unit_tests;
using course::testing::expect_text_inside_panels;
using course::testing::SpanishRun;

TEST(SpanishScreens, EveryLessonAndModeKeepsItsTextsInsideThePanels) {
  const shell::Unit unit = unit_data();
  course::testing::expect_every_lesson_inside_panels(
      [&unit](int lesson) { return unit.lesson_panels[static_cast<std::size_t>(lesson)]; });
}

TEST(SpanishScreens, TheUnitTestKeepsItsTextsInsideThePanels) {
  // Every lesson's panels at once: an item's screen has its own lesson's.
  const shell::Unit unit = unit_data();
  std::vector<shell::Panel> panels;
  for (int lesson : {1, 2, 4}) {
    const auto& own = unit.lesson_panels[static_cast<std::size_t>(lesson)];
    panels.insert(panels.end(), own.begin(), own.end());
  }
  for (std::uint32_t seed : {1u, 2u}) {
    // The items at their answers: the results screen after them is the shell's.
    SpanishRun run(unit_test_run(), seed, seed == 1);
    run.screens.resize(run.answer_screens);
    std::vector<std::vector<std::string>> graphing, others;
    for (auto& screen : run.screens)
      (screen[5].find("Grafica:") != std::string::npos ? graphing : others).push_back(screen);
    run.screens = others;
    expect_text_inside_panels(run, panels, "the unit test, seed " + std::to_string(seed));
    run.screens = graphing;
    expect_text_inside_panels(run, unit.lesson_panels[3], "the unit test's graphs, seed " + std::to_string(seed));
    EXPECT_TRUE(run.shown("Grafica:") || seed != 1);
  }
}

TEST(SpanishScreens, TheLessonsSayTheirStepsInSpanish) {
  course::testing::expect_words_shown({
      {1, 1, "Resuelve:"},
      {1, 1, "de cada lado."},
      {1, 1, "Para restar, cambia el signo"},
      {1, 1, "Divide entre"},
      {2, 1, "Simplifica y resuelve:"},
      {2, 1, "Multiplica cada"},
      {2, 1, "Reduce los t\u00e9rminos semejantes."},
      {3, 1, "Halla dos puntos."},
      {3, 2, "Anota las"},
      {3, 3, "en la recta."},
      {4, 1, "Escribe una ecuaci\u00f3n."},
      {4, 1, "\u00a1Ahora resu\u00e9lvela!"},
      {1, 3, "La respuesta correcta es:"},
  });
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
