// Lesson 1, "Solving Equations": a·x + c = d, solved by subtracting c from
// each side and dividing by a.
#include "shared/messages.h"
#include "shell/glyph_text.h"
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

// Works one equation as a column sum, with the equals signs of the steps under each other. The
// column is held in pen.equals_x: show_problem leaves it there when it draws the equation's copy
// in the lower panel, and the demonstration and the help screen then draw their own signs at it.
// Drawing a text with an equals sign records a new value, so code that needs the old one keeps it
// in a local first. The final answer screen gets no such copy and takes its position from the
// equation at the top.
void draw_equals_at(shell::ShellState& shell, int y) { draw_formula(shell, "=", shell.pen.equals_x, y); }

std::string subtract_line(const shell::ShellState& shell, const SolvingProblem& p) {
  return course::format_message(course::tr(shell.shared, "Subtract {1} from each side."), {p.c_text});
}

// The words and a blank after them, as this screen has always printed them.
std::string divide_line(const shell::ShellState& shell, const SolvingProblem& p) {
  return course::format_message(course::tr(shell.shared, "Divide by {1}:"), {p.a_text}) + " ";
}

// The instructions of the subtraction step and the subtraction itself.
void show_subtraction(shell::ShellState& shell, const SolvingProblem& p, bool with_pause) {
  // Leaves the sum ready for its result: the copied equation stands at y 85, the subtracted term
  // goes under both sides at 100, the rule at 115, and the callers put the result at 120.
  print_at(shell, 9, 3, subtract_line(shell, p));
  print_wrapped_at(shell, 20, 6, 31,
                   course::format_message(course::tr(shell.shared, "To subtract, change the sign of {1} and add."),
                                          {p.c_text}));
  if (with_pause) shell::half_delay(shell.platform);
  draw_formula(shell, p.minus_c_text, 167, 100);
  draw_equals_at(shell, 100);
  draw_formula(shell, p.minus_c_text, 227, 100);
  shell::draw_rule(shell.platform, 140, 115, 120, 2);
}

void demonstrate(shell::UnitProgram& program, const SolvingProblem& p) {
  shell::ShellState& shell = program.shell;
  show_subtraction(shell, p, true);
  shell::pause_for_space_bar(shell.platform, shell.shared.images);
  draw_formula(shell, p.a_letter_text, 165, 120);
  draw_equals_at(shell, 120);
  draw_formula_right_aligned(shell, p.ab_text, right_margin_x, 120);
  shell::pause_for_space_bar(shell.platform, shell.shared.images);
  shell::clear_strip(shell.platform, 27, 152, 292, 172);
  // The message is built again only for its length, so the blank covers the line whatever number
  // was put into it.
  blank_at(shell, 9, 3, static_cast<int>(subtract_line(shell, p).size()));
  print_at(shell, 19, 6, divide_line(shell, p));
  shell::delay(shell.platform, shell.text);
  draw_formula(shell, p.letter, 175, 141);
  draw_equals_at(shell, 141);
  draw_formula_right_aligned(shell, p.b_text, right_margin_x, 141);
}

void with_help(shell::UnitProgram& program, const SolvingProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.answer.answer_ink = 1;
  show_subtraction(shell, p, false);
  draw_equals_at(shell, 120);
  // Saved before the two reads, which work on the same pen, and put back below so that the last
  // equals sign falls in the same column.
  const int equals_x = shell.pen.equals_x;
  read_glyph_step(shell, p.a_letter_text, 165, 120, static_cast<int>(p.a_letter_text.size()));
  shell.answer.answer_ink = 1;
  // The entry runs from left to right but should end at the right margin, so it starts one answer
  // width before it: a value 20 pixels wide starts 20 pixels left of right_margin_x.
  read_glyph_step(shell, p.ab_text, right_margin_x - shell::glyph_text_width(p.ab_text), 120, static_cast<int>(p.ab_text.size()) + 1);
  shell::clear_strip(shell.platform, 7, 62, 310, 73);
  shell::clear_strip(shell.platform, 27, 152, 292, 172);
  print_at(shell, 21, 6, divide_line(shell, p));
  draw_formula(shell, p.letter, 175, 135);
  shell.pen.equals_x = equals_x;
  draw_equals_at(shell, 135);
  // The two steps above are practice on the way; clearing the score leaves only the value of the
  // letter to count.
  shell.position.problem_score = 0;
  shell.answer.answer_ink = 1;
  const bool right = read_glyph_step(shell, p.b_text, right_margin_x - shell::glyph_text_width(p.b_text), 135, static_cast<int>(p.b_text.size()) + 1);
  if (right) {
    // Cleared a second time because the division line has since been printed on row 21, inside
    // this strip.
    shell::clear_strip(shell.platform, 27, 152, 292, 172);
    shell::show_praise(program);
  }
}

void final_answer(shell::UnitProgram& program, const SolvingProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.position.problem_score = 0;
  shell.answer.answer_ink = 2;
  // Read before anything is drawn here, since drawing the letter with its equals sign overwrites
  // equals_x. Both lines below start from this value, so the correct answer appears directly under
  // the student's.
  const int top_equals_x = shell.pen.equals_x;
  print_wrapped_at(shell, 12, 6, 31, lesson_text(shell.shared, text::final_answer_only));
  print_wrapped_at(shell, 20, 6, 31, lesson_text(shell.shared, text::pencil_and_paper));
  draw_formula(shell, p.letter + "=", top_equals_x - 12, 115);
  const bool right = read_glyph_step(shell, p.b_text, shell.pen.pen_x + 5, 115, static_cast<int>(p.b_text.size()) + 1);
  shell::clear_strip(shell.platform, 27, 152, 292, 172);
  if (right) {
    shell::show_praise(program);
  } else {
    print_at(shell, 18, 6, lesson_text(shell.shared, text::correct_answer));
    draw_formula(shell, p.letter + "=" + p.b_text, top_equals_x - 12, 150);
  }
}

void show_problem(shell::UnitProgram& program, const SolvingProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.text.delay_seconds = 2;
  print_at(shell, 6, 3, course::tr(shell.shared, "Solve:"));
  draw_formula(shell, p.equation(), 90, 45);
  // Modes 1 and 2 work the steps out in the lower panel and need the copy; in later modes equals_x
  // stays as the equation above left it.
  if (shell.position.current_mode <= 2) {
    // The lower panel's copy sets equals_x anew, under which the steps line up.
    draw_formula(shell, p.left_side, 140, 85);
    const int equals_x = shell.pen.equals_x;
    draw_formula_right_aligned(shell, p.right_side, right_margin_x, 85);
    shell.pen.equals_x = equals_x;
  }
}

}  // namespace

shell::LessonScreens solving_lesson(const SolvingProblem& p) {
  return shell::lesson_screens(p, show_problem, demonstrate, with_help, final_answer);
}

}  // namespace linear_equations
