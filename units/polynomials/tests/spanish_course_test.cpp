// The Polynomials unit in Spanish through the real program: every lesson in
// every mode and the unit test fit their panels, and the screens say the
// unit's words in Spanish.
#include <gtest/gtest.h>

#include <string>

#include "testing/spanish_runs.h"
#include "units/polynomials/unit_tables.h"

namespace polynomials {
namespace {

using namespace course::testing;

const SpanishUnit unit{3, {upper_panel, lower_panel}};

TEST(PolynomialsInSpanish, EveryLessonInEveryModeFitsItsPanels) {
  for (std::uint32_t seed = 1; seed <= 3; ++seed) EXPECT_EQ(spanish_lesson_faults(unit, seed), "") << "seed " << seed;
}

TEST(PolynomialsInSpanish, TheUnitTestRunsThroughItsTwentyItemsWithinTheScreen) {
  EXPECT_EQ(spanish_unit_test_faults(unit), "");
}

TEST(PolynomialsInSpanish, TheScreensSayTheLessonsInSpanish) {
  const SpanishScreen screens[] = {
      {1, 1, {"Simplifica:", "Usa el orden descendente de los", "Reduce los términos semejantes."}},
      {2, 1, {"Escribe el problema en columna.", "Reduce los términos semejantes."}},
      {3, 1, {"Multiplica:", "Calcula (", "¡Ahora suma!"}},
      {4, 1, {"Halla el grado de este monomio.", "El grado de un monomio es la suma", "El grado de este monomio es"}},
      // The typed degree stands after the longer instruction, not on it.
      {4, 3, {"Escribe la respuesta final.", "El grado de este monomio es"}},
  };
  for (const SpanishScreen& screen : screens)
    EXPECT_EQ(words_not_shown(unit, screen), "") << "lesson " << screen.lesson << " mode " << screen.mode;
}

}  // namespace
}  // namespace polynomials
