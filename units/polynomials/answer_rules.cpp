// The Polynomials unit's renderer characters and glyph answer keys.
#include "units/polynomials/answer_rules.h"

#include "shell/answer_entry.h"
#include "shell/glyph_text.h"
#include "shell/pen_steps.h"

namespace polynomials {

namespace {

constexpr int multiplying_lesson = 3;
constexpr int combining_lesson = 2;
constexpr int degree_lesson = 4;

using shell::is_digit;
// Only lowercase a to z count as letters, so a capital in a formula falls through to the default
// case and draws nothing.
bool is_letter(char ch) { return ch >= 'a' && ch <= 'z'; }

platform::Framebuffer& pixels(shell::ShellState& state) { return state.platform.display().pixels(); }

void draw_letter(shell::ShellState& state, char letter) {
  // The pen moves on also for a letter that is none of the problem's.
  shell::pen_problem_letter(state, letter, letter_advance);
}

void draw_exponent(shell::ShellState& state, char digit) {
  // The multiplying lesson keeps x and x2 one column wide.
  shell::pen_small_digit(state, digit, state.position.current_lesson == multiplying_lesson ? 0 : exponent_advance);
}

void draw_digit(shell::ShellState& state, char digit) { shell::pen_digit(state, digit); }

// "+" or "-".
void draw_sign(shell::ShellState& state, char sign, int ink) { shell::pen_sign(state, sign, 3, 12, ink); }

void draw_equals(shell::ShellState& state, int ink) { shell::pen_equals(state, 5, 16, ink); }

}  // namespace

// Without this reset, a formula that ended in a letter would affect the next one: after "3x", the
// 2 that opens "2x" would be drawn as an exponent.
void AnswerRules::begin_formula(shell::ShellState& /*state*/) { exponent_next_ = false; }

// Draws one character and remembers whether a following digit is an exponent. In "3x2+5" the 3 is
// full size, x sets exponent_next_, the 2 is raised, "+" clears the flag and the 5 is full size
// again.
void AnswerRules::draw_formula_char(shell::ShellState& state, char ch) {
  auto& pen = state.pen;
  auto& fb = pixels(state);
  const int lesson = state.position.current_lesson;
  const int answer_ink = state.answer.answer_ink;
  if (is_digit(ch)) {
    // Digits that follow a letter stay exponents until another character.
    if (exponent_next_)
      draw_exponent(state, ch);
    else
      draw_digit(state, ch);
    // Returning before the flag is updated keeps it set through a run of digits, so both digits of
    // "x12" are raised.
    return;
  }
  const bool exponent_after = is_letter(ch);
  switch (ch) {
    case '.':
      if (pen.vertical) pen.pen_x += filler_advance;
      break;
    // The dot sits in the middle of a 10-pixel advance, 5 pixels on either side of its starting
    // point.
    case '*':
      pen.pen_x += 5;
      shell::draw_dot(fb, pen.pen_x, pen.pen_y + 5, 2, 2);
      pen.pen_x += 5;
      break;
    case '(':
      shell::pen_open_paren(state, 8, answer_ink);
      break;
    case ')':
      shell::pen_close_paren(state, 8, answer_ink);
      break;
    case '/':
      shell::draw_division_sign(fb, pen.pen_x, pen.pen_y, pen.ink, answer_ink);
      pen.pen_x += 10;
      break;
    case '-':
      // This branch leaves the pen where it is. On a line starting at x 100 the minus is drawn at
      // 88 and the coefficient still begins at 100; draw_sign would push the whole line out of its
      // columns.
      if (pen.vertical && pen.previous_char == 0 && lesson != multiplying_lesson) {
        // Left of the line's start, so that its terms stay in the columns of
        // lines that start with a positive coefficient (and show no sign).
        shell::draw_minus(fb, pen.pen_x - leading_minus_offset, pen.pen_y, pen.ink);
      } else {
        draw_sign(state, ch, pen.ink);
      }
      break;
    case '+':
      draw_sign(state, ch, pen.ink);
      break;
    case '=':
      draw_equals(state, pen.ink);
      break;
    default:
      if (exponent_after) draw_letter(state, ch);
      break;  // the blank and anything else: nothing
  }
  // Every character that is not a digit reaches this line, so a sign, a bracket or even a filler
  // ends a run of exponent digits.
  exponent_next_ = exponent_after;
}

// Only decides whether the key is taken; the count it checks is raised in draw_glyph_key. With
// four signs already typed, another "+" is refused, but in the degree lesson "=" is still taken as
// the fifth. Keys whose name is not exactly one character long are refused first, which also keeps
// key[0] valid.
bool AnswerRules::accepts_glyph_key(const shell::ShellState& state, const platform::Key& key) const {
  if (key.size() != 1) return false;
  const char ch = key[0];
  const int signs = state.answer.sign_count;
  if (shell::is_problem_letter(state.problem, ch) || is_digit(ch)) return true;
  if (ch == '-' || ch == '+') return signs < max_signs;
  if (ch == '=') return state.position.current_lesson == degree_lesson && signs < max_signs_with_equals;
  return false;
}

void AnswerRules::draw_glyph_key(shell::ShellState& state, char key) {
  auto& pen = state.pen;
  auto& answer = state.answer;
  if (is_digit(key)) {
    // The key being drawn must not be in typed_answer yet, because the last character there is
    // taken as the one before it. The empty check must come first, since back() on an empty string
    // is undefined.
    const bool after_letter = !answer.typed_answer.empty() && is_letter(answer.typed_answer.back());
    if (after_letter)
      draw_exponent(state, key);
    else
      draw_digit(state, key);
    return;
  }
  if (key == '-' || key == '+') {
    if (state.position.current_lesson >= combining_lesson) pen.pen_x += typed_sign_gap;
    draw_sign(state, key, answer.answer_ink);
    // This count is what accepts_glyph_key compares with its limits, so each sign drawn here must
    // raise it once.
    answer.sign_count += 1;
    return;
  }
  if (key == '=') {
    draw_equals(state, answer.answer_ink);
    answer.sign_count += 1;
    return;
  }
  draw_letter(state, key);
}

int AnswerRules::erase_left_margin(const shell::ShellState& state) const {
  return state.position.current_lesson == 1 ? 5 : 0;
}

int AnswerRules::erase_depth(const shell::ShellState& /*state*/) const { return 14; }

// Modes 1 and 2 are the worked modes. The combining lesson is left out because its column_work
// draws the answer in columns after the entry, whether or not it was right.
bool AnswerRules::corrects_glyph_answer(const shell::ShellState& state) const {
  const int mode = state.position.current_mode;
  return (mode == 1 || mode == 2) && state.position.current_lesson != combining_lesson;
}

void AnswerRules::draw_glyph_correction(shell::ShellState& state) {
  const std::string& aligned = state.answer.correction_text;
  // The lesson check matters as well as the empty check: correction_text may still hold a value
  // set by the multiplying lesson, and the other lessons must show expected_answer instead.
  const bool use_aligned = state.position.current_lesson == multiplying_lesson && !aligned.empty();
  shell::draw_correction_text(state, use_aligned ? aligned : state.answer.expected_answer,
                              state.answer.answer_left_x);
}

char AnswerRules::accept_text_key(const shell::ShellState& /*state*/, const platform::Key& /*key*/) const { return 0; }

}  // namespace polynomials
