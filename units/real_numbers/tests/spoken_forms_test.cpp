// Reading this unit's problems aloud: its table of spoken forms for every
// lesson's problem shapes, and the read-aloud key pressed on a Practice
// problem of each lesson of the real program.
#include <gtest/gtest.h>

#include "testing/spoken_checks.h"
#include "testing/unit_test_names.h"
#include "units/real_numbers/spoken_forms.h"

namespace real_numbers {
namespace {

using namespace course::unit_tests;

// Each row supplies the fields that its form inserts or tests, and the lesson and op pick the
// form. The quotient shows why division has words of its own: its problem text puts the divisor
// first, "-8)-72", while the words take c before a and say 72 first. The product relies on the
// spaced x being read as "times". A fraction's right part is appended as it stands, so "=7" and
// "+9=17" share one form.
TEST(RealNumbersSpokenForms, EveryLessonsProblemShapesGiveTheirWords) {
  course::testing::expect_spoken_forms(spoken_forms(), {
    {"sum", 1, 3, {text_field("a_text", "-5"), text_field("b_text", "+7"), number_field("op", 1)},
     "negative 5 plus positive 7 equals"},
    {"difference", 1, 3, {text_field("a_text", "-8"), text_field("b_text", "+5"), number_field("op", 2)},
     "negative 8 minus positive 5 equals"},
    {"product", 2, 3, {number_field("op", 1), text_field("problem_text", "-5 x +7 = ")},
     "negative 5 times positive 7 equals"},
    {"quotient in the long division sign", 2, 3,
     {number_field("a", -8), number_field("c", -72), number_field("op", 2), text_field("problem_text", "-8)-72 = ")},
     "negative 72 divided by negative 8 equals"},
    {"fraction equation", 3, 3,
     {text_field("numerator", "f"), text_field("denominator", "-5"), text_field("right_part", "=7")},
     "f over negative 5 equals 7."},
    {"fraction equation with a term", 3, 2,
     {text_field("numerator", "d"), text_field("denominator", "-2"), text_field("right_part", "+9=17")},
     "d over negative 2 plus 9 equals 17."},
    {"absolute value of a sum", 4, 3, {text_field("a_text", "-5"), text_field("b_text", "+7"), number_field("op", 1)},
     "the absolute value of negative 5 plus positive 7, equals"},
    {"absolute value of a difference", 4, 1,
     {text_field("a_text", "+3"), text_field("b_text", "-9"), number_field("op", 2)},
     "the absolute value of positive 3 minus negative 9, equals"},
  });
}

// The expected words include the labels, number line and prompts around the problem, so a changed
// screen text such as "Plot the first point:" has to be changed here too.
TEST(RealNumbersSpokenForms, TheKeyOnAPracticeProblemSaysTheProblem) {
  course::testing::expect_practice_words("tamri11", {
    {1, "negative 5 plus positive 7 equals. A number line from negative 10 to 10. Plot the first point: Enter the answer: Type the answer."},
    {2, "Multiply: negative 5 times positive 7 equals. Type the answer."},
    {3, "Simplify and solve: f over negative 5 equals 7. Your answer: type the answer."},
    {4, "the absolute value of negative 5 plus positive 7, equals. A number line from negative 10 to 10. Type the answer."},
  });
}

// The same table serves both languages. Only the long division has a translatable sentence, said
// with "entre"; the other forms are formulas in backquotes, whose signs and operators have to be
// read in Spanish.
TEST(RealNumbersSpokenForms, InSpanishEveryLessonsProblemShapesGiveTheirWords) {
  course::testing::expect_spoken_forms(spoken_forms(), {
    {"sum", 1, 3, {text_field("a_text", "-5"), text_field("b_text", "+7"), number_field("op", 1)},
     "negativo 5 más positivo 7 es igual a"},
    {"difference", 1, 3, {text_field("a_text", "-8"), text_field("b_text", "+5"), number_field("op", 2)},
     "negativo 8 menos positivo 5 es igual a"},
    {"product", 2, 3, {number_field("op", 1), text_field("problem_text", "-5 x +7 = ")},
     "negativo 5 por positivo 7 es igual a"},
    {"quotient in the long division sign", 2, 3,
     {number_field("a", -8), number_field("c", -72), number_field("op", 2), text_field("problem_text", "-8)-72 = ")},
     "negativo 72 entre negativo 8 es igual a"},
    {"fraction equation with a term", 3, 2,
     {text_field("numerator", "d"), text_field("denominator", "-2"), text_field("right_part", "+9=17")},
     "d sobre negativo 2 más 9 es igual a 17."},
    {"absolute value of a difference", 4, 1,
     {text_field("a_text", "+3"), text_field("b_text", "-9"), number_field("op", 2)},
     "el valor absoluto de positivo 3 menos negativo 9, es igual a"},
  }, course::Language::spanish);
}

// These rows hold just the problem sentence with its closing full stop, where the English rows
// also list labels and prompts. The problems are the same as in the English test: -5 and +7 in
// lessons 1, 2 and 4, and f/-5 = 7 in lesson 3.
TEST(RealNumbersSpokenForms, InSpanishTheKeyOnAPracticeProblemSaysTheSpanishProblem) {
  course::testing::expect_spanish_practice_words("tamri11", {
    {1, "negativo 5 más positivo 7 es igual a."},
    {2, "negativo 5 por positivo 7 es igual a."},
    {3, "f sobre negativo 5 es igual a 7."},
    {4, "el valor absoluto de negativo 5 más positivo 7, es igual a."},
  });
}

}  // namespace
}  // namespace real_numbers
