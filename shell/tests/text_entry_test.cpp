// Text entry in bare cells: how an answer starts over, ends, is corrected
// in place and where it leaves the cursor, traced as every answer is.
#include <gtest/gtest.h>

#include <string>

#include "shell/answer_entry.h"
#include "shell/navigation.h"
#include "testing/shell_fixture.h"

namespace shell {
namespace {

using testing::ShellFixture;

TEST(TextEntryInCells, StartsOverEndsAndCorrects) {
  struct Case {
    const char* name;
    const char* keys;
    int mode;
    const char* typed;
    bool right;
    const char* shown;  // the cells from the answer's start
    int cursor_column;  // after the entry
  };
  constexpr int row = 10;
  constexpr int column = 6;
  const Case cases[] = {
      {"right as soon as it equals the answer", R"("4" "2")", 3, "42", true, "42 ", 8},
      {"Enter on nothing starts over", R"(<Enter> "4" "2")", 3, "42", true, "42 ", 8},
      {"F10 erases what was typed", R"("7" <F10> "4" "2")", 3, "42", true, "42 ", 8},
      {"Enter ends a shorter answer", R"("4" <Enter>)", 3, "4", false, "4  ", 7},
      {"wrong in help mode: the answer in its place", R"("5" "5" "5")", 2, "555", false, "42 ", 8},
  };
  for (const Case& c : cases) {
    ShellFixture f(c.keys, 1, c.mode);
    install_key_handlers(*f.state);  // F10 asks for the answer again
    f.state->answer.expected_answer = "42";
    f.state->answer.answer_max_length = 3;
    f.state->text.saved_row = row;
    f.state->text.saved_column = column;
    read_text_answer(*f.state, TextEntryStyle::cells);
    EXPECT_EQ(f.state->answer.typed_answer, c.typed) << c.name;
    EXPECT_EQ(f.state->answer.answer_right, c.right) << c.name;
    EXPECT_EQ(f.text_grid()[row - 1].substr(column - 1, 3), c.shown) << c.name;
    EXPECT_EQ(f.platform->display().cursor_column(), c.cursor_column) << c.name;
    ASSERT_EQ(f.events("answer").size(), 1u) << c.name;
    EXPECT_NE(f.events("answer")[0].find(c.mode == 2 ? R"("kind":"step")" : R"("kind":"text")"), std::string::npos)
        << c.name;
    EXPECT_EQ(f.events("judged").size(), 1u) << c.name;
    EXPECT_EQ(f.events("bell").size(), c.mode == 2 && !c.right ? 1u : 0u) << c.name;
  }
}

}  // namespace
}  // namespace shell
