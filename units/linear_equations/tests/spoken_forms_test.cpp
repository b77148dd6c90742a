// Reading this unit's problems aloud: its table of spoken forms for every
// lesson's problem shapes, and the read-aloud key pressed on a Practice
// problem of each lesson of the real program.
#include <gtest/gtest.h>

#include "testing/spoken_checks.h"
#include "testing/unit_test_names.h"
#include "units/linear_equations/spoken_forms.h"

namespace linear_equations {
namespace {

using namespace course::unit_tests;

// Checks the table that spoken_forms() returns against hand-written fields, so no problem has to
// be drawn. A row holds a label, the lesson, the mode, the problem's fields and the words expected
// for them.
TEST(LinearEquationsSpokenForms, EveryLessonsProblemShapesGiveTheirWords) {
  // The same "-" has two readings: between terms it is "minus", as in 2q-2, but after "(" or "="
  // it is "negative", as in (-5 and =-190. The two graph rows differ in mode: in mode 3 point1_x
  // is supplied yet stays unspoken, since the points are what the student must find, while mode 1
  // reads out all three.
  course::testing::expect_spoken_forms(spoken_forms(), {
    {"two steps", 1, 3, {text_field("equation", "2q-2=14")}, "2 q minus 2 equals 14."},
    {"distributing", 2, 3, {text_field("equation", "2n+8(-5+6n)=-190")},
     "2 n plus 8 open parenthesis negative 5 plus 6 n close parenthesis equals negative 190."},
    {"graph to practise", 3, 3, {text_field("equation", "y=-4x+2"), number_field("point1_x", -3)},
     "y equals negative 4 x plus 2."},
    {"graph demonstrated, with its points", 3, 1,
     {text_field("equation", "y=5x-1"), number_field("point1_x", -3), number_field("point1_y", -16),
      number_field("point2_x", 0), number_field("point2_y", -1), number_field("point3_x", 3),
      number_field("point3_y", 14)},
     "y equals 5 x minus 1. The graph goes through the points negative 3, negative 16; 0, negative 1; and 3, 14."},
    {"a sentence, said by the screen", 4, 3, {text_field("sentence", "f less than 2 is -4.")}, ""},
  });
}

// Goes through the running program, so the expected words include the headings and instructions
// around the equation, not just the table's part.
TEST(LinearEquationsSpokenForms, TheKeyOnAPracticeProblemSaysTheProblem) {
  // The lesson 3 row also covers a blank field and the picture of the grid; the lesson 2 row stops
  // at the word "Enter".
  course::testing::expect_practice_words("tamri13", {
    {1, "Solve: 5 j plus 3 equals 38. Enter the final answer only."},
    {2, "Simplify and solve: 6 open parenthesis negative 10 plus 4 v close parenthesis plus 8 v equals negative 252. Enter"},
    {3, "Graph: y equals negative 3 x plus 1. x is 0, y is blank. A coordinate grid, the x axis marked at 3, the y axis at negative 10. Record the coordinates. Find two points. Type the answer."},
    {4, "p less than 14 is 10. Enter the final answer only."},
  });
}

// Uses the same equations and points as the English test, so a difference between the two lies in
// the wording alone.
TEST(LinearEquationsSpokenForms, InSpanishEveryLessonsProblemShapesGiveTheirWords) {
  // The sentence row supplies its field already in Spanish and still expects no words from the
  // table.
  course::testing::expect_spoken_forms(spoken_forms(), {
    {"two steps", 1, 3, {text_field("equation", "2q-2=14")}, "2 q menos 2 es igual a 14."},
    {"distributing", 2, 3, {text_field("equation", "2n+8(-5+6n)=-190")},
     "2 n más 8 abre paréntesis negativo 5 más 6 n cierra paréntesis es igual a negativo 190."},
    {"graph to practise", 3, 3, {text_field("equation", "y=-4x+2"), number_field("point1_x", -3)},
     "y es igual a negativo 4 x más 2."},
    {"graph demonstrated, with its points", 3, 1,
     {text_field("equation", "y=5x-1"), number_field("point1_x", -3), number_field("point1_y", -16),
      number_field("point2_x", 0), number_field("point2_y", -1), number_field("point3_x", 3),
      number_field("point3_y", 14)},
     "y es igual a 5 x menos 1. La gráfica pasa por los puntos negativo 3, negativo 16; 0, negativo 1; y 3, 14."},
    {"a sentence, said by the screen", 4, 3, {text_field("sentence", "f menos 2 es -4.")}, ""},
  }, course::Language::spanish);
}

// Lesson 4's sentence is the screen's own text.
TEST(LinearEquationsSpokenForms, InSpanishTheKeyOnAPracticeProblemSaysTheSpanishProblem) {
  // Passes the same "tamri13" as the English key test and expects the same numbers, such as 5 j, 3
  // and 38, here without the headings.
  course::testing::expect_spanish_practice_words("tamri13", {
    {1, "5 j más 3 es igual a 38."},
    {2, "6 abre paréntesis negativo 10 más 4 v cierra paréntesis más 8 v es igual a negativo 252."},
    {3, "y es igual a negativo 3 x más 1."},
  });
}

}  // namespace
}  // namespace linear_equations
