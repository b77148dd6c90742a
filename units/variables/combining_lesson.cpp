// Lesson 1, "Combining Like Terms": six terms over three letters, grouped
// by letter and combined into one term per letter, letters in table order.
#include "shell/keys_input.h"
#include "shell/lesson_binding.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "shell/screen.h"
#include "units/variables/lessons.h"
#include "units/variables/unit_tables.h"

namespace variables {

namespace {

// The problem, the grouped terms and the worked answer share this centre. field_start_x has it
// built into its 162, so the two must change together.
constexpr int formula_centre_x = 150;

// The answer field is two characters longer than the answer and starts
// where the answer centred on x 150 would.
int field_length(const CombiningProblem& p) { return static_cast<int>(p.answer_text.size()) + 2; }
// Each character counts as 12 pixels, so the start lies 6 pixels per answer character left of 150.
// For 2a+4b (5 characters) the field is 7 long and starts at 162 - 42 = 120, which is 150 - 30.
int field_start_x(const CombiningProblem& p) { return 162 - 6 * field_length(p); }

void show_problem(shell::ShellState& shell, const CombiningProblem& p) {
  print_at(shell, 6, 3, course::tr(shell.shared, "Combine like terms:"));
  draw_formula_centred(shell, p.problem_text, formula_centre_x, 53);
  shell::drain_keyboard(shell.platform);
}

void demonstrate(shell::ShellState& shell, const CombiningProblem& p) {
  print_wrapped_at(shell, 12, 5, 30, message_text(shell.shared, message::alphabetize), 2);
  draw_formula_centred(shell, p.grouped_text, formula_centre_x, 105);
  pause_for_space(shell);
  print_at(shell, 18, 5, message_text(shell.shared, message::the_answer_is));
  draw_formula_centred(shell, p.answer_text, formula_centre_x, 153);
}

// The grouped terms stay on screen as the hint while the answer is typed at y 137. A step that
// returns false gets no praise, and nothing more is drawn here.
void with_help(shell::UnitProgram& program, const CombiningProblem& p) {
  shell::ShellState& shell = program.shell;
  print_at(shell, 12, 5, message_text(shell.shared, message::alphabetize));
  draw_formula_centred(shell, p.grouped_text, formula_centre_x, 105);
  print_at(shell, 16, 5, message_text(shell.shared, message::enter_the_answer));
  shell.position.problem_score = 0;
  shell.answer.answer_ink = 1;
  if (read_glyph_step(shell, p.answer_text, field_start_x(p), 137, field_length(p))) shell::show_praise(program);
}

// Unlike with_help, a missed answer is followed by the worked one, on row 17 and at y 140. The
// praise strip is cleared only after a right answer.
void final_answer(shell::UnitProgram& program, const CombiningProblem& p) {
  shell::ShellState& shell = program.shell;
  print_at(shell, 12, 6, message_text(shell.shared, message::enter_the_answer));
  print_at(shell, 21, 6, message_text(shell.shared, message::alphabetize));
  shell.position.problem_score = 0;
  shell.answer.answer_ink = 1;
  if (read_glyph_step(shell, p.answer_text, field_start_x(p), 105, field_length(p))) {
    clear_praise_strip(shell);
    shell::show_praise(program);
  } else {
    print_at(shell, 17, 6, message_text(shell.shared, message::the_answer_is));
    draw_formula_centred(shell, p.answer_text, formula_centre_x, 140);
  }
}

}  // namespace

// evaluating_lesson.cpp clears the same rectangle, so a change of its bounds affects both
// final-answer screens.
void clear_praise_strip(shell::ShellState& shell) { shell::clear_strip(shell.platform, 27, 152, 292, 172); }

// The order of the four functions is the order of the screens. The last two take the whole
// UnitProgram because show_praise needs it.
shell::LessonScreens combining_lesson(const CombiningProblem& p) {
  return shell::lesson_screens(p, show_problem, demonstrate, with_help, final_answer);
}

}  // namespace variables
