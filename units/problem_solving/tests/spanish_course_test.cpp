// The Problem Solving unit in Spanish through the real program: every
// lesson in every mode and the unit test fit their panels, and the word
// problems and the work on them are in Spanish.
#include <gtest/gtest.h>

#include <string>

#include "testing/spanish_runs.h"
#include "units/problem_solving/unit_tables.h"

namespace problem_solving {
namespace {

using namespace course::testing;

const SpanishUnit unit{4, {upper_panel, lower_panel}};

TEST(ProblemSolvingInSpanish, EveryLessonInEveryModeFitsItsPanels) {
  // Several seeds: the names, coins and numbers change the lengths.
  for (std::uint32_t seed = 1; seed <= 6; ++seed) EXPECT_EQ(spanish_lesson_faults(unit, seed), "") << "seed " << seed;
}

TEST(ProblemSolvingInSpanish, TheUnitTestRunsThroughItsTwentyItemsWithinTheScreen) {
  const HeadlessResult result = run_in_spanish(spanish_lesson_keys(unit, 5, 0, 20));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.events("problem").size(), 20u);
  EXPECT_EQ(result.overflowed_prints, 0);
}

TEST(ProblemSolvingInSpanish, TheScreensSayTheLessonsInSpanish) {
  struct Case {
    int lesson, mode;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {1, 1, {"La edad de", "Halla sus edades.", "Edad de", "tiene", "Suma de edades ="}},
      {2, 1, {"condujo su auto a", "¿Cuánto", "d = v x t", "Distancia de", "Resuelve la ecuación:", "horas"}},
      {2, 3, {"Tardó 1 horas.", "La respuesta correcta es"}},
      {3, 1, {"monedas de", "en total. ¿Cuántas hay de", "Monedas de"}},
      {4, 1, {"Halla", "enteros", "Entero 1 =", "Resuelve la ecuación:   x ="}},
      {4, 3, {"Escribe solo la respuesta final.", "Mira la respuesta correcta:"}},
  };
  for (const Case& c : cases) {
    const std::string screen = run_in_spanish(spanish_lesson_keys(unit, c.lesson, c.mode)).screen();
    for (const std::string& words : c.words)
      EXPECT_NE(screen.find(words), std::string::npos) << "lesson " << c.lesson << " mode " << c.mode << ": " << words
                                                       << "\n" << screen;
  }
}

}  // namespace
}  // namespace problem_solving
