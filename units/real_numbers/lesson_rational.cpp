// Lesson 3, "Rational Numbers": an equation with a fraction, solved by
// undoing an added constant (form 3) and multiplying by the denominator.
// Formulas are drawn in glyphs; answers are typed in glyphs.
#include "platform/raster/draw.h"
#include "shell/answer_entry.h"
#include "shell/glyph_text.h"
#include "shell/navigation.h"
#include "shell/praise.h"
#include "units/real_numbers/lesson_screen.h"
#include "units/real_numbers/unit_problem.h"
#include "units/real_numbers/unit_tables.h"

namespace real_numbers {

namespace {

using namespace screen;

// Hands the text, centre and height over through the shared pen fields, so they keep these values
// after the call.
void draw_centred(shell::ShellState& state, std::string_view text, int centre_x, int y) {
  state.pen.glyph_text = std::string(text);
  state.pen.glyph_centre_x = centre_x;
  state.pen.pen_y = y;
  shell::draw_glyph_text(state);
}

// Returns the pen x right after the formula.
int draw_from(shell::ShellState& state, std::string_view text, int x, int y) {
  shell::draw_glyph_text_at(state, text, x, y);
  return state.pen.pen_x;
}

// The fraction numerator over denominator, centred on `centre_x`, with its bar.
void draw_fraction(shell::ShellState& state, const FractionProblem& p, int centre_x, int numerator_y,
                   int denominator_y, int bar_y) {
  draw_centred(state, p.numerator, centre_x, numerator_y);
  draw_centred(state, p.denominator, centre_x, denominator_y);
  // The bar reaches 20 pixels to each side of the centre, whatever the lengths of the two texts.
  platform::fill_box(pixels(state), centre_x - 20, bar_y, centre_x + 20, bar_y + 1, 1);
}

// The constant is undone by adding its opposite: d = 3 gives "Add -3 to each side."
std::string add_to_each_side(const FractionProblem& p) { return "Add " + signed_text(-p.d) + " to each side."; }

// In form 2 the denominator is the letter itself, so the sentence then names the letter instead of
// a number.
std::string multiply_equation_by(const FractionProblem& p) {
  return std::string(msg(message::multiply_equation_by)) + p.denominator + ".";
}

// Made a string first, because adding a plain char to "=" would be pointer arithmetic, not joined
// text.
std::string letter_text(const FractionProblem& p) { return std::string(1, p.letter); }

// A glyph answer typed right after a formula ending in "=".
void read_glyph_step(shell::ShellState& state, const std::string& expected, int answer_left_x, int pen_y,
                     const std::string& alternative) {
  state.answer.expected_answer = expected;
  // Leaves room for one character more than the expected text: "5*4" allows 4.
  state.answer.answer_max_length = static_cast<int>(expected.size()) + 1;
  state.answer.answer_left_x = answer_left_x;
  // Written on each call, so an alternative from the previous step cannot carry over into this
  // one.
  state.answer.alternative_answer = alternative;
  state.pen.pen_y = pen_y;
  shell::read_glyph_answer(state);
}

// Works the solution out with pauses between the steps. Form 3 has the extra step of removing the
// constant, which pushes the rest down from row 14 to 17 and from pen height 94 to 117; the last
// two formulas are placed relative to these.
void demonstrate(shell::ShellState& state, const FractionProblem& p) {
  int row = 14;
  int pen_y = 94;
  if (p.form == 3) {
    print_at(state, 12, 5, add_to_each_side(p));
    draw_fraction(state, p, 130, 96, 112, 109);
    draw_from(state, "=" + p.step1_text, 160, 104);
    pause_space_bar(state);
    row = 17;
    pen_y = 117;
  }
  print_at(state, row, 5, multiply_equation_by(p));
  draw_centred(state, p.numerator + "=" + p.multiplied_text, 150, pen_y + 24);
  pause_space_bar(state);
  print_at(state, row + 4, 5, msg(message::your_answer));
  draw_centred(state, letter_text(p) + "=" + p.solution_text, 180, pen_y + 40);
}

void work_with_help(shell::UnitProgram& program, const FractionProblem& p) {
  shell::ShellState& state = program.shell;
  state.answer.answer_ink = 1;
  print_at(state, 21, 5, std::string(msg(message::multiply_hint)) + " 2 constants.");
  if (p.form == 3) {
    print_at(state, 12, 5, add_to_each_side(p));
    draw_fraction(state, p, 110, 96, 112, 109);
    // The argument draws "=" before the read starts, and the pen x it returns becomes the left
    // edge of the answer.
    read_glyph_step(state, p.step1_text, draw_from(state, "=", 140, 104), 104, "");
  }
  // Row 12 is used again for the next instruction, so the old sentence is first overwritten with
  // as many spaces as it has characters, 20 for "Add -3 to each side."
  if (p.form == 3) print_at(state, 12, 5, std::string(add_to_each_side(p).size(), ' '));
  print_at(state, 12, 5, multiply_equation_by(p));
  const int multiply_y = p.form == 3 ? 120 : 102;
  // Both orders of the product are passed on: with a = 4 and b = 5 these are "5*4" and, as the
  // alternative, "4*5".
  read_glyph_step(state, p.multiplied_text, draw_from(state, p.numerator + "=", 135, multiply_y), multiply_y,
                  p.alternative);

  // Clears the strip that holds the hint from row 21 before the last step is asked.
  platform::fill_box(pixels(state), 27, 150, 292, 172, 0);
  print_at(state, p.form == 3 ? 19 : 17, 5, msg(message::your_answer));
  const int answer_y = p.form == 3 ? 141 : 123;
  const int answer_x = draw_from(state, letter_text(p) + "=", 150, answer_y);
  state.position.problem_score = 0;
  read_glyph_step(state, p.solution_text, answer_x, answer_y, p.alternative);
  // The praise depends on the state after this last read; the results of the earlier steps are not
  // looked at here.
  if (state.answer.answer_right) shell::show_praise(program);
}

// Practice and the unit test: only the value of the letter is asked; "+"
// and "*" are refused there.
void practise(shell::UnitProgram& program, const FractionProblem& p) {
  shell::ShellState& state = program.shell;
  // Must come before the read, since it zeroes the score. It goes by the mode stored in the shell
  // state, not by the `mode` argument of run_rational_numbers.
  start_scored_answer(program);
  state.answer.answer_ink = 1;
  print_at(state, 15, 5, msg(message::your_answer));
  read_glyph_step(state, p.solution_text, draw_from(state, letter_text(p) + "=", 155, 109), 109, "");
  if (state.answer.answer_right) {
    shell::show_praise(program);
  } else {
    print_at(state, 19, 5, std::string(msg(message::the_answer_is)) + ":");
    draw_from(state, p.solution_text, 180, 141);
  }
}

}  // namespace

// Draws the equation and its two-line instruction, which are common to all modes, then hands the
// rest of the screen to the routine for the mode.
void run_rational_numbers(shell::UnitProgram& program, const UnitProblem& problem, int mode) {
  shell::ShellState& state = program.shell;
  const FractionProblem& p = problem.fraction;
  draw_fraction(state, p, 150, 39, 60, 54);
  draw_from(state, p.right_part, 177, 48);
  const std::string_view simplify = msg(message::simplify_and_solve);
  print_at(state, 6, 3, simplify.substr(0, 8));
  // The instruction is cut by character counts, its first 8 and last 10. A text shorter than 10
  // characters would make the unsigned start wrap round and substr throw, so changed wording needs
  // new counts.
  print_at(state, 7, 3, simplify.substr(simplify.size() - 10));
  switch (mode) {
    case 1: demonstrate(state, p); break;
    case 2: work_with_help(program, p); break;
    default: practise(program, p); break;
  }
}

}  // namespace real_numbers
