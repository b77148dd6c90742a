// The Problem Solving unit in Spanish through the real program: every
// lesson in every mode and the unit test fit their panels, and the word
// problems and the work on them are in Spanish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/spanish_screen_fit.h"
#include "units/problem_solving/unit_tables.h"

namespace problem_solving {
namespace {

using namespace course::testing;

// Several seeds: the names, coins and numbers change the lengths.
SpanishUnit spanish_unit() { return {unit_data().lesson_panels, "\"1\" <Enter>", {1, 2, 3, 4, 5, 6}}; }

TEST(ProblemSolvingInSpanish, EveryLessonModeAndTheUnitTestFitTheirPanels) {
  expect_spanish_screens_fit(spanish_unit());
}

TEST(ProblemSolvingInSpanish, TheScreensSayTheLessonsInSpanish) {
  const std::vector<ShownWords> screens{
      {1, 1, {"La edad de", "Halla sus edades.", "Edad de", "tiene", "Suma de edades ="}},
      {2, 1, {"condujo su auto a", "¿Cuánto", "d = v x t", "Distancia de", "Resuelve la ecuación:", "horas"}},
      {2, 3, {"Tardó 1 horas.", "La respuesta correcta es"}},
      {3, 1, {"monedas de", "en total. ¿Cuántas hay de", "Monedas de"}},
      {4, 1, {"Halla", "enteros", "Entero 1 =", "Resuelve la ecuación:   x ="}},
      {4, 3, {"Escribe solo la respuesta final.", "Mira la respuesta correcta:"}},
  };
  EXPECT_EQ(words_not_shown(screens, OnScreen::last, spanish_unit()), "");
}

}  // namespace
}  // namespace problem_solving
