// Lesson 2, "Combining Inequalities": two inequalities under one another
// beside the number line, solved by the steps lessons 2 and 3 share.
#include "shell/lesson_screen.h"
#include "units/inequalities/lessons.h"
#include "units/inequalities/unit_tables.h"

namespace inequalities {

namespace {

void opening_combining(shell::ShellState& shell, const Problem& p) {
  shell::print_at(shell, 12, 5, lesson_text(shell.shared.language, text::solve_both));
  shell.answer.answer_ink = 2;
  draw_number_line(shell.platform.display());
  shell::draw_formula(shell, p.P[1], two_inequalities_formula_x(shell), 106);
  shell::draw_formula(shell, p.P[4], two_inequalities_formula_x(shell), 126);
  shell.text.wrap_width = 34;
}

}  // namespace

shell::LessonScreens combining_lesson(const Problem& p) { return two_inequalities_lesson(p, opening_combining); }

}  // namespace inequalities
