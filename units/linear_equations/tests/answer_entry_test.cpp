// The answer readers driven by key scripts on the headless backend, with
// the Linear Equations rules.
#include <gtest/gtest.h>

#include "platform/raster/draw.h"
#include "shell/answer_entry.h"
#include "shell/navigation.h"
#include "testing/shell_fixture.h"
#include "units/linear_equations/answer_rules.h"

namespace shell {
namespace {

using testing::digit_at;
using ShellFixture = testing::BasicShellFixture<linear_equations::AnswerRules>;

// Each test gives the fixture a script of keys, and where needed a lesson and a mode, puts the
// expected answer into the shell state, runs a reader, and checks the typed text, the score, the
// event trace or the pixels. A reader that still wants a key when the script is used up throws
// ScriptEnded, which is how the tests show that an entry has not ended. Glyph answers are placed
// in pixels, text answers in rows and columns.
constexpr int left_x = 100;
constexpr int pen_y = 100;

// Fills in what the glyph reader needs before it runs. The alternative answer and a pending
// navigation request are left alone, so a test that wants them sets them after this call.
void set_glyph_answer(ShellFixture& f, const std::string& expected, int max_length) {
  install_key_handlers(*f.state);
  f.state->answer.expected_answer = expected;
  f.state->answer.answer_max_length = max_length;
  f.state->answer.answer_left_x = left_x;
  f.state->answer.answer_ink = 1;
  f.state->pen.pen_y = pen_y;
}

// Row and column count from 1, so the field at row 10, column 12 is found in text_grid() at index
// [9], offset 11.
void set_text_answer(ShellFixture& f, const std::string& expected, int max_length) {
  install_key_handlers(*f.state);
  f.state->answer.expected_answer = expected;
  f.state->answer.answer_max_length = max_length;
  f.state->text.saved_row = 10;
  f.state->text.saved_column = 12;
}

TEST(GlyphEntry, ExactAnswerEndsWithoutEnterAndScores) {
  ShellFixture f("\"-3\"");  // no Enter in the script: the reader must not wait for one
  // The maximum is 3 and the answer has two characters, so the entry ends here because it matches,
  // not because the field is full.
  set_glyph_answer(f, "-3", 3);
  read_glyph_answer(*f.state);
  EXPECT_EQ(f.state->answer.typed_answer, "-3");
  EXPECT_TRUE(f.state->answer.answer_right);
  EXPECT_EQ(f.state->position.problem_score, 1);
  ASSERT_EQ(f.events("answer").size(), 1u);
  EXPECT_NE(f.events("answer")[0].find("\"kind\":\"glyph\",\"expected\":\"-3\",\"max\":3"), std::string::npos);
  ASSERT_EQ(f.events("judged").size(), 1u);
  EXPECT_NE(f.events("judged")[0].find("\"typed\":\"-3\",\"right\":true"), std::string::npos);
  // The minus in answer_ink at the start, the digit 13 pixels on.
  EXPECT_EQ(f.fb().pixel(left_x, pen_y + 5), 1);
  EXPECT_EQ(digit_at(f.fb(), left_x + 13, pen_y), 3);
}

TEST(GlyphEntry, PrefixOfALongerAnswerIsJudgedOnlyOnEnter) {
  {
    ShellFixture f("\"-3\"");
    set_glyph_answer(f, "-35", 4);
    // "-3" neither equals "-35" nor fills the four places, so the reader asks for another key and
    // finds the script empty.
    EXPECT_THROW(read_glyph_answer(*f.state), platform::ScriptEnded);  // still waiting
    EXPECT_TRUE(f.events("judged").empty());
  }
  ShellFixture f("\"-3\" <Enter>");
  set_glyph_answer(f, "-35", 4);
  read_glyph_answer(*f.state);
  EXPECT_EQ(f.state->answer.typed_answer, "-3");
  EXPECT_FALSE(f.state->answer.answer_right);
  EXPECT_EQ(f.state->position.problem_score, 0);
}

TEST(GlyphEntry, EnterOnAnEmptyAnswerIsIgnoredAndMaximumLengthEnds) {
  // Had the first Enter been judged, typed_answer would be empty. The third 4 then fills the field
  // and ends the entry without another Enter.
  ShellFixture f("<Enter> \"444\"");
  set_glyph_answer(f, "45", 3);
  read_glyph_answer(*f.state);
  EXPECT_EQ(f.state->answer.typed_answer, "444");
  EXPECT_FALSE(f.state->answer.answer_right);
}

TEST(GlyphEntry, WrongStepInModeTwoIsReplacedAfterBellAndPause) {
  ShellFixture f("\"13\" <Enter>", 2, 2);
  // With room for three characters, "13" does not fill the field, so the Enter in the script is
  // what gets it judged.
  set_glyph_answer(f, "12", 3);
  read_glyph_answer(*f.state);
  EXPECT_FALSE(f.state->answer.answer_right);
  EXPECT_NE(f.events("answer")[0].find("\"kind\":\"step\""), std::string::npos);
  const auto names = f.event_names();
  const auto judged = std::find(names.begin(), names.end(), "judged");
  ASSERT_NE(judged, names.end());
  // The order matters to the student: the bell and the two-second pause come while the wrong step
  // is still showing, before the right one replaces it.
  EXPECT_EQ(*(judged + 1), "bell");
  EXPECT_EQ(*(judged + 2), "pause");
  EXPECT_NE(f.events("pause")[0].find("\"seconds\":2"), std::string::npos);
  EXPECT_EQ(digit_at(f.fb(), left_x, pen_y), 1);
  EXPECT_EQ(digit_at(f.fb(), left_x + 10, pen_y), 2);  // the 3 is gone
}

// The counterpart in mode 3: same keys and same answer, but no bell, and the typed 3 stays in its
// place 10 pixels on.
TEST(GlyphEntry, WrongAnswerInPracticeStaysOnTheScreen) {
  ShellFixture f("\"13\" <Enter>", 2, 3);
  set_glyph_answer(f, "12", 3);
  read_glyph_answer(*f.state);
  EXPECT_TRUE(f.events("bell").empty());
  EXPECT_EQ(digit_at(f.fb(), left_x + 10, pen_y), 3);
}

TEST(GlyphEntry, F10ErasesTheFieldFromFivePixelsLeftAndStartsOver) {
  ShellFixture f("\"-5\" <F10>");
  set_glyph_answer(f, "-35", 4);
  auto& fb = f.fb();
  // Two marks on either side of the field's left edge: the one 5 pixels left must be erased, the
  // one 6 pixels left must survive.
  fb.set_pixel(left_x - 5, pen_y, 3);
  fb.set_pixel(left_x - 6, pen_y, 3);
  EXPECT_THROW(read_glyph_answer(*f.state), platform::ScriptEnded);  // waits for the new answer
  EXPECT_EQ(f.state->answer.typed_answer, "");
  // F10 is used up by the reader as an erase key and must not be left behind as a request to
  // navigate.
  EXPECT_EQ(f.state->position.nav_request, NavRequest::none);
  EXPECT_EQ(fb.pixel(left_x - 5, pen_y), 0);
  EXPECT_EQ(fb.pixel(left_x - 6, pen_y), 3);
  EXPECT_EQ(fb.pixel(left_x, pen_y + 5), 0);      // the minus is gone
  EXPECT_EQ(digit_at(fb, left_x + 13, pen_y), -1);  // and the 5
  EXPECT_EQ(fb.pixel(left_x, pen_y + 10), 1);     // the cursor is back at the start
  EXPECT_EQ(f.events("judged").size(), 0u);
}

TEST(GlyphEntry, F10ThenARightAnswerScores) {
  // The discarded "-5" must leave no trace: if it stayed in the typed text, the keys after F10
  // could not add up to "-35".
  ShellFixture f("\"-5\" <F10> \"-35\"");
  set_glyph_answer(f, "-35", 4);
  read_glyph_answer(*f.state);
  EXPECT_TRUE(f.state->answer.answer_right);
  EXPECT_EQ(f.state->position.problem_score, 1);
}

TEST(GlyphEntry, LessonFourErasesWithoutTheLeftMargin) {
  ShellFixture f("\"5\" <F10>", 4);
  set_glyph_answer(f, "55", 3);
  // The same mark that the lesson 1 test expects to lose; in lesson 4 the erased field starts
  // further right, so it stays.
  f.fb().set_pixel(left_x - 5, pen_y, 3);
  EXPECT_THROW(read_glyph_answer(*f.state), platform::ScriptEnded);
  EXPECT_EQ(f.fb().pixel(left_x - 5, pen_y), 3);
}

TEST(GlyphEntry, TheErasedFieldReachesAsDeepAsTheRulesSay) {
  // Default: 16 pixels below the pen line; a unit may keep the rows below
  // a shallower field (here 14) untouched.
  struct ShallowRules final : linear_equations::AnswerRules {
    int erase_depth(const ShellState&) const override { return 14; }
  };
  for (const int depth : {16, 14}) {
    ShellFixture f("\"5\" <F10>", 2);
    ShallowRules shallow;
    // The rules are handed over when a ShellState is built, so the shallow ones need a state of
    // their own on the fixture's platform and shared data.
    ShellState shallow_state(*f.platform, f.shared, shallow);
    ShellState& state = depth == 16 ? *f.state : shallow_state;
    // The second state starts without the fixture's lesson, mode and letters, so they are copied
    // over; at depth 16 this assigns the state to itself and changes nothing.
    state.position = f.state->position;
    state.problem = f.state->problem;
    install_key_handlers(state);
    state.answer.expected_answer = "55";
    state.answer.answer_max_length = 3;
    state.answer.answer_left_x = left_x;
    state.pen.pen_y = pen_y;
    // Marks the last row that is erased and the first that is kept: y 114 and 115 for a depth of
    // 14, 116 and 117 for 16.
    f.fb().set_pixel(left_x + 2, pen_y + depth, 3);
    f.fb().set_pixel(left_x + 2, pen_y + depth + 1, 3);
    EXPECT_THROW(read_glyph_answer(state), platform::ScriptEnded);
    EXPECT_EQ(f.fb().pixel(left_x + 2, pen_y + depth), 0) << depth;
    EXPECT_EQ(f.fb().pixel(left_x + 2, pen_y + depth + 1), 3) << depth;
  }
}

TEST(GlyphEntry, RefusedKeysBeepAndChangeNothing) {
  // Here bells is the number of refused keys and typed is what remains without them. For "--3" the
  // first minus is taken, the second beeps, and the 3 completes "-3": one bell.
  struct Case {
    const char* name;
    const char* keys;
    int lesson, mode;
    const char* expected;
    const char* typed;
    std::size_t bells;
  };
  const std::vector<Case> cases = {
      {"second minus in practice", "\"--3\"", 1, 3, "-3", "-3", 1},
      {"arrow keys while answering", "<Left> <Right> \"3\"", 1, 3, "3", "3", 2},
      {"letter outside mode 2", "\"x3\"", 1, 3, "3", "3", 1},
      {"plus outside lessons 2 and 4", "\"+3\"", 1, 2, "3", "3", 1},
      {"capital letter is taken lower-cased in mode 2", "\"X\"", 1, 2, "x", "x", 0},
      {"plus and equals in mode 2 of lesson 2", "\"x+1=5\"", 2, 2, "x+1=5", "x+1=5", 0},
      {"sixth sign in mode 2", "\"------1\"", 2, 2, "-----1", "-----1", 1},
  };
  for (const auto& c : cases) {
    ShellFixture f(c.keys, c.lesson, c.mode);
    // Eight places are more than the longest expected text needs, so each case ends by matching
    // and not by running out of room.
    set_glyph_answer(f, c.expected, 8);
    read_glyph_answer(*f.state);
    EXPECT_EQ(f.state->answer.typed_answer, c.typed) << c.name;
    EXPECT_EQ(f.events("bell").size(), c.bells) << c.name;
    EXPECT_EQ(f.state->position.nav_request, NavRequest::none) << c.name;
  }
}

// The Enter gets "21" judged, and it counts although 12 is expected. The alternative must be empty
// afterwards, or it could be accepted for the next problem as well.
TEST(GlyphEntry, AlternativeAnswerCountsOnceAndIsCleared) {
  ShellFixture f("\"21\" <Enter>", 2, 2);
  set_glyph_answer(f, "12", 3);
  f.state->answer.alternative_answer = "21";
  read_glyph_answer(*f.state);
  EXPECT_TRUE(f.state->answer.answer_right);
  EXPECT_TRUE(f.state->answer.alternative_answer.empty());
}

TEST(GlyphEntry, RedoLeftOverFromBeforeRestartsThePromptOnce) {
  ShellFixture f("\"7\"");
  set_glyph_answer(f, "7", 2);
  // A request left from before the prompt must neither end the entry nor swallow the 7, and must
  // be gone when the reader returns.
  f.state->position.nav_request = NavRequest::redo;
  read_glyph_answer(*f.state);
  EXPECT_TRUE(f.state->answer.answer_right);
  EXPECT_EQ(f.state->position.nav_request, NavRequest::none);
}

// Shows when a text entry ends: at the right value, at a full field, or on Enter. In the case
// "1-2" the minus is refused after the digit, so 1 and 2 fill the two places and "12" is judged
// wrong.
TEST(TextEntry, TakenTheMomentItsValueIsRight) {
  struct Case {
    const char* name;
    const char* keys;
    const char* expected;
    int max_length;
    const char* typed;
    bool right;
  };
  const std::vector<Case> cases = {
      {"right digit ends at once", "\"4\"", "4", 1, "4", true},
      {"wrong digit fills the field", "\"5\"", "4", 1, "5", false},
      {"right value ends before the field is full", "\"4\"", "4", 2, "4", true},
      {"minus first in a field of two", "\"-5\"", "-5", 2, "-5", true},
      {"minus refused in a field of one", "\"-7\"", "7", 1, "7", true},
      {"minus refused after a digit", "\"1-2\"", "-5", 2, "12", false},
      {"Enter ends a wrong answer", "\"1\" <Enter>", "-5", 2, "1", false},
  };
  for (const auto& c : cases) {
    ShellFixture f(c.keys, 3, 3);
    set_text_answer(f, c.expected, c.max_length);
    read_text_answer(*f.state);
    EXPECT_EQ(f.state->answer.typed_answer, c.typed) << c.name;
    EXPECT_EQ(f.state->answer.answer_right, c.right) << c.name;
    EXPECT_EQ(f.state->position.problem_score, c.right ? 1 : 0) << c.name;
    EXPECT_EQ(f.text_grid()[9].substr(11, std::string(c.typed).size()), c.typed) << c.name;
  }
}

TEST(TextEntry, RefusedKeysBeepAndTheCursorSitsInTheCell) {
  ShellFixture f("\"a\"", 3, 3);
  set_text_answer(f, "4", 1);
  EXPECT_THROW(read_text_answer(*f.state), platform::ScriptEnded);
  EXPECT_EQ(f.events("bell").size(), 1u);
  // Column 12 of row 10: x 87..95, cursor rows 77 and 78.
  EXPECT_EQ(f.fb().pixel(87, 77), 2);
  EXPECT_EQ(f.fb().pixel(95, 78), 2);
  // One pixel below and one pixel left of the cursor must be blank, which pins down its edges.
  EXPECT_EQ(f.fb().pixel(87, 79), 0);
  EXPECT_EQ(f.fb().pixel(86, 77), 0);
}

TEST(TextEntry, F10BlanksTheFieldAndStartsOver) {
  ShellFixture f("\"1\" <F10> \"4\"", 3, 3);
  set_text_answer(f, "4", 2);
  read_text_answer(*f.state);
  EXPECT_EQ(f.state->answer.typed_answer, "4");
  EXPECT_TRUE(f.state->answer.answer_right);
  // The blank after the 4 is checked too, since the field is two cells wide and F10 has to clear
  // both.
  EXPECT_EQ(f.text_grid()[9].substr(11, 2), "4 ");
}

TEST(TextEntry, WrongStepIsReplacedInModeTwo) {
  // The second digit fills the field, so the wrong step is judged and replaced without an Enter.
  ShellFixture f("\"13\"", 3, 2);
  set_text_answer(f, "12", 2);
  read_text_answer(*f.state);
  EXPECT_FALSE(f.state->answer.answer_right);
  EXPECT_EQ(f.events("bell").size(), 1u);
  EXPECT_EQ(f.text_grid()[9].substr(11, 2), "12");
}

// Text without digits counts as 0, and reading stops at the first character that is not a digit,
// so "3x" gives 3.
TEST(TextEntry, NumericValueOfATypedText) {
  EXPECT_EQ(numeric_value(""), 0);
  EXPECT_EQ(numeric_value("-"), 0);
  EXPECT_EQ(numeric_value("-12"), -12);
  EXPECT_EQ(numeric_value("07"), 7);
  EXPECT_EQ(numeric_value("3x"), 3);
}

}  // namespace
}  // namespace shell
