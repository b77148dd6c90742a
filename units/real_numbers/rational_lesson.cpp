// Lesson 3, "Rational Numbers": an equation with a fraction, solved by
// undoing an added constant (form 3) and multiplying by the denominator.
// Formulas are drawn in glyphs; answers are typed in glyphs.
#include "platform/raster/draw.h"
#include "shell/lesson_binding.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "shell/screen.h"
#include "units/real_numbers/lessons.h"
#include "units/real_numbers/unit_tables.h"

namespace real_numbers {

namespace {

// Returns the pen x right after the formula.
int draw_from(shell::ShellState& shell, std::string_view text, int x, int y) {
  draw_formula(shell, text, x, y);
  return shell.pen.pen_x;
}

// The fraction numerator over denominator, centred on `centre_x`, with its bar.
void draw_fraction(shell::ShellState& shell, const FractionProblem& p, int centre_x, int numerator_y,
                   int denominator_y, int bar_y) {
  draw_formula_centred(shell, p.numerator, centre_x, numerator_y);
  draw_formula_centred(shell, p.denominator, centre_x, denominator_y);
  platform::fill_box(shell.platform.display().pixels(), centre_x - 20, bar_y, centre_x + 20, bar_y + 1, 1);
}

std::string add_to_each_side(const shell::ShellState& shell, const FractionProblem& p) {
  return course::format_message(lesson_text(shell.shared, text::add_to_each_side), {signed_text(-p.d)});
}

std::string multiply_equation_by(const shell::ShellState& shell, const FractionProblem& p) {
  return course::format_message(lesson_text(shell.shared, text::multiply_equation_by), {p.denominator});
}

std::string letter_text(const FractionProblem& p) { return std::string(1, p.letter); }

// A glyph answer typed right after a formula ending in "=", also right when
// it is `alternative` (when not empty).
bool read_step(shell::ShellState& shell, const std::string& expected, int answer_left_x, int pen_y,
               const std::string& alternative) {
  shell.answer.alternative_answer = alternative;
  return read_glyph_step(shell, expected, answer_left_x, pen_y, static_cast<int>(expected.size()) + 1);
}

void show_problem(shell::ShellState& shell, const FractionProblem& p) {
  draw_fraction(shell, p, 150, 39, 60, 54);
  draw_formula(shell, p.right_part, 177, 48);
  // A label of two lines beside the fraction, split where its line breaks.
  const std::string_view label = course::tr(shell.shared, "Simplify\nand solve:");
  const std::size_t line_break = label.find('\n');
  print_at(shell, 6, 3, label.substr(0, line_break));
  if (line_break != std::string_view::npos) print_at(shell, 7, 3, label.substr(line_break + 1));
}

void demonstrate(shell::ShellState& shell, const FractionProblem& p) {
  int row = 14;
  int pen_y = 94;
  if (p.form == 3) {
    print_at(shell, 12, 5, add_to_each_side(shell, p));
    draw_fraction(shell, p, 130, 96, 112, 109);
    draw_formula(shell, "=" + p.step1_text, 160, 104);
    shell::pause_for_space(shell);
    row = 17;
    pen_y = 117;
  }
  print_at(shell, row, 5, multiply_equation_by(shell, p));
  draw_formula_centred(shell, p.numerator + "=" + p.multiplied_text, 150, pen_y + 24);
  shell::pause_for_space(shell);
  print_at(shell, row + 4, 5, lesson_text(shell.shared, text::your_answer));
  draw_formula_centred(shell, letter_text(p) + "=" + p.solution_text, 180, pen_y + 40);
}

void with_help(shell::UnitProgram& program, const FractionProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.answer.answer_ink = 1;
  print_at(shell, 21, 5, course::tr(shell.shared, "Use \"*\" to multiply 2 constants."));
  if (p.form == 3) {
    print_at(shell, 12, 5, add_to_each_side(shell, p));
    draw_fraction(shell, p, 110, 96, 112, 109);
    read_step(shell, p.step1_text, draw_from(shell, "=", 140, 104), 104, "");
    blank_at(shell, 12, 5, static_cast<int>(add_to_each_side(shell, p).size()));
  }
  print_at(shell, 12, 5, multiply_equation_by(shell, p));
  const int multiply_y = p.form == 3 ? 120 : 102;
  read_step(shell, p.multiplied_text, draw_from(shell, p.numerator + "=", 135, multiply_y), multiply_y,
            p.alternative);

  shell::clear_strip(shell.platform, 27, 150, 292, 172);
  print_at(shell, p.form == 3 ? 19 : 17, 5, lesson_text(shell.shared, text::your_answer));
  const int answer_y = p.form == 3 ? 141 : 123;
  const int answer_x = draw_from(shell, letter_text(p) + "=", 150, answer_y);
  shell.position.problem_score = 0;
  if (read_step(shell, p.solution_text, answer_x, answer_y, p.alternative)) shell::show_praise(program);
}

// Practice and the unit test: only the value of the letter is asked; "+"
// and "*" are refused there.
void final_answer(shell::UnitProgram& program, const FractionProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.position.problem_score = 0;
  shell.answer.answer_ink = 1;
  print_at(shell, 15, 5, lesson_text(shell.shared, text::your_answer));
  if (read_step(shell, p.solution_text, draw_from(shell, letter_text(p) + "=", 155, 109), 109, "")) {
    shell::show_praise(program);
  } else {
    print_at(shell, 19, 5, lesson_text(shell.shared, text::the_answer_is_colon));
    draw_formula(shell, p.solution_text, 180, 141);
  }
}

}  // namespace

shell::LessonScreens rational_lesson(const FractionProblem& p) {
  return shell::lesson_screens(p, show_problem, demonstrate, with_help, final_answer);
}

}  // namespace real_numbers
