// Word wrap, centring, the saved cursor and the pauses.
#include <gtest/gtest.h>

#include "testing/shell_fixture.h"
#include "shell/text_layout.h"

namespace shell {
namespace {

using testing::ShellFixture;

struct WrapCase {
  const char* name;
  const char* text;
  int width;
  bool break_at_minus;
  std::vector<std::string> lines;
  // True by default, so a case spells it out only when a word is too long for the width.
  bool fits = true;
};

TEST(WrapLines, BreakRules) {
  // A text stays on one line only while it is shorter than the width: one two fits in 8 but breaks
  // in 7. A single word may fill the width exactly. A blank that still fits stays at the end of
  // its line, as in "aa bb " with 6 cells, whereas the blank after a word that fills the line is
  // dropped, as between abcde and fg. If a word does not fit, the lines before it are still
  // returned.
  const std::vector<WrapCase> cases = {
      {"shorter than width stays on one line", "one two", 8, true, {"one two"}},
      {"exactly the width breaks at its last blank", "one two", 7, true, {"one ", "two"}},
      {"wrapped line keeps its trailing blank", "aa bb cc dd", 6, true, {"aa bb ", "cc dd"}},
      {"minus number moves whole to the next line", "add -3 now", 5, true, {"add ", "-3 ", "now"}},
      {"break before the minus of -3", "sum-3 x", 5, true, {"sum", "-3 x"}},
      {"no break at minus where the rules say so", "sum-3 x", 5, false, {"sum-3", "x"}},
      {"a leading minus is no break point", "-3456 x", 5, true, {"-3456", "x"}},
      {"a word exactly filling the width fits", "abcde", 5, true, {"abcde"}},
      {"a word filling the width before a blank fits", "abcde fg", 5, true, {"abcde", "fg"}},
      {"a longer word does not fit", "ab abcdefg", 5, true, {"ab "}, false},
  };
  for (const auto& c : cases) {
    // Fresh rules for each case, so that nothing but the minus rule differs from the defaults.
    TextRules rules;
    rules.break_at_minus = c.break_at_minus;
    const WrappedLines wrapped = wrap_lines(c.text, c.width, rules);
    EXPECT_EQ(wrapped.lines, c.lines) << c.name;
    EXPECT_EQ(wrapped.fits, c.fits) << c.name;
  }
}

TEST(WrapLines, DropsOneContinuationBlankWhenAsked) {
  TextRules rules;
  rules.drop_continuation_blank = true;
  // The line breaks at the first blank; of the two that follow one is dropped.
  EXPECT_EQ(wrap_lines("abcd   ef", 5, rules).lines, (std::vector<std::string>{"abcd ", " ef"}));
}

TEST(PrintWrapped, DoubleSpacingAndSavedCursorBehindTheLastWord) {
  ShellFixture f("");
  auto& text = f.state->text;
  text.wrap_text = "one two three";
  text.text_row = 5;
  text.text_column = 4;
  text.wrap_width = 5;
  // Rows advance by 2, so the three lines land on rows 5, 7 and 9, which are grid indices 4, 6 and
  // 8.
  text.line_step = 2;
  EXPECT_TRUE(print_wrapped(*f.platform, text));
  const auto grid = f.text_grid();
  EXPECT_EQ(grid[4].substr(3, 4), "one ");
  EXPECT_EQ(grid[6].substr(3, 4), "two ");
  EXPECT_EQ(grid[8].substr(3, 5), "three");
  // The row is left on the last printed line, not on the one after it. The saved column is the
  // start column plus the word's length, 4 + 5 = 9.
  EXPECT_EQ(text.text_row, 9);
  EXPECT_EQ(text.saved_row, 9);
  EXPECT_EQ(text.saved_column, 9);  // the cell right after "three"
}

TEST(PrintWrapped, CentresAShortTextForColumnZero) {
  ShellFixture f("");
  auto& text = f.state->text;
  text.wrap_text = "abcdefg";  // odd length 7 starts at column 17
  text.text_row = 3;
  // Column 0 is not a place on the screen but the request to centre. Both starts in this test
  // equal 20 less half the length rounded down: 20 - 3 = 17 for seven letters and 20 - 4 = 16 for
  // eight.
  text.text_column = 0;
  print_wrapped(*f.platform, text);
  EXPECT_EQ(f.text_grid()[2].substr(16, 7), "abcdefg");
  EXPECT_EQ(f.text_grid()[2][15], ' ');
  text.centred_text = "abcdefgh";  // even length 8 starts at column 16
  text.text_row = 4;
  print_centred(*f.platform, text);
  EXPECT_EQ(f.text_grid()[3].substr(15, 8), "abcdefgh");
  // After a centred line the cursor stands at the start of the next row, 4 + 1 = 5.
  EXPECT_EQ(f.platform->display().cursor_row(), 5);
  EXPECT_EQ(f.platform->display().cursor_column(), 1);
}

TEST(PrintWrapped, WordTooLongBeepsAndStops) {
  ShellFixture f("");
  auto& text = f.state->text;
  text.wrap_text = "ab abcdefghij rest";
  text.text_row = 5;
  text.text_column = 1;
  text.wrap_width = 5;
  // The first word would fit in 5 cells, but the ten-letter word after it cannot be broken. The
  // caller learns of this from the false result, and the bell sounds once.
  EXPECT_FALSE(print_wrapped(*f.platform, text));
  EXPECT_EQ(f.events("bell").size(), 1u);
  // The screen is cleared afterwards: nothing of the text is left.
  for (const auto& row : f.text_grid()) EXPECT_EQ(row, std::string(40, ' '));
}

TEST(Cursor, RestoreDerivesTheCursorBarFromTheRules) {
  ShellFixture f("");  // the fixture unit: bar inside the bottom of the cell
  auto& text = f.state->text;
  text.saved_row = 10;
  text.saved_column = 5;
  restore_cursor(*f.platform, text);
  EXPECT_DOUBLE_EQ(text.text_cursor_x, 31.2);
  // Row 10 covers pixel rows 72 to 79, so 78 lies inside the cell; the 82 expected under the
  // default rules lies below it.
  EXPECT_DOUBLE_EQ(text.text_cursor_y, 78);
  text.rules = TextRules{};  // every other program: just below the cell
  // The bar's position is worked out at each restore, so changed rules take effect only after
  // another call; the saved row and column stay as they were.
  restore_cursor(*f.platform, text);
  EXPECT_DOUBLE_EQ(text.text_cursor_y, 82);
  EXPECT_EQ(f.platform->display().cursor_row(), 10);
  EXPECT_EQ(f.platform->display().cursor_column(), 5);
}

TEST(Pauses, DelayUsesItsLengthOnceAndTracesIt) {
  ShellFixture f("");
  f.state->text.delay_seconds = 5;
  delay(*f.platform, f.state->text);
  // A length set by the caller holds for one delay; afterwards the field is back at 2, so a longer
  // pause has to be set again each time.
  EXPECT_EQ(f.state->text.delay_seconds, 2);
  half_delay(*f.platform);
  const auto pauses = f.events("pause");
  ASSERT_EQ(pauses.size(), 2u);
  EXPECT_NE(pauses[0].find("\"seconds\":5"), std::string::npos);
  EXPECT_NE(pauses[1].find("\"seconds\":0.5"), std::string::npos);
  // The pauses run on the platform's virtual clock, 5 + 0.5 = 5.5 seconds; half_delay takes no
  // text state and so leaves the stored length alone.
  EXPECT_DOUBLE_EQ(f.platform->virtual_seconds(), 5.5);
}

}  // namespace
}  // namespace shell
