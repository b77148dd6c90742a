// The Polynomials unit in Spanish through the real program: every lesson in
// every mode and the unit test fit their panels, and the screens say the
// unit's words in Spanish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/spanish_screen_fit.h"
#include "units/polynomials/unit_tables.h"

namespace polynomials {
namespace {

using namespace course::testing;

SpanishUnit spanish_unit() { return {unit_data().lesson_panels}; }

TEST(PolynomialsInSpanish, EveryLessonModeAndTheUnitTestFitTheirPanels) {
  expect_spanish_screens_fit(spanish_unit());
}

TEST(PolynomialsInSpanish, TheScreensSayTheLessonsInSpanish) {
  const std::vector<ShownWords> screens{
      {1, 1, {"Simplifica:", "Usa el orden descendente de los", "Reduce los términos semejantes."}},
      {2, 1, {"Escribe el problema en columna.", "Reduce los términos semejantes."}},
      {3, 1, {"Multiplica:", "Calcula (", "¡Ahora suma!"}},
      {4, 1, {"Halla el grado de este monomio.", "El grado de un monomio es la suma", "El grado de este monomio es"}},
      // The typed degree stands after the longer instruction, not on it.
      {4, 3, {"Escribe la respuesta final.", "El grado de este monomio es"}},
  };
  EXPECT_EQ(words_not_shown(screens, OnScreen::last, spanish_unit()), "");
}

}  // namespace
}  // namespace polynomials
