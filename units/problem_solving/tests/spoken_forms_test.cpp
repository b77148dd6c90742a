// Reading this unit's problems aloud: its table of spoken forms for every
// lesson's problem shapes, and the read-aloud key pressed on a Practice
// problem of each lesson of the real program.
#include <gtest/gtest.h>

#include "testing/spoken_checks.h"
#include "testing/unit_test_names.h"
#include "units/problem_solving/spoken_forms.h"

namespace problem_solving {
namespace {

using namespace course::unit_tests;

TEST(ProblemSolvingSpokenForms, EveryLessonsProblemShapesGiveTheirWords) {
  course::testing::expect_spoken_forms(spoken_forms(), {
    {"ages, said by the screen", 1, 3, {text_field("equation", "x+(3x+8)=16")}, ""},
    {"distances, said by the screen", 2, 3, {text_field("e5", "x = 15")}, ""},
    {"coins, said by the screen", 3, 3, {text_field("W", "5.70")}, ""},
    {"integers, said by the screen", 4, 3, {text_field("equation", "2x+1=89")}, ""},
  });
}

TEST(ProblemSolvingSpokenForms, TheKeyOnAPracticeProblemSaysTheProblem) {
  course::testing::expect_practice_words("tamri17", {
    {1, "Matt's age is 8 more than 3 times Bob's. The sum of their ages is 16. Find their ages."},
    {2, "Bob drove his car at 45 miles per hour. 5 hours later Matt drove"},
    {3, "Bob has 17 coins in half dollars and dimes. Their total value is 5 dollars and 70 cents."},
    {4, "Find 2 consecutive integers whose sum is 89. Enter the final answer only."},
  });
}

// Every story is the screen's own text: in Spanish too no row gives words
// of its own, and the key says the screen's story first.
TEST(ProblemSolvingSpokenForms, InSpanishTheStoriesAreTheScreensOwnText) {
  course::testing::expect_spoken_forms(spoken_forms(), {
    {"ages, said by the screen", 1, 3, {text_field("equation", "x+(3x+8)=16")}, ""},
    {"coins, said by the screen", 3, 3, {text_field("W", "5.70")}, ""},
  }, course::Language::spanish);
}

}  // namespace
}  // namespace problem_solving
