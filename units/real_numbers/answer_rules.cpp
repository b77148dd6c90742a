// The Real Numbers unit's renderer characters, glyph answer keys and text
// answer rules.
#include "units/real_numbers/answer_rules.h"

#include <algorithm>

#include "shell/answer_entry.h"
#include "shell/glyph_text.h"
#include "shell/pen_steps.h"
#include "shell/shell_state.h"
#include "units/real_numbers/unit_tables.h"

namespace real_numbers {

namespace {
using shell::is_digit;
// Lower case only: a capital letter counts as no letter here, so place_formula_char skips it.
bool is_letter(char c) { return c >= 'a' && c <= 'z'; }
// With wide_zero, "100" advances 10 + 12 + 12 = 34 pixels; without it, 30.
int digit_advance(char ch, bool wide_zero) { return (ch == '0' && wide_zero) ? 12 : 10; }

bool wide_zero(const shell::ShellState& state) { return state.position.current_lesson == lesson_rational; }

// Without a letter this yields '\0'. accepts_glyph_key turns '\0' keys away before comparing, so
// such a problem takes no letter key at all.
char problem_letter(const shell::ShellState& state) {
  const std::string& letter = state.problem.problem_variables[1];
  return letter.empty() ? '\0' : letter[0];
}

// The one printable character of a key, or 0 for an extended key.
char key_char(const platform::Key& key) { return key.size() == 1 ? key[0] : '\0'; }
}  // namespace

// Takes its spacing from place_formula_char, the same rule layout_formula uses, so a computed
// layout and the drawn formula agree as long as both start from the same pen with after_digit
// false.
void AnswerRules::draw_formula_char(shell::ShellState& state, char ch) {
  shell::GlyphPen& pen = state.pen;
  const GlyphStep step = place_formula_char(ch, pen.pen_x, pen.after_digit, wide_zero(state));
  // Must come before the switch: a blank would otherwise reach the default branch and be drawn as
  // a letter.
  if (!step.drawn) return;
  auto& fb = state.platform.display().pixels();
  const int x = step.glyph_x;
  const int y = pen.pen_y;
  switch (ch) {
    case '+': shell::draw_plus(fb, x, y, pen.ink); break;
    case '-': shell::draw_minus(fb, x, y, pen.ink); break;
    case '=': shell::draw_equals(fb, x, y, pen.ink); break;
    case '*': shell::draw_dot(fb, x + 6, y + 5, 2, pen.ink); break;
    case '(': shell::draw_open_paren(fb, x, y, 1, 7); break;
    case ')': shell::draw_close_paren(fb, x, y, 1, 7); break;
    default:
      if (is_digit(ch))
        shell::draw_digit_glyph(fb, state.shared.images, ch - '0', x, y, platform::PutMode::copy);
      else
        shell::draw_letter_glyph(fb, state.shared.images, state.problem, ch, x, y);
  }
  // Carries the spacing to the next character. From pen 100, "3+4" puts 3 at 100, the plus at 110
  // + 3 = 113 and 4 at 123, leaving the pen at 133.
  pen.pen_x = step.next_x;
  pen.after_digit = step.after_digit;
}

// Judged against what is typed so far, not counting this key, so the limits in glyph_key_taken
// compare with the count before the key is added.
bool AnswerRules::accepts_glyph_key(const shell::ShellState& state, const platform::Key& key) const {
  const char ch = key_char(key);
  if (ch == '\0') return false;
  return glyph_key_taken(state.position.current_mode, problem_letter(state), state.answer.typed_answer, ch);
}

// Expects a key that accepts_glyph_key has let through: there is no drawn check, and whatever is
// not a digit, sign or dot is drawn as the problem's letter.
void AnswerRules::draw_glyph_key(shell::ShellState& state, char key) {
  shell::GlyphPen& pen = state.pen;
  const GlyphStep step = place_answer_key(key, pen.pen_x, pen.after_digit, wide_zero(state));
  auto& fb = state.platform.display().pixels();
  const int x = step.glyph_x;
  const int y = pen.pen_y;
  // The signs and the dot use the answer's own ink, where draw_formula_char uses the pen's.
  const int ink = state.answer.answer_ink;
  switch (key) {
    case '+': shell::draw_plus(fb, x, y, ink); break;
    case '-': shell::draw_minus(fb, x, y, ink); break;
    case '*': shell::draw_dot(fb, x + 6, y + 5, 2, ink); break;
    default:
      if (is_digit(key))
        shell::draw_digit_glyph(fb, state.shared.images, key - '0', x, y, platform::PutMode::copy);
      else
        shell::draw_letter_glyph(fb, state.shared.images, state.problem, key, x, y);
  }
  // Counts the plus and minus signs drawn in the answer; the dot is not included.
  if (key == '+' || key == '-') ++state.answer.sign_count;
  pen.pen_x = step.next_x;
  pen.after_digit = step.after_digit;
}

bool AnswerRules::corrects_glyph_answer(const shell::ShellState& state) const {
  return state.position.current_mode == 2;
}

// Returns the character to add, or '\0' for a refusal. Extended keys are longer than one character
// and are refused before the lesson's rule is asked.
char AnswerRules::accept_text_key(const shell::ShellState& state, const platform::Key& key) const {
  const char ch = key_char(key);
  if (ch == '\0') return '\0';
  return text_key_taken(state.position.current_lesson, state.answer.typed_answer, ch) ? ch : '\0';
}

bool AnswerRules::beeps_on_refused_text_key(const shell::ShellState&) const { return false; }

bool AnswerRules::text_answer_complete(const shell::ShellState& state) const {
  return text_entry_complete(state.position.current_lesson, state.answer.typed_answer,
                             state.answer.expected_answer, state.answer.answer_max_length);
}

bool AnswerRules::text_answer_right(const shell::ShellState& state) const {
  return text_answer_correct(state.position.current_lesson, state.answer.typed_answer,
                             state.answer.expected_answer);
}

bool AnswerRules::corrects_text_answer(const shell::ShellState& state) const {
  return state.position.current_mode == 2 && state.position.current_lesson != lesson_multiply_divide;
}

GlyphStep place_formula_char(char ch, int pen_x, bool after_digit, bool wide_zero) {
  GlyphStep step{true, pen_x, pen_x, after_digit};
  // The advance is measured from the shifted glyph, not from the old pen. An "=" after a digit
  // with the pen at 50 is drawn at 55 and moves the pen to 71.
  auto advance = [&](int before, int after, bool digit_after) {
    step.glyph_x = pen_x + before;
    step.next_x = step.glyph_x + after;
    step.after_digit = digit_after;
  };
  if (is_digit(ch)) {
    advance(0, digit_advance(ch, wide_zero), true);
  } else if (ch == '+' || ch == '-') {
    advance(after_digit ? 3 : 0, 10, false);
  } else if (ch == '=') {
    advance(after_digit ? 5 : 0, 16, false);
  } else if (ch == '*') {
    // Intentionally keeps after_digit: a sign after the dot is spaced as
    // after the digit before it.
    advance(0, 12, after_digit);
  } else if (ch == '(') {
    // Drawn 5 left of the pen, so the net move is only 7. Keeping after_digit shifts a sign inside
    // the parenthesis: from 0, "2(-" puts 2 at 0, the parenthesis at 5 and the minus at 17 + 3 =
    // 20.
    advance(-5, 12, after_digit);
  } else if (ch == ')') {
    advance(0, 12, false);
  } else if (is_letter(ch)) {
    advance(0, 13, false);
  } else {
    // next_x and after_digit keep their incoming values, so "3 +" is spaced exactly like "3+".
    step.drawn = false;  // a blank (or anything else) leaves the pen where it is
  }
  return step;
}

// Unlike in a formula, the dot clears after_digit. From 0, "3*-" puts the minus at 22 here but at
// 25 through place_formula_char.
GlyphStep place_answer_key(char ch, int pen_x, bool after_digit, bool wide_zero) {
  GlyphStep step{true, pen_x, pen_x, false};
  if (is_digit(ch)) return place_formula_char(ch, pen_x, after_digit, wide_zero);
  switch (ch) {
    case '-':
      step.glyph_x = pen_x + (after_digit ? 5 : 0);
      step.next_x = step.glyph_x + 10;
      break;
    case '+':
      step.glyph_x = pen_x + (after_digit ? 5 : 0);
      step.next_x = step.glyph_x + 13;
      break;
    case '*':
      step.next_x = pen_x + 12;
      break;
    default:  // the problem's letter
      step.next_x = pen_x + 13;
      break;
  }
  return step;
}

// Keeps its own pen and digit flag and touches no shell state. From 0, "12=" gives 1 at 0, 2 at
// 10, "=" at 25 and end_x 41; an empty text gives no glyphs and end_x equal to pen_x.
GlyphLayout layout_formula(std::string_view text, int pen_x, bool wide_zero) {
  GlyphLayout layout;
  bool after_digit = false;
  for (const char ch : text) {
    const GlyphStep step = place_formula_char(ch, pen_x, after_digit, wide_zero);
    if (step.drawn) {
      layout.glyphs.push_back({ch, step.glyph_x});
      pen_x = step.next_x;
      after_digit = step.after_digit;
    }
  }
  layout.end_x = pen_x;
  return layout;
}

bool text_key_taken(int lesson, std::string_view typed, char key) {
  if (is_digit(key)) return true;
  if (key == '+' || key == '-') return typed.empty() && lesson != lesson_absolute_value;
  return false;
}

// A full field ends the entry whether or not it is right; a shorter one ends only when it is
// already right. With "-7" expected and room for two, "-" goes on and "-7" or "-3" ends it.
bool text_entry_complete(int lesson, std::string_view typed, std::string_view expected, int max_length) {
  if (static_cast<int>(typed.size()) >= max_length) return true;
  return text_answer_correct(lesson, typed, expected);
}

bool text_answer_correct(int lesson, std::string_view typed, std::string_view expected) {
  if (typed == expected) return true;
  // Intentionally no value for a lone sign: it is not yet a number, so it
  // neither ends the entry nor counts as the answer 0, and +0 can be typed.
  const bool is_number = std::ranges::any_of(typed, is_digit);
  // The digit test comes before the conversion, so numeric_value is never asked about an empty
  // text or a lone sign here.
  return lesson == lesson_add_subtract && is_number && shell::numeric_value(typed) == shell::numeric_value(expected);
}

// The key must not be '\0': with no problem letter, the default case would match it.
bool glyph_key_taken(int mode, char letter, std::string_view typed, char key) {
  const bool helped = mode == 1 || mode == 2;
  if (is_digit(key)) return true;
  switch (key) {
    case '-':
      // The count excludes the new key, so a second minus is taken and a third refused.
      return std::ranges::count(typed, '-') < 2;
    case '+':
      return helped;
    case '*':
      return helped && std::ranges::count(typed, '*') == 0;
    default:
      return key == letter && std::ranges::count(typed, letter) == 0;
  }
}

}  // namespace real_numbers
