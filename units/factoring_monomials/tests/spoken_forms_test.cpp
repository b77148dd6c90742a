// Reading this unit's problems aloud: its table of spoken forms for every
// lesson's problem shapes, and the read-aloud key pressed on a Practice
// problem of each lesson of the real program.
#include <gtest/gtest.h>

#include "testing/spoken_checks.h"
#include "testing/unit_test_names.h"
#include "units/factoring_monomials/spoken_forms.h"

namespace factoring_monomials {
namespace {

using namespace course::unit_tests;

// Each entry pairs a lesson's fields with the sentence expected from them. Digits before a letter
// are the coefficient and digits after it the exponent, so "28n7p9q6" is 28 n to the 7th and so
// on; 2 and 3 become "squared" and "cubed", and the 10 after the parenthesis belongs to the whole
// group. Lesson 1 needs two entries because problem_kind picks the shape: kind 2 reads
// product_text first, as the dividend. The "." closes an exponent before the next term's sign.
TEST(FactoringMonomialsSpokenForms, EveryLessonsProblemShapesGiveTheirWords) {
  course::testing::expect_spoken_forms(spoken_forms(), {
    {"product", 1, 3,
     {number_field("problem_kind", 1), text_field("factor_1_text", "n2p6q2"), text_field("factor_2_text", "n5p3q4")},
     "n squared p to the 6th q squared times n to the 5th p cubed q to the 4th."},
    {"quotient", 1, 3,
     {number_field("problem_kind", 2), text_field("factor_2_text", "n5p3q4"), text_field("product_text", "n7p9q6")},
     "n to the 7th p to the 9th q to the 6th divided by n to the 5th p cubed q to the 4th."},
    {"power", 2, 3, {text_field("power_problem", "(n2p6q2)10")},
     "open parenthesis n squared p to the 6th q squared close parenthesis to the 10th."},
    {"missing factor", 3, 3, {text_field("known_factor_text", "7n5p3q4"), text_field("full_product_text", "28n7p9q6")},
     "Find the missing factor: 7 n to the 5th p cubed q to the 4th times the missing factor equals 28 n to the 7th p to "
     "the 9th q to the 6th."},
    {"greatest common factor", 4, 3, {text_field("gcf_polynomial", "3n6.-3n5.+15n4")},
     "Find the Greatest Common Factor of 3 n to the 6th minus 3 n to the 5th plus 15 n to the 4th."},
  });
}

// The problems expected here are the same ones the table test spells out, with lesson 1
// represented by its quotient. The words also cover the heading before the problem and the
// instructions after it; for lessons 1 to 3 the expected text stops partway through those
// instructions, while lesson 4 runs on to the answer prompt.
TEST(FactoringMonomialsSpokenForms, TheKeyOnAPracticeProblemSaysTheProblem) {
  course::testing::expect_practice_words("tamri15", {
    {1, "Divide: n to the 7th p to the 9th q to the 6th divided by n to the 5th p cubed q to the 4th. Alphabetize"},
    {2, "Simplify: open parenthesis n squared p to the 6th q squared close parenthesis to the 10th. Alphabetize"},
    {3, "Find the missing factor: 7 n to the 5th p cubed q to the 4th times the missing factor equals 28 n to the 7th p to the 9th q to the 6th. Alphabetize the variables. Use pencil"},
    {4, "Find the Greatest Common Factor of 3 n to the 6th minus 3 n to the 5th plus 15 n to the 4th. The Greatest Common Factor is: type the answer."},
  });
}

// The fields repeat the English table test exactly, so the two differ only in the language
// argument and the sentences. Exponents from 4 up take feminine ordinals ("a la sexta"), while 2
// and 3 become "al cuadrado" and "al cubo".
TEST(FactoringMonomialsSpokenForms, InSpanishEveryLessonsProblemShapesGiveTheirWords) {
  course::testing::expect_spoken_forms(spoken_forms(), {
    {"product", 1, 3,
     {number_field("problem_kind", 1), text_field("factor_1_text", "n2p6q2"), text_field("factor_2_text", "n5p3q4")},
     "n al cuadrado p a la sexta q al cuadrado por n a la quinta p al cubo q a la cuarta."},
    {"quotient", 1, 3,
     {number_field("problem_kind", 2), text_field("factor_2_text", "n5p3q4"), text_field("product_text", "n7p9q6")},
     "n a la séptima p a la novena q a la sexta entre n a la quinta p al cubo q a la cuarta."},
    {"power", 2, 3, {text_field("power_problem", "(n2p6q2)10")},
     "abre paréntesis n al cuadrado p a la sexta q al cuadrado cierra paréntesis a la décima."},
    {"missing factor", 3, 3, {text_field("known_factor_text", "7n5p3q4"), text_field("full_product_text", "28n7p9q6")},
     "Halla el factor que falta: 7 n a la quinta p al cubo q a la cuarta por el factor que falta es igual a 28 n a "
     "la séptima p a la novena q a la sexta."},
    {"greatest common factor", 4, 3, {text_field("gcf_polynomial", "3n6.-3n5.+15n4")},
     "Halla el máximo común divisor de 3 n a la sexta menos 3 n a la quinta más 15 n a la cuarta."},
  }, course::Language::spanish);
}

// Uses the same "tamri15" argument as the English key test and expects the same four problems. The
// sentences match those of the Spanish table test, without lesson 1's and 2's headings or the
// closing instructions, so a change of Spanish wording has to be made in both places.
TEST(FactoringMonomialsSpokenForms, InSpanishTheKeyOnAPracticeProblemSaysTheSpanishProblem) {
  course::testing::expect_spanish_practice_words("tamri15", {
    {1, "n a la séptima p a la novena q a la sexta entre n a la quinta p al cubo q a la cuarta."},
    {2, "abre paréntesis n al cuadrado p a la sexta q al cuadrado cierra paréntesis a la décima."},
    {3, "Halla el factor que falta: 7 n a la quinta p al cubo q a la cuarta por el factor que falta es igual a 28 n "
        "a la séptima p a la novena q a la sexta."},
    {4, "Halla el máximo común divisor de 3 n a la sexta menos 3 n a la quinta más 15 n a la cuarta."},
  });
}

}  // namespace
}  // namespace factoring_monomials
