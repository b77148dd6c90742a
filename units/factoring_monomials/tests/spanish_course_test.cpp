// The Factoring Monomials unit in Spanish through the real program: every
// lesson in every mode and the unit test fit their panels, and the screens
// say the unit's words in Spanish, formulas clear of a longer heading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/spanish_screen_fit.h"
#include "units/factoring_monomials/unit_tables.h"

namespace factoring_monomials {
namespace {

using namespace course::testing;

// Answers in lessons 1 and 2 start with a letter: every letter, then a
// digit, fills the field whatever the problem's letters.
SpanishUnit spanish_unit() { return {unit_data().lesson_panels, "\"abcdefghijklmnopqrstuvwxyz1\" <Enter>"}; }

TEST(FactoringMonomialsInSpanish, EveryLessonModeAndTheUnitTestFitTheirPanels) {
  expect_spanish_screens_fit(spanish_unit());
}

TEST(FactoringMonomialsInSpanish, TheScreensSayTheLessonsInSpanish) {
  const std::vector<ShownWords> screens{
      {2, 1, {"Simplifica: ", "La respuesta es: ", "Potencia de una potencia:"}},
      {2, 3, {"La respuesta es: ", "multiplica los exponentes."}},
      {3, 1, {"Halla el factor que falta.", "Para dividir potencias de igual"}},
      {4, 1, {"El máximo común divisor", "(MCD) es", "Halla el MCD de los coeficientes.",
              "Halla la mayor potencia de"}},
  };
  EXPECT_EQ(words_not_shown(screens, OnScreen::last, spanish_unit()), "");
}

}  // namespace
}  // namespace factoring_monomials
