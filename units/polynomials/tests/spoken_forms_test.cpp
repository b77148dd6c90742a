// Reading this unit's problems aloud: its table of spoken forms for every
// lesson's problem shapes, and the read-aloud key pressed on a Practice
// problem of each lesson of the real program.
#include <gtest/gtest.h>

#include "testing/spoken_checks.h"
#include "testing/unit_test_names.h"
#include "units/polynomials/spoken_forms.h"

namespace polynomials {
namespace {

using namespace course::unit_tests;

// The samples cover the reading rules. A digit after a letter is its exponent, so n3 gives "n
// cubed" and p5 "p to the 5th", while a digit before a letter is read as a plain number. Fillers
// are silent: .3n2 and 14n differ in width but not in how they are read. Lessons 1 to 3 speak the
// bare problem with a full stop; lesson 4 fills monomial_text into a sentence.
TEST(PolynomialsSpokenForms, EveryLessonsProblemShapesGiveTheirWords) {
  course::testing::expect_spoken_forms(spoken_forms(), {
    {"simplifying", 1, 3, {text_field("problem_text", "n3+7n3+n+n+5n2+4n2")},
     "n cubed plus 7 n cubed plus n plus n plus 5 n squared plus 4 n squared."},
    {"subtracting in columns", 2, 3, {text_field("problem_text", "(.3n2+14n+.6)-(.6n2+.6n+.3)")},
     "open parenthesis 3 n squared plus 14 n plus 6 close parenthesis minus open parenthesis 6 n squared plus 6 n "
     "plus 3 close parenthesis."},
    {"multiplying binomials", 3, 3, {text_field("problem_text", "(n-.2)*(n+.7)")},
     "open parenthesis n minus 2 close parenthesis times open parenthesis n plus 7 close parenthesis."},
    {"degree", 4, 3, {text_field("monomial_text", "4np5q6")}, "Find the degree of this monomial: 4 n p to the 5th q to the 6th."},
  });
}

// The expected words contain drawn numbers, so they hold only while the practice run yields these
// same problems. The rows are excerpts: lesson 2 breaks off inside the first polynomial, and
// others run on into the screen's instruction.
TEST(PolynomialsSpokenForms, TheKeyOnAPracticeProblemSaysTheProblem) {
  course::testing::expect_practice_words("tamri16", {
    {1, "Simplify: n cubed plus 7 n cubed plus n plus n plus 5 n squared plus 4 n squared. Use descending"},
    {2, "Subtract: open parenthesis 3 n squared"},
    {3, "Multiply: open parenthesis n minus 2 close parenthesis times open parenthesis n plus 7 close parenthesis. Use descending"},
    {4, "Find the degree of this monomial: 4 n p to the 5th q to the 6th. The degree of a monomial is"},
  });
}

// The field texts are the same as in the English table; only the language argument and the
// expected words change. Lesson 4 also checks that its sentence is translated, since the other
// forms hold nothing but a placeholder.
TEST(PolynomialsSpokenForms, InSpanishEveryLessonsProblemShapesGiveTheirWords) {
  course::testing::expect_spoken_forms(spoken_forms(), {
    {"simplifying", 1, 3, {text_field("problem_text", "n3+7n3+n+n+5n2+4n2")},
     "n al cubo más 7 n al cubo más n más n más 5 n al cuadrado más 4 n al cuadrado."},
    {"subtracting in columns", 2, 3, {text_field("problem_text", "(.3n2+14n+.6)-(.6n2+.6n+.3)")},
     "abre paréntesis 3 n al cuadrado más 14 n más 6 cierra paréntesis menos abre paréntesis 6 n al cuadrado más "
     "6 n más 3 cierra paréntesis."},
    {"multiplying binomials", 3, 3, {text_field("problem_text", "(n-.2)*(n+.7)")},
     "abre paréntesis n menos 2 cierra paréntesis por abre paréntesis n más 7 cierra paréntesis."},
    {"degree", 4, 3, {text_field("monomial_text", "4np5q6")},
     "Halla el grado de este monomio: 4 n p a la quinta q a la sexta."},
  }, course::Language::spanish);
}

// These rows begin at the formula or, for lesson 4, at its sentence, and leave out headings such
// as "Simplify:" that the English rows include.
TEST(PolynomialsSpokenForms, InSpanishTheKeyOnAPracticeProblemSaysTheSpanishProblem) {
  course::testing::expect_spanish_practice_words("tamri16", {
    {1, "n al cubo más 7 n al cubo más n más n más 5 n al cuadrado más 4 n al cuadrado."},
    {2, "abre paréntesis 3 n al cuadrado"},
    {3, "abre paréntesis n menos 2 cierra paréntesis por abre paréntesis n más 7 cierra paréntesis."},
    {4, "Halla el grado de este monomio: 4 n p a la quinta q a la sexta."},
  });
}

}  // namespace
}  // namespace polynomials
