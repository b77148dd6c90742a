// Drawing steps of the units' glyph rules, on the glyph primitives.
#include "shell/pen_steps.h"

#include "shell/glyph_text.h"

namespace shell {

namespace {
platform::Framebuffer& pixels(ShellState& state) { return state.platform.display().pixels(); }
}  // namespace

// Only strings of exactly one character can match, so an empty slot never counts as a letter. The
// search starts at index 1; element 0 is not looked at.
bool is_problem_letter(const ProblemParts& problem, char ch) {
  for (std::size_t i = 1; i <= 3; ++i) {
    const std::string& letter = problem.problem_variables[i];
    if (letter.size() == 1 && letter[0] == ch) return true;
  }
  return false;
}

bool is_first_problem_letter(const ProblemParts& problem, char ch) {
  const std::string& letter = problem.problem_variables[1];
  return letter.size() == 1 && letter[0] == ch;
}

int gap_after_digit(const GlyphPen& pen, int gap) { return pen.after_digit ? gap : 0; }

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

int digit_advance(char digit) { return digit == '0' ? 12 : 10; }

void pen_digit(ShellState& state, char digit) { pen_digit(state, digit, digit_advance(digit)); }

void pen_small_digit(ShellState& state, char digit, int advance) {
  GlyphPen& pen = state.pen;
  // The picture index is the distance from '0', so the caller must pass '0' to '9'. after_digit is
  // left alone: a sign after an exponent keeps the gap, or the lack of one, set by what stood
  // before the exponent.
  draw_small_digit(pixels(state), state.shared.images, digit - '0', pen.pen_x, pen.pen_y);
  pen.pen_x += advance;
}

void pen_digit(ShellState& state, char digit, int advance, platform::PutMode mode) {
  GlyphPen& pen = state.pen;
  draw_digit_glyph(pixels(state), state.shared.images, digit - '0', pen.pen_x, pen.pen_y, mode);
  pen.pen_x += advance;
  pen.after_digit = true;
}

void pen_problem_letter(ShellState& state, char letter, int advance, bool ends_number) {
  GlyphPen& pen = state.pen;
  draw_letter_glyph(pixels(state), state.shared.images, state.problem, letter, pen.pen_x, pen.pen_y);
  pen.pen_x += advance;
  if (ends_number) pen.after_digit = false;
}

void pen_sign(ShellState& state, char sign, int gap, int advance, int ink) {
  GlyphPen& pen = state.pen;
  auto& fb = pixels(state);
  // The gap goes in before the switch, so an unknown sign still moves the pen by gap + advance.
  pen.pen_x += gap;
  switch (sign) {
    case '+': draw_plus(fb, pen.pen_x, pen.pen_y, ink); break;
    case '-': draw_minus(fb, pen.pen_x, pen.pen_y, ink); break;
    case '/': draw_division_sign(fb, pen.pen_x, pen.pen_y, ink); break;
    case '=': draw_equals(fb, pen.pen_x, pen.pen_y, ink); break;
    default: break;
  }
  pen.pen_x += advance;
}

void pen_equals(ShellState& state, int gap, int advance, int ink) {
  GlyphPen& pen = state.pen;
  pen.pen_x += gap;
  draw_equals(pixels(state), pen.pen_x, pen.pen_y, ink);
  // Stored between the two moves, so equals_x is the left edge of the sign itself. With the pen at
  // 100, gap 5 and advance 16, equals_x becomes 105 and the pen ends at 121.
  pen.equals_x = pen.pen_x;
  pen.pen_x += advance;
}

void pen_open_paren(ShellState& state, int advance, int colour) {
  draw_open_paren(pixels(state), state.pen.pen_x, state.pen.pen_y, colour);
  state.pen.pen_x += advance;
}

void pen_close_paren(ShellState& state, int advance, int colour) {
  draw_close_paren(pixels(state), state.pen.pen_x, state.pen.pen_y, colour);
  state.pen.pen_x += advance;
}

void pen_plain_formula_char(ShellState& state, char ch, const PlainPen& plain) {
  GlyphPen& pen = state.pen;
  // Taken before any branch runs, while after_digit still describes the glyphs already drawn. With
  // the default advances "3+4" from x = 0 puts the 3 at 0, the plus at 10 + 5 = 15 and the 4 at
  // 27.
  const int gap = gap_after_digit(pen, plain.sign_gap);
  if (is_digit(ch)) {
    pen_digit(state, ch);
  } else if (ch >= 'a' && ch <= 'z') {
    // The pen moves on also for a letter that is not one of the problem's.
    pen_problem_letter(state, ch, plain.letter_advance, true);
  } else {
    switch (ch) {
      case '+':
      case '-':
        // after_digit survives a sign, so in "3=-2" the minus gets the gap as well as the equals
        // sign.
        pen_sign(state, ch, gap, plain.plus_minus_advance, pen.ink);
        break;
      case '/':
        pen_sign(state, ch, gap, plain.slash_advance, pen.ink);
        break;
      case '=':
        pen_equals(state, gap, plain.equals_advance, pen.ink);
        break;
      case '(':
        pen_open_paren(state, 8);
        // Ends the number, so a sign straight after the parenthesis, as in "(-3", is drawn without
        // a gap.
        pen.after_digit = false;
        break;
      case ')':
        pen_close_paren(state, 12);
        pen.after_digit = false;
        break;
      default:  // the blank and anything else: nothing, the pen stays
        break;
    }
  }
}

}  // namespace shell
