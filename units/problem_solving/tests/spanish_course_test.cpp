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
  EXPECT_EQ(spanish_unit_test_faults(unit), "");
}

TEST(ProblemSolvingInSpanish, TheScreensSayTheLessonsInSpanish) {
  const SpanishScreen screens[] = {
      {1, 1, {"La edad de", "Halla sus edades.", "Edad de", "tiene", "Suma de edades ="}},
      {2, 1, {"condujo su auto a", "¿Cuánto", "d = v x t", "Distancia de", "Resuelve la ecuación:", "horas"}},
      {2, 3, {"Tardó 1 horas.", "La respuesta correcta es"}},
      {3, 1, {"monedas de", "en total. ¿Cuántas hay de", "Monedas de"}},
      {4, 1, {"Halla", "enteros", "Entero 1 =", "Resuelve la ecuación:   x ="}},
      {4, 3, {"Escribe solo la respuesta final.", "Mira la respuesta correcta:"}},
  };
  for (const SpanishScreen& screen : screens)
    EXPECT_EQ(words_not_shown(unit, screen), "") << "lesson " << screen.lesson << " mode " << screen.mode;
}

}  // namespace
}  // namespace problem_solving
