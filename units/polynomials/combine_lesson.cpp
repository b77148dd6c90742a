// Lesson 2, "Combining Polynomials": two trinomials added, or subtracted by
// changing the bottom signs, written in columns.
#include "shell/keys_input.h"
#include "shell/lesson_binding.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "shell/screen.h"
#include "units/polynomials/lessons.h"
#include "units/polynomials/unit_tables.h"

namespace polynomials {

namespace {

constexpr int message_column = 3;
constexpr int column_x = 100;  // where every line of the column work starts
constexpr int top_y = 102;
constexpr int bottom_y = 118;
constexpr int answer_y = 137;
constexpr int sum_line_x = 90;
constexpr int sum_line_y = 132;

void show_problem(shell::UnitProgram& program, const CombineProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.answer.answer_ink = shell.position.current_mode <= 2 ? 2 : 1;
  shell.text.text_column = message_column;
  const int heading = p.operation == Operation::add ? message::add : message::subtract;
  shell::print_at(shell, 6, 4, message_text(shell.shared, heading));
  // Across the top the fillers take no room.
  shell::draw_formula(shell, p.problem_text, 18, 56);
  shell::drain_keyboard(shell.platform);
}

// Both worked modes: the problem in columns, the bottom signs changed when
// subtracting, then the answer drawn (mode 1) or typed and drawn (mode 2).
void column_work(shell::UnitProgram& program, const CombineProblem& p) {
  shell::ShellState& shell = program.shell;
  print_message(shell, message::write_vertically, 12, message_column, 36);
  shell::draw_formula(shell, p.top, column_x, top_y);
  shell::draw_formula(shell, p.bottom, column_x, bottom_y);
  draw_column_line(shell, sum_line_x, sum_line_y, shell.pen.pen_x);
  shell::pause_for_space(shell);
  if (p.operation == Operation::subtract) {
    print_message(shell, message::change_bottom_signs, 20, message_column, 36);
    shell::clear_strip(shell.platform, 80, 116, 250, 131);
    shell::draw_formula(shell, p.changed_bottom, column_x, bottom_y);
    draw_column_line(shell, sum_line_x, sum_line_y, shell.pen.pen_x);
    shell::pause_for_space(shell);
  }
  clear_below_answer(shell);
  shell::print_at(shell, 21, message_column, message_text(shell.shared, message::combine_like_terms));
  if (shell.position.current_mode == 2) {
    shell.position.problem_score = 0;
    // A wrong answer is not corrected inside the entry: the aligned answer
    // drawn below serves as the correction.
    const int length = static_cast<int>(p.answer_text.size());
    if (shell::read_glyph_step(shell, p.answer_text, 170, 156, length + 1)) {
      clear_below_answer(shell);
      shell::show_praise(program);
    }
  }
  shell::draw_formula(shell, p.answer, column_x, answer_y);
}

void final_answer(shell::UnitProgram& program, const CombineProblem& p) {
  // The correction is written horizontally: its fillers take no room.
  read_final_answer(program, p.answer_text, column_x, p.answer);
}

}  // namespace

shell::LessonScreens combine_lesson(const CombineProblem& p) {
  // The worked screens write the problem in columns.
  return shell::lesson_screens(p, show_problem, column_work, column_work, final_answer, shell::modes(1, 2));
}

}  // namespace polynomials
