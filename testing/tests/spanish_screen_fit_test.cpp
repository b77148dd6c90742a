// The screen-fit check's own reading of a screen: which text cells stand off
// the panels, and the keys of a script line handed on one at a time.
#include "testing/spanish_screen_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace course::testing {
namespace {

// A blank 25-row grid with `text` from (row, column), 1-based.
std::vector<std::string> grid_with(int row, int column, const std::string& text) {
  std::vector<std::string> grid(25, std::string(40, ' '));
  grid[static_cast<std::size_t>(row - 1)].replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return grid;
}

TEST(TextsOffPanels, FlagsTextOnAFrameOrOutsideThePanelsOnTheWorkRows) {
  // Inside (16, 40)-(103, 63): columns 3..13, rows 6..8; the frame one pixel out.
  const std::vector<shell::Panel> panel{{{15, 39, 104, 64}, {16, 40, 103, 63}}};
  // A box drawn within a big panel, its frame over columns 6 and 16 and rows 8 and 11.
  const std::vector<shell::Panel> box_in_panel{{{0, 32, 319, 175}, {2, 34, 317, 173}},
                                               {{40, 56, 127, 87}, {48, 64, 119, 79}}};
  struct Case {
    const std::vector<shell::Panel>& panels;
    int row;
    int column;
    const char* text;
    std::vector<std::string> off;
  };
  const Case cases[] = {
      {panel, 6, 3, "Resuelve:", {}},
      {panel, 8, 3, "\u00a1Resu\u00e9lvela!", {"row 8 column 14 '!'"}},  // an accented word, one cell on the frame
      {panel, 9, 3, "x", {"row 9 column 3 'x'"}},                         // on the bottom frame
      {panel, 20, 30, "\u00e9", {"row 20 column 30 '\u00e9'"}},           // outside every panel
      {panel, 2, 3, "T\u00edtulo", {}},                                   // the title rows are not the work area's
      {panel, 7, 3, "\u00b7\u00b7 \u00b7", {}},                           // no font character: a frame or a picture
      // Inside the big panel but on the box's frame.
      {box_in_panel, 9, 4, "abcd", {"row 9 column 6 'c'"}},
      {box_in_panel, 10, 11, "dentro", {"row 10 column 16 'o'"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(texts_off_panels(grid_with(c.row, c.column, c.text), c.panels), c.off) << c.text;
}

TEST(SingleKeys, SplitsTypedTextAndNamedKeys) {
  EXPECT_EQ(single_keys("\"12\" <Enter>"), (std::vector<std::string>{"\"1\"", "\"2\"", "<Enter>"}));
  EXPECT_EQ(single_keys("<Space>  \"a\\\"b\""), (std::vector<std::string>{"<Space>", "\"a\"", "\"\\\"\"", "\"b\""}));
  EXPECT_EQ(single_keys(""), std::vector<std::string>{});
}

}  // namespace
}  // namespace course::testing
