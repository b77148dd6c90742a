// The state record of a unit program's lesson shell, composed of small
// records so that a routine takes only the part it works on:
//
//   TextLayout     text placement (print_wrapped, print_centred, cursor,
//                  pauses); the volume menus hold one of their own and use
//                  the text services without any lesson fields.
//   GlyphPen       the glyph renderer's pen and formula.
//   AnswerEntry    parameters and working state of the answer readers.
//   ProblemParts   problem letters, operands and signs that the problem
//                  generators fill with the problem-building routines.
//   LessonPosition where the student is (lesson, mode, problem), the
//                  navigation request and the score of the current problem.
//
// ShellState ties them together with the platform, the shared state and the
// unit's rules (shell/unit_rules.h). One instance per running unit program,
// owned by the program and handed by reference to every routine.
#pragma once

#include <array>
#include <string>

#include "platform/keys.h"
#include "platform/platform.h"
#include "shared/random.h"
#include "shared/shared_state.h"

namespace shell {

class UnitRules;

// How print_wrapped breaks lines and where the text cursor bar sits; part of
// a program's text layout, set once from the program's rules.
struct TextRules {
  // A "-" (not in the first position of the remaining text) is a break
  // point too; the line ends before it so a number keeps its sign.
  bool break_at_minus = true;
  // One blank at the start of a continuation line is dropped.
  bool drop_continuation_blank = false;
  // text_cursor_y = 8 * saved_row + text_cursor_y_offset; the cursor bar
  // covers the pixel rows text_cursor_y - 1 and text_cursor_y.
  int text_cursor_y_offset = 2;
};

struct TextLayout {
  std::string wrap_text;     // the text for print_wrapped
  int text_row = 1;          // row of the first line; advanced as lines print
  int text_column = 1;       // left column of the block; 0 asks for centring
  int wrap_width = 35;       // columns available
  int line_step = 1;         // 1 single spacing; any other value: one empty row between lines
  std::string centred_text;  // the text for print_centred
  int saved_row = 1;         // remembered text cursor (save_cursor / restore_cursor)
  int saved_column = 1;
  double text_cursor_x = 0;  // pixel position of the text cursor bar (restore_cursor)
  double text_cursor_y = 0;
  double delay_seconds = 2;  // length of the next delay(); delay() sets it back to 2
  TextRules rules;
};

// The glyph renderer's state (draw_glyph_text). pen_x and after_digit are
// shared with glyph answer entry, which draws typed keys at the same pen.
struct GlyphPen {
  std::string glyph_text;   // the formula to draw
  int pen_x = 0;            // pixel x of the next glyph
  int pen_y = 0;            // pixel y of the top of the glyph row
  int glyph_centre_x = 0;   // 0, or the x on which to centre the next formula
  bool after_digit = false; // the last glyph drawn was a digit
  char previous_char = 0;   // character drawn before the current one (0: none)
  int ink = 2;              // colour of signs; draw_glyph_text sets 2
  int equals_x = 0;         // x of the last "=" drawn
  // Modes of the renderer that a unit's rules read; the shell sets both
  // before each screen step of a lesson and clears both after it, so no
  // step inherits them from the one before. superscript: digits are raised
  // exponents (off at the start of a step; a unit's rules switch it on
  // after a letter, and a lesson ends it before a formula within a step
  // that starts with a coefficient). vertical: the column layout, on for
  // the screens a lesson draws in columns (LessonScreens::vertical_modes).
  bool superscript = false;
  bool vertical = false;
};

// Parameters the lesson routine sets before calling an answer reader, and
// the reader's working state and result.
struct AnswerEntry {
  // --- parameters
  std::string expected_answer;
  int answer_max_length = 1;  // the expected length, or that plus 1
  int answer_left_x = 0;      // glyph entry: pixel x where the answer starts
  int answer_ink = 2;         // glyph entry: colour 1..3 of operator glyphs
  // One-shot parameters: the reader clears both when it returns.
  // A second text that is judged right as well (empty: none).
  std::string alternative_answer;
  // Glyph entry: a formula drawn again at (redo_prefix_x, pen_y) after F10
  // has erased the field (empty: none), for answers typed inside a formula.
  std::string redo_prefix;
  int redo_prefix_x = 0;
  // Glyph entry: the text a wrong answer is corrected with where the unit's
  // rules draw it instead of expected_answer (empty: expected_answer).
  std::string correction_text;
  // --- working state and result
  std::string typed_answer;
  int sign_count = 0;      // signs typed in the current glyph answer
  int answer_right_x = 0;  // right end of the glyph field to erase
  int start_column = 0;    // text entry: column where the answer starts
  bool answer_right = false;  // the last answer was judged right
};

// Operands and letters of the current problem (problem_building.h).
struct ProblemParts {
  // Indices 1..3 (index 0 unused): the letters a problem uses, as
  // one-character texts, and the glyph number 1..15 of each.
  std::array<std::string, 4> problem_variables{};
  std::array<int, 4> problem_variable_glyphs{};
  // Indices 1..n (index 0 unused), filled by a unit's generator.
  std::array<float, 21> operands{};
  std::array<std::string, 21> operand_texts{};
  int random_limit = 0;
  float random_value = 0;
  int sign_factor = 1;         // +1 or -1 (random_sign)
  std::string sign_text = "+"; // "+" or "-"
};

enum class NavRequest { none, forward, back, redo };

struct LessonPosition {
  int current_lesson = 0;  // 1..4 in a lesson or test item; 0 on the menus
  int current_mode = 0;    // 1 demonstration, 2 examples with help, 3 practice, 4 unit test
  int problem_number = 0;  // 1..9 in a lesson run; 1 for every test item
  int test_item = 0;       // 1..20 in the unit test
  NavRequest nav_request = NavRequest::none;
  int problem_score = 0;   // correct answers since the lesson routine set it to 0
};

struct ShellState {
  // Seeds `random` from the platform and copies the unit's text rules into
  // `text.rules`. `rules` must outlive the state.
  ShellState(platform::Platform& platform, course::SharedState& shared, UnitRules& rules);
  ShellState(const ShellState&) = delete;
  ShellState& operator=(const ShellState&) = delete;

  platform::Platform& platform;
  course::SharedState& shared;
  UnitRules& rules;
  course::Random random;

  TextLayout text;
  GlyphPen pen;
  AnswerEntry answer;
  ProblemParts problem;
  LessonPosition position;
  platform::Key last_key;  // the key most recently read by a shell routine
};

}  // namespace shell
