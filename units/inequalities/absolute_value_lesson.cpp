// Lesson 3, "Absolute Value": the absolute-value inequality above its two
// cases, solved by the steps lessons 2 and 3 share.
#include "shell/lesson_screen.h"
#include "units/inequalities/lessons.h"
#include "units/inequalities/unit_tables.h"

namespace inequalities {

namespace {

void opening_absolute_value(shell::ShellState& shell, const Problem& p) {
  shell.answer.answer_ink = 2;
  draw_number_line(shell.platform.display());
  shell::draw_formula_centred(shell, p.P[8], 160, 85);
  shell::draw_formula(shell, p.P[1], two_inequalities_formula_x(shell), 115);
  shell::draw_formula(shell, p.P[4], two_inequalities_formula_x(shell), 135);
  shell.text.wrap_width = 31;
  shell::print_at(shell, 14, 5, lesson_text(shell.shared.language, text::solve_both));
  shell::pause(shell);
}

}  // namespace

shell::LessonScreens absolute_value_lesson(const Problem& p) {
  return two_inequalities_lesson(p, opening_absolute_value);
}

}  // namespace inequalities
