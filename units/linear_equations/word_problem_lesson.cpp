// Lesson 4, "Word Problems": a sentence from the phrase table is written as
// an equation and the equation is solved.
#include "shell/lesson_flow.h"
#include "shell/navigation.h"
#include "shell/praise.h"
#include "shell/screen.h"
#include "shell/text_layout.h"
#include "shell/lesson_binding.h"
#include "shell/lesson_screen.h"
#include "units/linear_equations/lessons.h"
#include "units/linear_equations/unit_tables.h"

namespace linear_equations {

namespace {

constexpr int text_column = 5;
constexpr int text_width = 30;
// Shared by the drawn and the typed formulas, so that a typed answer stands where the
// demonstration draws it.
constexpr int formula_centre_x = 150;

void show_sentence(shell::ShellState& shell, const WordProblem& p) {
  print_wrapped_at(shell, 7, text_column, text_width, word_sentence(shell.shared.language, p));
}

// Shows the equation first and holds the solution back until the space bar is pressed.
void demonstrate(shell::ShellState& shell, const WordProblem& p) {
  show_sentence(shell, p);
  print_wrapped_at(shell, 12, text_column, text_width, lesson_text(shell.shared, text::write_equation));
  draw_formula_centred(shell, p.equation, formula_centre_x, 101);
  shell::pause_for_space_bar(shell.platform, shell.shared.images);
  print_wrapped_at(shell, 16, text_column, text_width, lesson_text(shell.shared, text::now_solve));
  draw_formula_centred(shell, p.solution, formula_centre_x, 131);
}

// Takes two typed answers, the equation and then its solution. The result of the first is dropped,
// so a wrong equation does not prevent praise for a right solution.
void with_help(shell::UnitProgram& program, const WordProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.answer.answer_ink = 1;
  show_sentence(shell, p);
  print_wrapped_at(shell, 12, text_column, text_width, lesson_text(shell.shared, text::write_equation));
  // The start is computed from the expected equation, so the right answer ends up centred although
  // its glyphs are typed from left to right.
  read_glyph_step(shell, p.equation, shell::centred_start_x(p.equation, formula_centre_x), 101, static_cast<int>(p.equation.size()) + 1);
  print_wrapped_at(shell, 16, text_column, text_width, lesson_text(shell.shared, text::now_solve));
  // Reset between the two steps, so that the score of the equation does not carry over into the
  // solution.
  shell.position.problem_score = 0;
  shell.answer.answer_ink = 1;
  if (read_glyph_step(shell, p.solution, shell::centred_start_x(p.solution, formula_centre_x), 131, static_cast<int>(p.solution.size()) + 1))
    shell::show_praise(program);
}

// Asks only for the value of the letter; the equation is never asked for or shown.
void final_answer(shell::UnitProgram& program, const WordProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.position.problem_score = 0;
  shell.answer.answer_ink = 1;
  show_sentence(shell, p);
  print_wrapped_at(shell, 12, text_column, text_width, lesson_text(shell.shared, text::final_answer_only));
  print_wrapped_at(shell, 20, text_column, text_width, lesson_text(shell.shared, text::pencil_and_paper));
  // Must come directly before the reading step: it leaves the pen behind the "=", and that pen
  // position is where the typed value starts.
  draw_formula_centred(shell, p.letter + "=", 140, 111);
  // The result is kept because the strip is cleared before either outcome is shown.
  const bool right = read_glyph_step(shell, p.X_text, shell.pen.pen_x, 111, static_cast<int>(p.X_text.size()) + 1);
  shell::clear_strip(shell.platform, 27, 152, 292, 172);
  if (right) {
    shell::show_praise(program);
  } else {
    shell.platform.bell();
    print_at(shell, 18, 5, lesson_text(shell.shared, text::correct_answer));
    // Draws the complete solution, not just the value that was asked for.
    draw_formula(shell, p.solution, 210, 134);
  }
}

}  // namespace

// The null argument means there is no common opening step, so each of the three screens prints the
// sentence itself.
shell::LessonScreens word_problem_lesson(const WordProblem& p) {
  return shell::lesson_screens(p, nullptr, demonstrate, with_help, final_answer);
}

}  // namespace linear_equations
