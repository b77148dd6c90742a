// Reading this unit's problems aloud: its table of spoken forms for every
// lesson's problem shapes, and the read-aloud key pressed on a Practice
// problem of each lesson of the real program.
#include <gtest/gtest.h>

#include "testing/spoken_checks.h"
#include "testing/unit_test_names.h"
#include "units/variables/spoken_forms.h"

namespace variables {
namespace {

using namespace course::unit_tests;

// A minus at the start of a formula or just inside a parenthesis is read "negative", and one
// between terms "minus": 6(-4-9c) gives "negative 4 minus 9 c".
TEST(VariablesSpokenForms, EveryLessonsProblemShapesGiveTheirWords) {
  // The lesson 3 row needs two fields, since its form places -2q-2 and q=8 in one sentence. Lesson
  // 4 expects no words although its sentence field is filled, because its form is empty.
  course::testing::expect_spoken_forms(spoken_forms(), {
    {"like terms", 1, 3, {text_field("problem_text", "-2n-7k+8j+5k+n-7j")},
     "negative 2 n minus 7 k plus 8 j plus 5 k plus n minus 7 j."},
    {"distributing", 2, 3, {text_field("problem_text", "10c+6(-4-9c)")},
     "10 c plus 6 open parenthesis negative 4 minus 9 c close parenthesis."},
    {"evaluating", 3, 3, {text_field("expression_text", "-2q-2"), text_field("substitution_text", "q=8")},
     "Evaluate negative 2 q minus 2, when q equals 8."},
    {"a phrase, said by the screen", 4, 3, {text_field("sentence", "The sum of 3 and f")}, ""},
  });
}

// The rows expect particular numbers, so they hold only while the program draws these same
// problems. A change in how a generator uses its random numbers changes these words too.
TEST(VariablesSpokenForms, TheKeyOnAPracticeProblemSaysTheProblem) {
  // The instructions around each formula come from the screen, as the form for lessons 1 and 2
  // gives the problem text alone.
  course::testing::expect_practice_words("tamri12", {
    {1, "Combine like terms: negative 5 d plus 6 d minus 8 g plus 5 f plus 3 f minus 8 g. Enter the answer."},
    {2, "Simplify: 6 open parenthesis negative 10 plus 4 x close parenthesis plus 8 x. Combine like terms"},
    {3, "Evaluate negative 5 j plus 3, when j equals 7. Enter the final answer."},
    {4, "3 decreased by p. Write the expression."},
  });
}

// The problem texts of lessons 1 to 3 are those of the English test, so only the wording differs:
// "=" becomes "es igual a".
TEST(VariablesSpokenForms, InSpanishEveryLessonsProblemShapesGiveTheirWords) {
  course::testing::expect_spoken_forms(spoken_forms(), {
    {"like terms", 1, 3, {text_field("problem_text", "-2n-7k+8j+5k+n-7j")},
     "negativo 2 n menos 7 k más 8 j más 5 k más n menos 7 j."},
    {"distributing", 2, 3, {text_field("problem_text", "10c+6(-4-9c)")},
     "10 c más 6 abre paréntesis negativo 4 menos 9 c cierra paréntesis."},
    {"evaluating", 3, 3, {text_field("expression_text", "-2q-2"), text_field("substitution_text", "q=8")},
     "Evalúa negativo 2 q menos 2, cuando q es igual a 8."},
    {"a phrase, said by the screen", 4, 3, {text_field("sentence", "La suma de 3 y f")}, ""},
  }, course::Language::spanish);
}

// Lesson 4's phrase is the screen's own text.
TEST(VariablesSpokenForms, InSpanishTheKeyOnAPracticeProblemSaysTheSpanishProblem) {
  // These are the problems of the English key test again, here with the formula's words and
  // without the instructions around them.
  course::testing::expect_spanish_practice_words("tamri12", {
    {1, "negativo 5 d más 6 d menos 8 g más 5 f más 3 f menos 8 g."},
    {2, "6 abre paréntesis negativo 10 más 4 x cierra paréntesis más 8 x."},
    {3, "Evalúa negativo 5 j más 3, cuando j es igual a 7."},
  });
}

}  // namespace
}  // namespace variables
