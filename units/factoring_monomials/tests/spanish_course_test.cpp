// The Factoring Monomials unit in Spanish through the real program: every
// lesson in every mode and the unit test fit their panels, and the screens
// say the unit's words in Spanish, formulas clear of a longer heading.
#include <gtest/gtest.h>

#include <string>

#include "testing/spanish_runs.h"
#include "units/factoring_monomials/unit_tables.h"

namespace factoring_monomials {
namespace {

using namespace course::testing;

// Answers in lessons 1 and 2 start with a letter: every letter, then a
// digit, fills the field whatever the problem's letters.
const SpanishUnit unit{2, {upper_panel, lower_panel}, "\"abcdefghijklmnopqrstuvwxyz1\" <Enter>"};

TEST(FactoringMonomialsInSpanish, EveryLessonInEveryModeFitsItsPanels) {
  for (std::uint32_t seed = 1; seed <= 3; ++seed) EXPECT_EQ(spanish_lesson_faults(unit, seed), "") << "seed " << seed;
}

TEST(FactoringMonomialsInSpanish, TheUnitTestRunsThroughItsTwentyItemsWithinTheScreen) {
  EXPECT_EQ(spanish_unit_test_faults(unit), "");
}

TEST(FactoringMonomialsInSpanish, TheScreensSayTheLessonsInSpanish) {
  const SpanishScreen screens[] = {
      {2, 1, {"Simplifica: ", "La respuesta es: ", "Potencia de una potencia:"}},
      {2, 3, {"La respuesta es: ", "multiplica los exponentes."}},
      {3, 1, {"Halla el factor que falta.", "Para dividir potencias de igual"}},
      {4, 1, {"El máximo común divisor", "(MCD) es", "Halla el MCD de los coeficientes.",
              "Halla la mayor potencia de"}},
  };
  for (const SpanishScreen& screen : screens)
    EXPECT_EQ(words_not_shown(unit, screen), "") << "lesson " << screen.lesson << " mode " << screen.mode;
}

}  // namespace
}  // namespace factoring_monomials
