// Reading this unit's problems aloud: its table of spoken forms for every
// lesson's problem shapes, and the read-aloud key pressed on a Practice
// problem of each lesson of the real program.
#include <gtest/gtest.h>

#include "testing/spoken_checks.h"
#include "testing/unit_test_names.h"
#include "units/inequalities/spoken_forms.h"

namespace inequalities {
namespace {

using namespace course::unit_tests;

// Each row gives a label, a lesson, the problem's fields and the words expected from them. P1
// holds the first inequality and P4 the second. In lesson 3, P8 holds the absolute-value form,
// with [ written for both bars, and it is spoken before the two cases although it is listed last.
// A leading minus is read as negative, so -4c+5 becomes negative 4 c plus 5. The story row expects
// an empty string.
TEST(InequalitiesSpokenForms, EveryLessonsProblemShapesGiveTheirWords) {
  course::testing::expect_spoken_forms(spoken_forms(), {
    {"one inequality", 1, 3, {text_field("P1", "-4c+5<-23")}, "negative 4 c plus 5 is less than negative 23."},
    {"two inequalities", 2, 3, {text_field("P1", "n+5<3"), text_field("P4", "5n+1>-19")},
     "First, n plus 5 is less than 3. Second, 5 n plus 1 is greater than negative 19."},
    {"absolute value", 3, 3,
     {text_field("P1", "5j+5<30"), text_field("P4", "5j+5>-30"), text_field("P8", "[5j+5[<30")},
     "the absolute value of 5 j plus 5, is less than 30. First, 5 j plus 5 is less than 30. Second, 5 j plus 5 is "
     "greater than negative 30."},
    {"a story, said by the screen", 4, 3, {text_field("P1", "$140 + .16d < $268")}, ""},
  });
}

// Lesson 2 has both readings of a minus sign: -9j-2 is said as negative 9 j minus 2. A row may
// stop in mid-sentence, as that one does at "A number line".
TEST(InequalitiesSpokenForms, TheKeyOnAPracticeProblemSaysTheProblem) {
  course::testing::expect_practice_words("tamri14", {
    {1, "7 j plus 3 is less than negative 32. A number line from negative 10 to 10. Type the answer."},
    {2, "Solve both inequalities: First, 7 j plus 3 is less than negative 32. Second, negative 9 j minus 2 is greater than 79. A number line"},
    {3, "Solve both inequalities: the absolute value of 7 d plus 4, is greater than 25. First, 7 d plus 4 is greater than 25."},
    {4, "Mary earns 140 dollars a week plus 14 dollars for each camera she sells."},
  });
}

// The fields are those of the English table test and only the language argument differs, so a
// changed problem shape needs its row changed in both.
TEST(InequalitiesSpokenForms, InSpanishEveryLessonsProblemShapesGiveTheirWords) {
  course::testing::expect_spoken_forms(spoken_forms(), {
    {"one inequality", 1, 3, {text_field("P1", "-4c+5<-23")}, "negativo 4 c más 5 es menor que negativo 23."},
    {"two inequalities", 2, 3, {text_field("P1", "n+5<3"), text_field("P4", "5n+1>-19")},
     "Primero, n más 5 es menor que 3. Segundo, 5 n más 1 es mayor que negativo 19."},
    {"absolute value", 3, 3,
     {text_field("P1", "5j+5<30"), text_field("P4", "5j+5>-30"), text_field("P8", "[5j+5[<30")},
     "el valor absoluto de 5 j más 5, es menor que 30. Primero, 5 j más 5 es menor que 30. Segundo, 5 j más 5 es "
     "mayor que negativo 30."},
    {"a story, said by the screen", 4, 3, {text_field("P1", "$140 + .16d < $268")}, ""},
  }, course::Language::spanish);
}

// Lesson 4's story is the screen's own text.
TEST(InequalitiesSpokenForms, InSpanishTheKeyOnAPracticeProblemSaysTheSpanishProblem) {
  // The first argument is the one the English test passes, and the rows expect the same numbers,
  // so a change in the generated problems shows up in both.
  course::testing::expect_spanish_practice_words("tamri14", {
    {1, "7 j más 3 es menor que negativo 32."},
    {2, "Primero, 7 j más 3 es menor que negativo 32. Segundo, negativo 9 j menos 2 es mayor que 79."},
    {3, "el valor absoluto de 7 d más 4, es mayor que 25. Primero, 7 d más 4 es mayor que 25."},
  });
}

}  // namespace
}  // namespace inequalities
