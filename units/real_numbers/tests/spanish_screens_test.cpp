// The Real Numbers unit in Spanish through the real program: every lesson in
// every mode and the unit test fit their panels after each key, and the
// screens say the unit's words in Spanish where the English ones stand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/spanish_screen_fit.h"
#include "testing/unit_test_names.h"
#include "units/real_numbers/problems.h"
#include "units/real_numbers/unit_tables.h"

namespace real_numbers {
namespace {

using namespace course::unit_tests;

// The panels the shell draws for each lesson, and lesson 2's own frame: two
// columns three pixels thick, the right one parted by a bar under the problem.
course::testing::LessonPanels lesson_panels() {
  course::testing::LessonPanels panels = unit_data().lesson_panels;
  panels[2] = {{{4, 32, 189, 172}, {7, 35, 186, 169}},
               {{193, 32, 315, 71}, {196, 35, 312, 69}},
               {{193, 70, 315, 172}, {196, 72, 312, 169}}};
  return panels;
}

TEST(RealNumbersInSpanish, EveryLessonModeAndTheUnitTestFitTheirPanels) {
  course::testing::expect_spanish_screens_fit({lesson_panels()});
}

course::testing::HeadlessResult spanish_run(std::uint32_t seed, const std::vector<std::string>& keys) {
  return course::testing::spanish_run("tamri11", seed, keys);
}

TEST(RealNumbersInSpanish, ScreensSayTheLessonsInSpanish) {
  // Lesson 1 shown to its end: the steps on the number line.
  const auto line = spanish_run(3, {"1", "1", "<Space>", "<Space>", "<Space>"});
  EXPECT_EQ(texts_not_shown(line.screen_text, {{16, 6, "Marca el primer punto:"}, {18, 6, "Mueve +7. (A la derecha)"},
                                               {20, 6, "Tu respuesta: +2."}}),
            "");
  // Lesson 2 with a wrong answer: the worked answer and the sign rule.
  const auto signs = spanish_run(3, {"2", "2", "7", "<Enter>"});
  EXPECT_EQ(texts_not_shown(signs.screen_text, {{6, 26, "Multiplica:"}, {11, 26, "Los signos no"},
                                                {12, 26, "son iguales."}, {14, 26, "El producto"},
                                                {15, 26, "es negativo."}}),
            "");
  EXPECT_THAT(signs.screen(), HasSubstr("La respuesta es:"));
  // Lesson 3: the label beside the fraction on its two rows.
  const auto fraction = spanish_run(3, {"3", "2"});
  EXPECT_EQ(texts_not_shown(fraction.screen_text, {{6, 3, "Simplifica"}, {7, 3, "y resuelve:"}}), "");
  EXPECT_THAT(fraction.screen(), HasSubstr("Multiplica 2 constantes con \"*\"."));
  EXPECT_THAT(fraction.screen(), HasSubstr("Multiplica la ecuaci\u00f3n por"));
}

// The lines built from a problem keep its values in the Spanish sentence.
TEST(RealNumbersInSpanish, MoveAndSignLinesCarryTheProblemsNumbers) {
  const TwoNumberProblem subtraction = make_two_number_problem(3, -5, 2);
  EXPECT_EQ(move_line(subtraction, subtraction.neg_b, course::Language::spanish), "Mueve +5. (A la derecha)");
  EXPECT_EQ(change_sign_line(subtraction, course::Language::spanish), "Cambia el signo de -5 y suma.");
  const TwoNumberProblem addition = make_two_number_problem(3, -5, 1);
  EXPECT_EQ(move_line(addition, addition.b, course::Language::spanish), "Mueve -5. (A la izquierda)");
  EXPECT_EQ(move_line(addition, addition.b, course::Language::english), "Move -5. (To the left)");
}

}  // namespace
}  // namespace real_numbers
