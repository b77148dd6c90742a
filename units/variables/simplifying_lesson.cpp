// Lesson 2, "Simplifying Expressions": multiply out the parentheses, then
// combine the like terms with the variable term first.
#include "shell/keys_input.h"
#include "shell/lesson_binding.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "shell/screen.h"
#include "units/variables/lessons.h"
#include "units/variables/unit_tables.h"

namespace variables {

namespace {

// Used for the steps only; the problem is centred on 165 and the corrected answer on 150.
constexpr int step_centre_x = 160;

// Both instructions start on row 11, so the first must be cleared before the second is shown, or
// they would overlap.
void instruct(shell::ShellState& shell, std::string_view text) { print_wrapped_at(shell, 11, 5, 32, text, 1); }

std::string multiply_instruction(const shell::ShellState& shell, const SimplifyingProblem& p) {
  return course::format_message(message_text(shell.shared, message::multiply_inside), {p.m_text});
}

// The instructions above the steps; the distributed text at y 108 stays.
void clear_instructions(shell::ShellState& shell) { shell::clear_strip(shell.platform, 27, 79, 292, 107); }

// A step typed where the step centred on x 160 would start, one key longer.
bool read_step(shell::ShellState& shell, const std::string& expected, int pen_y) {
  // The start is measured from the expected text, not from what is typed, so it stays put while
  // the student types. An expected 11x+12 gets a field of 7.
  return read_glyph_step(shell, expected, shell::centred_start_x(expected, step_centre_x), pen_y,
                         static_cast<int>(expected.size()) + 1);
}

void show_problem(shell::ShellState& shell, const SimplifyingProblem& p) {
  print_at(shell, 6, 3, course::tr(shell.shared, "Simplify:"));
  draw_formula_centred(shell, p.problem_text, 165, 52);
  shell::drain_keyboard(shell.platform);
}

// The steps stand 18 pixels apart, at y 108, 126 and 144. The wait for the space bar comes before
// the instruction changes, so the multiplied line can be studied under the instruction it belongs
// to.
void demonstrate(shell::ShellState& shell, const SimplifyingProblem& p) {
  instruct(shell, multiply_instruction(shell, p));
  draw_formula_centred(shell, p.distributed_text, step_centre_x, 108);
  pause(shell);
  draw_formula_centred(shell, p.multiplied_text, step_centre_x, 126);
  pause(shell);
  pause_for_space(shell);
  clear_instructions(shell);
  instruct(shell, message_text(shell.shared, message::combine_variable_first));
  short_pause(shell);
  draw_formula_centred(shell, p.answer_text, step_centre_x, 144);
}

// The result of the multiplying step is not looked at: right or wrong, the lesson goes on to
// combining. The answer is typed at y 144, where demonstrate draws it.
void with_help(shell::UnitProgram& program, const SimplifyingProblem& p) {
  shell::ShellState& shell = program.shell;
  instruct(shell, multiply_instruction(shell, p));
  draw_formula_centred(shell, p.distributed_text, step_centre_x, 108);
  short_pause(shell);
  shell.answer.answer_ink = 1;
  read_step(shell, p.multiplied_text, 126);
  clear_instructions(shell);
  instruct(shell, message_text(shell.shared, message::combine_variable_first));
  short_pause(shell);
  // Only the answer step decides the praise.
  shell.position.problem_score = 0;
  if (read_step(shell, p.answer_text, 144)) shell::show_praise(program);
}

// No intermediate step is shown, so the student works from the problem alone. The score is reset
// before the single step, and a miss is followed by the answer under its message.
void final_answer(shell::UnitProgram& program, const SimplifyingProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.position.problem_score = 0;
  instruct(shell, message_text(shell.shared, message::combine_variable_first));
  short_pause(shell);
  shell.answer.answer_ink = 1;
  if (read_step(shell, p.answer_text, 120)) {
    shell::show_praise(program);
  } else {
    print_at(shell, 18, 5, message_text(shell.shared, message::correct_answer));
    draw_formula_centred(shell, p.answer_text, 150, 151);
  }
}

}  // namespace

// p is bound to all four screens, so it must outlive the returned value.
shell::LessonScreens simplifying_lesson(const SimplifyingProblem& p) {
  return shell::lesson_screens(p, show_problem, demonstrate, with_help, final_answer);
}

}  // namespace variables
