// The glyph and text answer readers and the default answer rules.
#include "shell/answer_entry.h"
#include "shared/messages.h"

#include <algorithm>
#include <cmath>

#include "platform/raster/draw.h"
#include "shell/glyph_text.h"
#include "shell/keys_input.h"
#include "shell/problem_building.h"
#include "shell/screen.h"
#include "shell/text_layout.h"
#include "shell/unit_rules.h"

namespace shell {

namespace {
constexpr double correction_pause_seconds = 2;

bool in_worked_mode(const ShellState& state) {
  return state.position.current_mode == 1 || state.position.current_mode == 2;
}

void trace_answer_start(ShellState& state, const char* kind) {
  state.platform.events().answer_awaited(kind, state.answer.expected_answer, state.answer.answer_max_length);
}

void tell_judged(ShellState& state) {
  const AnswerEntry& answer = state.answer;
  state.platform.events().answer_judged(answer.answer_right, answer.expected_answer, answer.typed_answer);
  announce_judged(state);
}

// These apply to one answer. Left in place, an alternative_answer would be accepted for the next
// problem too, and an old redo_prefix would be drawn when that one is started over.
void clear_one_shot_parameters(AnswerEntry& answer) {
  answer.alternative_answer.clear();
  answer.redo_prefix.clear();
  answer.redo_prefix_x = 0;
  answer.correction_text.clear();
}

void erase_glyph_field(ShellState& state) {
  const auto& answer = state.answer;
  const int left = answer.answer_left_x - state.rules.erase_left_margin(state);
  platform::fill_box(state.platform.display().pixels(), left, state.pen.pen_y - 3, answer.answer_right_x,
                     state.pen.pen_y + state.rules.erase_depth(state), 0);
}

// Reads one key of a glyph answer: Enter and a redo request come back at
// once; an accepted key is drawn and appended; any other key beeps.
platform::Key read_glyph_key(ShellState& state) {
  state.last_key = wait_key_or_redo(state.platform, state.position.nav_request);
  // last_key keeps the key as it was pressed; the lower-case copy is what gets tested, drawn and
  // stored, so an A is compared with the expected answer as a.
  const platform::Key key = to_lower_case(state.last_key);
  if (key == platform::key_enter || state.position.nav_request == NavRequest::redo) return key;
  if (key.size() == 1 && state.rules.accepts_glyph_key(state, key)) {
    // The bar is drawn at pen_x, so it is erased before draw_glyph_key, which may move the pen.
    draw_glyph_cursor(state, 0);
    state.rules.draw_glyph_key(state, key[0]);
    state.answer.typed_answer += key[0];
  } else {
    state.platform.bell();
  }
  return key;
}

int pixel(double position) { return static_cast<int>(std::lround(position)); }

void draw_text_cursor(ShellState& state, int colour) {
  const int x = pixel(state.text.text_cursor_x);
  const int y = pixel(state.text.text_cursor_y);
  platform::fill_box(state.platform.display().pixels(), x, y - 1, x + 8, y, colour);
}

// Reads keys at the saved position until one is taken (printed and
// appended), Enter ends a non-empty answer, or a redo request arrives.
// Returns the key that ended the wait.
platform::Key read_text_key(ShellState& state) {
  auto& platform = state.platform;
  for (;;) {
    restore_cursor(platform, state.text);
    draw_text_cursor(state, 2);
    platform.enable_trap(platform::key_f10, true);
    state.last_key = wait_key_or_redo(platform, state.position.nav_request);
    const platform::Key& key = state.last_key;
    const bool redo = state.position.nav_request == NavRequest::redo;
    if (redo || (key == platform::key_enter && !state.answer.typed_answer.empty())) {
      draw_text_cursor(state, 0);
      // A redo comes back as an empty key; nav_request stays set for read_field_answer, which
      // tells a redo by it and resets it.
      return redo ? platform::Key{} : key;
    }
    if (key == platform::key_enter) continue;  // Enter on an empty answer is ignored
    // The rule returns the character to print, or 0 to refuse the key. That character, not the
    // key, is appended, so a rule can turn one into another.
    const char ch = state.rules.accept_text_key(state, key);
    if (ch != 0) {
      draw_text_cursor(state, 0);
      restore_cursor(platform, state.text);
      platform.display().print(std::string(1, ch));
      state.answer.typed_answer += ch;
      state.rules.on_text_key_taken(state, ch);
      return key;
    }
    if (state.rules.beeps_on_refused_text_key(state)) platform.bell();
  }
}
// ---- Text entry in bare cells (TextEntryStyle::cells) ----------------------

// Bottom bar with "Use (F10) to erase" and F10 on; keys typed ahead stay.
void show_cell_prompt(ShellState& state) {
  auto& platform = state.platform;
  clear_bottom_bar(platform);
  platform.enable_trap(platform::key_f10, true);
  put_image(platform, state.shared.images.erase_hint, 62, 180, platform::PutMode::inverted);
}

// The bar just below the cell (row, column).
void draw_cell_cursor(ShellState& state, int row, int column, int colour) {
  // Rows and columns count from 1 in cells of 8 pixels: row 5, column 3 gives the bar from (15,
  // 41) to (23, 42).
  platform::fill_box(state.platform.display().pixels(), 8 * column - 9, 8 * row + 1, 8 * column - 1, 8 * row + 2,
                     colour);
}

// Clears from the first cell through the one waiting at column, and a little below the row for the
// bar. Row 5 from column 10 to column 12 gives (72, 32) to (96, 41).
void erase_typed_cells(ShellState& state, int row, int start_column, int column) {
  platform::fill_box(state.platform.display().pixels(), 8 * start_column - 8, 8 * row - 8, 8 * column, 8 * row + 1, 0);
}

// One attempt at a cell answer, from an empty field; false when it is to
// start over (F10, or Enter on nothing typed).
bool read_cell_attempt(ShellState& state, int row, int start_column) {
  auto& platform = state.platform;
  auto& answer = state.answer;
  show_cell_prompt(state);
  answer.typed_answer.clear();
  state.rules.begin_text_attempt(state);
  int column = start_column;
  // With a maximum of 0 or less no key is read, and the attempt ends with an empty answer.
  while (static_cast<int>(answer.typed_answer.size()) < answer.answer_max_length) {
    platform.display().locate(row, column);
    draw_cell_cursor(state, row, column, 2);
    platform.enable_trap(platform::key_f10, true);
    state.last_key = wait_key_or_redo(platform, state.position.nav_request);
    const bool redo = state.position.nav_request == NavRequest::redo;
    if (redo || state.last_key == platform::key_enter) {
      draw_cell_cursor(state, row, column, 0);
      // Enter with something typed finishes the answer; a redo or an empty Enter falls through to
      // the erasing and a new attempt.
      if (!redo && !answer.typed_answer.empty()) return true;
      state.position.nav_request = NavRequest::none;
      erase_typed_cells(state, row, start_column, column);
      return false;
    }
    const char ch = state.rules.accept_text_key(state, state.last_key);
    if (ch == 0) {
      if (state.rules.beeps_on_refused_text_key(state)) platform.bell();
      continue;  // the same cell
    }
    platform.display().print_at(row, column, std::string(1, ch));
    draw_cell_cursor(state, row, column, 0);
    answer.typed_answer += ch;
    state.rules.on_text_key_taken(state, ch);
    ++column;
    // Checked after the character is appended, so with the default rule an expected "12" ends on
    // the 2, without Enter.
    if (state.rules.text_answer_complete(state)) break;
  }
  return true;
}

// ---- Text entry in a cleared field (TextEntryStyle::field) ------------------

void read_field_answer(ShellState& state) {
  auto& answer = state.answer;
  auto& text = state.text;
  auto& platform = state.platform;
  auto& rules = state.rules;
  // A negative maximum would become a huge length when cast to size_t, so it is cut to 0 first.
  const std::string field_blanks(static_cast<std::size_t>(std::max(answer.answer_max_length, 0)), ' ');
  for (;;) {
    answer.typed_answer.clear();
    rules.begin_text_attempt(state);
    restore_cursor(platform, text);
    platform.display().print(field_blanks);
    // Printing the blanks moved the cursor to the end of the field; typing has to start at its
    // first cell.
    restore_cursor(platform, text);
    show_answer_prompt(state);
    bool redo = false;
    while (static_cast<int>(answer.typed_answer.size()) < answer.answer_max_length) {
      const platform::Key key = read_text_key(state);
      text.saved_column += 1;
      if (state.position.nav_request == NavRequest::redo) {
        state.position.nav_request = NavRequest::none;
        text.saved_column = answer.start_column;
        // nav_request is already reset and break leaves just the inner loop, so this flag tells
        // the outer one to go round again.
        redo = true;
        break;
      }
      if (key == platform::key_enter) break;
      if (rules.text_answer_complete(state)) break;
    }
    if (!redo) break;
  }
  clear_bottom_bar(platform);
}

}  // namespace

// ---- Default answer rules ---------------------------------------------

int UnitRules::answer_right_x(const ShellState& state) const { return state.pen.pen_x + 16; }

bool UnitRules::corrects_glyph_answer(const ShellState& state) const { return in_worked_mode(state); }

void draw_correction_text(ShellState& state, std::string_view text, int x) {
  state.pen.glyph_centre_x = 0;
  draw_glyph_text_at(state, text, x, state.pen.pen_y);
}

// The prefix is shifted left by its own width so that the answer lines up with the field: with "("
// and answer_left_x 100, drawing starts at 92 and the answer at 100.
void draw_prefixed_correction(ShellState& state, std::string_view prefix) {
  draw_correction_text(state, std::string(prefix) + state.answer.expected_answer,
                       state.answer.answer_left_x - 8 * static_cast<int>(prefix.size()));
}

void UnitRules::draw_glyph_correction(ShellState& state) { draw_prefixed_correction(state, ""); }

// Looks at expected_answer alone: an alternative_answer does not end the entry by itself, it needs
// Enter or the maximum length.
bool UnitRules::text_answer_complete(const ShellState& state) const {
  return state.answer.typed_answer == state.answer.expected_answer;
}

// The test for an empty alternative_answer is needed because an empty typed_answer would otherwise
// equal it and count as right.
bool UnitRules::text_answer_right(const ShellState& state) const {
  const auto& answer = state.answer;
  return answer.typed_answer == answer.expected_answer ||
         (!answer.alternative_answer.empty() && answer.typed_answer == answer.alternative_answer);
}

bool UnitRules::corrects_text_answer(const ShellState& state) const { return in_worked_mode(state); }

// Blanks as many cells as were typed before printing, so a longer wrong answer leaves nothing
// behind: "1234" corrected to "56" would otherwise show 5634. typed_answer itself keeps what the
// student typed.
void UnitRules::correct_text_answer(ShellState& state) {
  auto& platform = state.platform;
  const auto& answer = state.answer;
  platform.bell();
  pause_seconds(platform, correction_pause_seconds);
  auto& display = platform.display();
  display.print_at(state.text.saved_row, answer.start_column, std::string(answer.typed_answer.size(), ' '));
  display.print_at(state.text.saved_row, answer.start_column, answer.expected_answer);
}

// ---- Readers ------------------------------------------------------------

void show_answer_prompt(ShellState& state) {
  // Keys pressed before the prompt are dropped, so they are not taken as an answer;
  // show_cell_prompt leaves them in.
  drain_keyboard(state.platform);
  clear_bottom_bar(state.platform);
  state.platform.enable_trap(platform::key_f10, true);
  put_image(state.platform, state.shared.images.erase_hint, 62, 180, platform::PutMode::inverted);
}

void draw_glyph_cursor(ShellState& state, int colour) {
  const int x = state.pen.pen_x;
  const int y = state.pen.pen_y;
  platform::fill_box(state.platform.display().pixels(), x, y + 10, x + 8, y + 11, colour);
}

void read_glyph_answer(ShellState& state) {
  auto& answer = state.answer;
  auto& pen = state.pen;
  auto& rules = state.rules;
  // Asked once, so that the trace, the spoken request and the correction at the end agree.
  const bool corrects = rules.corrects_glyph_answer(state);
  trace_answer_start(state, corrects ? "step" : "glyph");
  announce_answer_start(state, corrects);

  for (;;) {
    answer.sign_count = 0;
    pen.pen_x = answer.answer_left_x;
    answer.typed_answer.clear();
    rules.begin_glyph_attempt(state);
    show_answer_prompt(state);
    bool redo = false;
    while (static_cast<int>(answer.typed_answer.size()) < answer.answer_max_length) {
      draw_glyph_cursor(state, 1);
      const platform::Key key = read_glyph_key(state);
      // Done before the redo check, because erase_glyph_field reads it. With the default rule the
      // edge is 16 pixels past the pen: pen_x 40 gives 56.
      answer.answer_right_x = rules.answer_right_x(state);
      if (state.position.nav_request == NavRequest::redo) {
        state.position.nav_request = NavRequest::none;
        // The cursor stands at pen_x, so it goes before the next round moves the pen back to the
        // left edge.
        draw_glyph_cursor(state, 0);
        erase_glyph_field(state);
        if (!answer.redo_prefix.empty())
          draw_glyph_text_at(state, answer.redo_prefix, answer.redo_prefix_x, pen.pen_y);
        redo = true;
        break;
      }
      // For an expected "12" the 2 ends the entry at once, while Enter on an empty answer just
      // goes round again. An answer stopped by the maximum length needs no erasing here, since
      // read_glyph_key removed the cursor when it took the key.
      if (answer.typed_answer == answer.expected_answer ||
          (!answer.typed_answer.empty() && key == platform::key_enter)) {
        draw_glyph_cursor(state, 0);
        break;
      }
    }
    if (!redo) break;
  }
  rules.end_glyph_entry(state);

  answer.answer_right = answer.typed_answer == answer.expected_answer ||
                        (!answer.alternative_answer.empty() && answer.typed_answer == answer.alternative_answer);
  tell_judged(state);
  if (answer.answer_right) {
    state.position.problem_score += 1;
  } else if (corrects) {
    state.platform.bell();
    pause_seconds(state.platform, correction_pause_seconds);
    erase_glyph_field(state);
    pen.pen_x = answer.answer_left_x;
    rules.draw_glyph_correction(state);
  }
  // Comes last, because draw_glyph_correction may still need correction_text.
  clear_one_shot_parameters(answer);
}

void read_text_answer(ShellState& state, TextEntryStyle style) {
  auto& answer = state.answer;
  auto& rules = state.rules;
  const bool corrects = rules.corrects_text_answer(state);
  trace_answer_start(state, corrects ? "step" : "text");
  announce_answer_start(state, corrects);

  const int row = state.text.saved_row;
  // Kept apart because read_field_answer moves saved_column, while a restart and the correction
  // both need the column where the answer began.
  answer.start_column = state.text.saved_column;
  if (style == TextEntryStyle::cells) {
    // read_cell_attempt has already erased the failed attempt when it returns false, so the loop
    // body is empty.
    while (!read_cell_attempt(state, row, answer.start_column)) {
    }
  } else {
    read_field_answer(state);
  }

  answer.answer_right = rules.text_answer_right(state);
  tell_judged(state);
  if (answer.answer_right) {
    state.position.problem_score += 1;
  } else if (corrects) {
    rules.correct_text_answer(state);
  }
  // A cell answer leaves the cursor right behind it, also after the
  // correction (which prints the expected text there).
  if (style == TextEntryStyle::cells && (answer.answer_right || !corrects))
    state.platform.display().locate(row, answer.start_column + static_cast<int>(answer.typed_answer.size()));
  clear_one_shot_parameters(answer);
}

void announce_answer_start(ShellState& state, bool step) {
  const course::Language language = state.shared.language;
  state.platform.read_aloud().set_request(std::string(step ? course::tr_utf8(language, "Type the next step.")
                                                           : course::tr_utf8(language, "Type the answer.")));
}

// The request to type is withdrawn for right and wrong answers alike, before a wrong one shows the
// expected answer.
void announce_judged(ShellState& state) {
  platform::ReadAloud& read_aloud = state.platform.read_aloud();
  read_aloud.set_request({});
  if (!state.answer.answer_right) read_aloud.show_correction(state.answer.expected_answer);
}

// Reads an optional sign, then digits up to the first other character: "-12x" gives -12. Nine
// digits fit even a 32-bit long, as 999999999 is below 2147483647; "1234567890" therefore gives
// 123456789.
long numeric_value(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  long value = 0;
  // Answers are short; more than nine digits are not taken into account.
  for (int digits = 0; i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 9; ++i, ++digits)
    value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

}  // namespace shell
