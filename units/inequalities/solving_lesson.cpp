// Lesson 1, "Solving Inequalities": a x + b > c solved by adding -b to each
// side and dividing by a, with the sign reversed when a is negative; the
// solution is drawn as a ray above the number line.
#include "shell/glyph_text.h"
#include "shell/lesson_binding.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "shell/screen.h"
#include "units/inequalities/lessons.h"
#include "units/inequalities/unit_tables.h"

namespace inequalities {

namespace {

constexpr int formula_centre_x = 150;

std::string sign(int s) { return std::string(sign_text(s)); }

// The posed and solution signs differ just when the division turned the inequality round; every
// mode uses this to decide on the reversal note.
bool sign_reversed(const Problem& p) { return p.solution_sign_1 != p.posed_sign_1; }

// The expected solution: its sign and boundary, typed after the letter.
std::string solution_answer(const Problem& p) { return sign(p.solution_sign_1) + p.T[1]; }

std::string divide_hint(const shell::ShellState& shell, const Problem& p) {
  return lesson_text(shell.shared.language, text::now_divide_by, {p.T[2]});
}

void show_reversal_note(shell::ShellState& shell) {
  clear_box(shell, message_area);
  shell::print_wrapped_at(shell, 20, 5, 33, lesson_text(shell.shared.language, text::reversal_note));
}

void show_problem(shell::ShellState& shell, const Problem& p) {
  shell.answer.answer_ink = 2;
  draw_number_line(shell.platform.display());
  shell::draw_formula_centred(shell, p.P[1], formula_centre_x, 86);
  shell.text.text_row = 20;
  shell.text.text_column = 8;
  shell.text.wrap_width = 33;
}

void demonstrate(shell::ShellState& shell, const Problem& p) {
  shell::print_wrapped_at(shell, 20, 8, 33, lesson_text(shell.shared.language, text::add_to_each_side, {p.T[6]}));
  shell::pause(shell);
  shell::draw_formula_centred(shell, p.P[2], formula_centre_x, 106);
  shell::pause_for_space(shell);
  clear_box(shell, message_area);
  shell::print_centred_at(shell, 20, divide_hint(shell, p));
  shell::pause(shell);
  shell::draw_formula_centred(shell, p.P[3], formula_centre_x, 126);
  if (sign_reversed(p)) show_reversal_note(shell);
  draw_ray_1(shell, p, opening_line_state(p));
}

void with_help(shell::UnitProgram& program, const Problem& p) {
  shell::ShellState& shell = program.shell;
  shell::draw_formula_centred(shell, p.T[2] + p.letter + sign(p.posed_sign_1), formula_centre_x, 106);
  shell::read_glyph_step(shell, p.T[7], shell.pen.pen_x, 106, static_cast<int>(p.T[7].size()) + 1);
  shell::print_centred_at(shell, 20, divide_hint(shell, p));
  shell::pause(shell);
  shell::draw_formula_centred(shell, p.letter, formula_centre_x, 126);
  shell.position.problem_score = 0;
  // No spare character: a wrong answer of the expected length ends the entry.
  const std::string answer = solution_answer(p);
  shell::read_glyph_step(shell, answer, shell.pen.pen_x, 126, static_cast<int>(answer.size()));
  if (shell.position.problem_score == 1) {
    clear_box(shell, message_area);
    shell::show_praise(program);
  } else if (sign_reversed(p)) {
    show_reversal_note(shell);
  }
  draw_ray_1(shell, p, opening_line_state(p));
}

void final_answer(shell::UnitProgram& program, const Problem& p) {
  shell::ShellState& shell = program.shell;
  shell.position.problem_score = 0;
  shell::draw_formula_centred(shell, p.letter, formula_centre_x, 106);
  const std::string answer = solution_answer(p);
  const bool right = shell::read_glyph_step(shell, answer, shell.pen.pen_x, 106, static_cast<int>(answer.size()) + 1);
  if (right) {
    shell::show_praise(program);
  } else {
    if (sign_reversed(p)) show_reversal_note(shell);
    // The solution is drawn 2 pixels after the words, on the text's row.
    const course::MessageParts words = course::split_at_place(lesson_text(shell.shared.language, text::correct_answer), 1);
    shell::print_at(shell, 18, 5, words.before);
    shell::draw_formula(shell, p.P[3], 8 * (5 - 1 + static_cast<int>(words.before.size())) + 2, 133);
    shell.platform.bell();
  }
  draw_ray_1(shell, p, opening_line_state(p));
}

}  // namespace

shell::LessonScreens solving_lesson(const Problem& p) {
  return shell::lesson_screens(p, show_problem, demonstrate, with_help, final_answer);
}

}  // namespace inequalities
