// Lesson 2, "Simplifying Equations": multiply out the parenthesis, move the
// constant to the right, combine like terms and divide by the coefficient.
#include "shell/lesson_binding.h"
#include "shell/lesson_flow.h"
#include "shell/navigation.h"
#include "shell/praise.h"
#include "shell/screen.h"
#include "shell/text_layout.h"
#include "shell/lesson_screen.h"
#include "units/linear_equations/lessons.h"
#include "units/linear_equations/unit_tables.h"

namespace linear_equations {

namespace {

// Builds the screens that take a student through one problem: the equation at the top, a worked
// solution, the same steps typed by the student, and a final answer without steps. The step lines
// share one centre, and the instruction rows above them are wiped and reused from step to step.
// Ink, pen position and score travel through the shared shell state, so a screen has to set them
// before it reads an answer.
constexpr int step_centre_x = 160;
constexpr int instruction_row = 11;
constexpr int instruction_column = 5;
constexpr int instruction_width = 32;

// Instructions share one spot, so the old one has to be cleared, or the panel redrawn, before the
// next is printed; otherwise the tail of a longer text would stay behind a shorter one.
void instruct(shell::ShellState& shell, std::string_view text, int line_step) {
  print_wrapped_at(shell, instruction_row, instruction_column, instruction_width, text, line_step);
}

std::string multiply_instruction(const course::SharedState& shared, const SimplifyingProblem& p) {
  return lesson_text(shared, text::multiply_inside, p.D_text);
}
std::string subtract_instruction(const course::SharedState& shared, const SimplifyingProblem& p) {
  return lesson_text(shared, text::subtract, p.F_text);
}
std::string divide_instruction(const course::SharedState& shared, const SimplifyingProblem& p) {
  return lesson_text(shared, text::divide_each_side, p.H_text);
}

// The strip ends at y 108, above the first step line at 115 (110 in the second half of with_help),
// so the steps already drawn stay.
void clear_instructions(shell::ShellState& shell) { shell::clear_strip(shell.platform, 27, 79, 292, 108); }

// A step typed by the student, centred on x = 160.
bool read_step(shell::ShellState& shell, const std::string& expected, int max_length, int y) {
  shell.answer.answer_ink = 1;
  // The start is computed from the expected text, not the typed one, so a right answer lands where
  // the demonstration draws the same step.
  return read_glyph_step(shell, expected, shell::centred_start_x(expected, step_centre_x), y, max_length);
}

void demonstrate(shell::UnitProgram& program, const SimplifyingProblem& p) {
  shell::ShellState& shell = program.shell;
  const auto& images = shell.shared.images;
  instruct(shell, multiply_instruction(shell.shared, p), 2);
  draw_formula_centred(shell, p.distributed, step_centre_x, 115);
  shell::delay(shell.platform, shell.text);
  draw_formula_centred(shell, p.multiplied, step_centre_x, 133);
  shell::delay(shell.platform, shell.text);
  shell::pause_for_space_bar(shell.platform, images);

  clear_instructions(shell);
  instruct(shell, subtract_instruction(shell.shared, p), 2);
  draw_formula_centred(shell, p.moved, step_centre_x, 151);
  shell::pause_for_space_bar(shell.platform, images);

  shell::draw_panel(shell.platform, shell::standard_panels.lower);
  instruct(shell, lesson_text(shell.shared, text::combine_like_terms), 1);
  shell::half_delay(shell.platform);
  draw_formula_centred(shell, p.moved, step_centre_x, 115);
  draw_formula_centred(shell, p.combined, step_centre_x, 133);
  shell::pause_for_space_bar(shell.platform, images);

  clear_instructions(shell);
  instruct(shell, divide_instruction(shell.shared, p), 2);
  draw_formula_centred(shell, p.solution, step_centre_x, 151);
}

void with_help(shell::UnitProgram& program, const SimplifyingProblem& p) {
  shell::ShellState& shell = program.shell;
  const auto& images = shell.shared.images;
  shell.answer.answer_ink = 1;
  instruct(shell, multiply_instruction(shell.shared, p), 2);
  draw_formula_centred(shell, p.distributed, step_centre_x, 115);
  shell::half_delay(shell.platform);
  // One place more than the answer needs: the reader ends by itself at the maximum length, so a
  // wrong entry as long as the answer can still be erased before Enter.
  read_step(shell, p.multiplied, static_cast<int>(p.multiplied.size()) + 1, 133);

  clear_instructions(shell);
  instruct(shell, subtract_instruction(shell.shared, p), 2);
  shell.position.problem_score = 0;
  // The panel is redrawn right after this step, so a wrong entry waits for the space bar to let
  // the student study the line; a right one moves straight on.
  if (!read_step(shell, p.moved, static_cast<int>(p.moved.size()), 151))
    shell::pause_for_space_bar(shell.platform, images);

  shell::draw_panel(shell.platform, shell::standard_panels.lower);
  instruct(shell, lesson_text(shell.shared, text::combine_like_terms), 1);
  shell::half_delay(shell.platform);
  draw_formula_centred(shell, p.moved, step_centre_x, 110);
  read_step(shell, p.combined, static_cast<int>(p.combined.size()), 128);

  clear_instructions(shell);
  instruct(shell, divide_instruction(shell.shared, p), 2);
  // Drops whatever the earlier steps scored, so that only the solution step counts.
  shell.position.problem_score = 0;
  if (read_step(shell, p.solution, static_cast<int>(p.solution.size()), 146)) shell::show_praise(program);
}

void final_answer(shell::UnitProgram& program, const SimplifyingProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.position.problem_score = 0;
  shell.answer.answer_ink = 1;
  print_wrapped_at(shell, 12, instruction_column, instruction_width, lesson_text(shell.shared, text::final_answer_only));
  print_wrapped_at(shell, 20, instruction_column, instruction_width, lesson_text(shell.shared, text::pencil_and_paper));
  // Has to come before the read: it leaves pen_x just past the equals sign, where the typed value
  // begins.
  draw_formula_centred(shell, p.letter + "=", 140, 105);
  const bool right = read_glyph_step(shell, p.A_text, shell.pen.pen_x, 105, static_cast<int>(p.A_text.size()) + 1);
  // Removes the hint on row 20. This must precede the solution drawn at y 145, whose equals sign
  // reaches down to y 152, the top of the strip.
  shell::clear_strip(shell.platform, 27, 152, 292, 172);
  if (right) {
    shell::show_praise(program);
  } else {
    // The words and a blank, as this screen has always printed them.
    print_at(shell, 17, 5, std::string(lesson_text(shell.shared, text::correct_answer)) + " ");
    draw_formula_centred(shell, p.solution, 145, 145);
  }
}

void show_problem(shell::UnitProgram& program, const SimplifyingProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.text.delay_seconds = 2;
  print_wrapped_at(shell, 6, 3, 32, lesson_text(shell.shared, text::simplify_and_solve));
  draw_formula_centred(shell, p.equation, 150, 54);
}

}  // namespace

shell::LessonScreens simplifying_lesson(const SimplifyingProblem& p) {
  // The four functions share one signature and are told apart by position alone, so their order
  // here matters.
  return shell::lesson_screens(p, show_problem, demonstrate, with_help, final_answer);
}

}  // namespace linear_equations
