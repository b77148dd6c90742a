// The Inequalities unit's renderer characters, glyph answer keys and text
// answer keys.
#include "units/inequalities/answer_rules.h"

#include "shell/glyph_text.h"
#include "shell/pen_steps.h"
#include "units/inequalities/inequality_glyphs.h"

namespace inequalities {

namespace {
// draw_glyph_key counts each drawn minus in sign_count, and accepts_glyph_key refuses the key once
// the count has reached this limit.
constexpr int max_minus_per_answer = 3;

using shell::is_digit;
bool is_sign(char ch) { return ch == '<' || ch == '>'; }

// The absolute-value lesson sets its digits closer together.
int digit_advance(const shell::ShellState& state) { return state.position.current_lesson == 3 ? 8 : 10; }

void draw_digit(shell::ShellState& state, char digit) {
  shell::pen_digit(state, digit, digit_advance(state), platform::PutMode::copy);
}

void draw_letter(shell::ShellState& state, char letter) { shell::pen_problem_letter(state, letter, 13); }

// The fraction slash, in formulas and typed alike: 5 pixels from a digit
// before it, 7 on, and the next sign is spaced as after no digit.
void draw_slash(shell::ShellState& state) {
  auto& pen = state.pen;
  // The gap depends on after_digit, so it has to be taken before the flag is cleared at the end.
  pen.pen_x += shell::gap_after_digit(pen, 5);
  draw_slash_glyph(state.platform.display().pixels(), pen.pen_x, pen.pen_y, state.answer.answer_ink);
  pen.pen_x += 7;
  pen.after_digit = false;
}
}  // namespace

void AnswerRules::draw_formula_char(shell::ShellState& state, char ch) {
  auto& pen = state.pen;
  auto& fb = state.platform.display().pixels();
  // As a factor of 0 or 1 the flag switches the extra gap after a digit on or off: a sign moves 5
  // * 1 + 3 = 8 pixels after a digit and 3 otherwise.
  const int flag = pen.after_digit ? 1 : 0;
  const int answer_ink = state.answer.answer_ink;
  if (is_digit(ch)) {
    draw_digit(state, ch);
    return;
  }
  if (ch >= 'a' && ch <= 'z') {
    draw_letter(state, ch);
    pen.after_digit = false;
    return;
  }
  switch (ch) {
    case '<':
    case '>':
      // A sign keeps after_digit as it is.
      pen.pen_x += 5 * flag + 3;
      draw_sign_glyph(fb, ch, pen.pen_x, pen.pen_y, answer_ink);
      pen.pen_x += 13;
      break;
    case '+':
    case '-':
      // The flag a "<" or ">" leaves standing still counts here, so in "3<-5" the minus gets its 3
      // extra pixels although the sign stands between it and the digit.
      shell::pen_sign(state, ch, 3 * flag, 10, pen.ink);
      pen.after_digit = false;
      break;
    case '/':
      draw_slash(state);
      break;
    case '[':
      pen.pen_x += 5 * flag;
      draw_bar_glyph(fb, pen.pen_x, pen.pen_y, answer_ink);
      pen.pen_x += 5;
      pen.after_digit = false;
      break;
    default:  // anything else is skipped; the pen stays
      break;
  }
}

// A formula drawn earlier may have ended in a digit; a flag left over from it would push a first
// "-" or "/" 5 pixels to the right.
void AnswerRules::begin_glyph_attempt(shell::ShellState& state) { state.pen.after_digit = false; }

bool AnswerRules::accepts_glyph_key(const shell::ShellState& state, const platform::Key& key) const {
  if (key.size() != 1) return false;
  const char ch = key[0];
  const auto& answer = state.answer;
  const bool nothing_typed = answer.typed_answer.empty();
  // This test returns before the others, so with "<4" expected a digit or minus is refused as
  // first key. Both signs pass, which leaves the wrong one open to the learner.
  if (nothing_typed && !answer.expected_answer.empty() && is_sign(answer.expected_answer[0])) return is_sign(ch);
  if (ch == '-') return answer.sign_count < max_minus_per_answer;
  if (is_digit(ch) || ch == '/') return true;
  if (is_sign(ch)) return nothing_typed;
  if (shell::is_first_problem_letter(state.problem, ch)) {
    const int lesson = state.position.current_lesson;
    const int mode = state.position.current_mode;
    return lesson >= 2 && lesson <= 4 && (mode == 1 || mode == 2);
  }
  return false;
}

// Relies on accepts_glyph_key having filtered the key: whatever is no digit, minus, slash or sign
// is drawn as a letter.
void AnswerRules::draw_glyph_key(shell::ShellState& state, char key) {
  auto& pen = state.pen;
  auto& fb = state.platform.display().pixels();
  const int ink = state.answer.answer_ink;
  if (is_digit(key)) {
    draw_digit(state, key);
  } else if (key == '-') {
    shell::pen_sign(state, key, shell::gap_after_digit(pen, 5), 10, ink);
    state.answer.sign_count += 1;
    pen.after_digit = false;
  } else if (key == '/') {
    draw_slash(state);
  } else if (is_sign(key)) {
    // No gap is added before the sign, since it is accepted only as the first key, when no digit
    // precedes it. It advances 12 pixels here, against 13 in a formula.
    draw_sign_glyph(fb, key, pen.pen_x, pen.pen_y, ink);
    pen.pen_x += 12;
  } else {
    draw_letter(state, key);
  }
}

// Returns the character to enter, or 0 for a refused key. A typed "D" comes back as "d", so
// capitals and small letters give the same answer text.
char AnswerRules::accept_text_key(const shell::ShellState& /*state*/, const platform::Key& key) const {
  if (key.size() != 1) return 0;
  char ch = key[0];
  if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  const bool letter = ch >= 'a' && ch <= 'z';
  if (is_digit(ch) || letter || ch == '-' || ch == '+' || ch == '.' || is_sign(ch)) return ch;
  return 0;
}

bool AnswerRules::beeps_on_refused_text_key(const shell::ShellState& /*state*/) const { return false; }

}  // namespace inequalities
