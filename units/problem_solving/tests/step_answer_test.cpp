// The unit's step reader: which keys it takes in which lesson and mode, how
// it ends, F10 and the correction in place.
#include <gtest/gtest.h>

#include "units/problem_solving/step_answer.h"
#include "units/problem_solving/tests/lesson_bench.h"

namespace problem_solving {
namespace {

using testing::cells;
using testing::LessonBench;

// step_key gives the character to enter, or 0 when the key is refused. Practice and the test take
// digits, help mode also letters and operators, and the point depends on the lesson alone.
TEST(StepKeys, TakenByLessonAndMode) {
  struct Case {
    const char* name;
    // How many operators the answer already holds: with 6 a seventh is taken, with 7 no more are,
    // though letters still pass.
    int lesson, mode, operators;
    platform::Key key;
    char taken;
  };
  const Case cases[] = {
      {"digit in practice", 1, 3, 0, "7", '7'},
      {"digit in the test", 4, 4, 0, "0", '0'},
      {"letter in help mode", 1, 2, 0, "x", 'x'},
      {"upper-case letter typed in lower case", 3, 2, 0, "C", 'c'},
      {"letter refused in practice", 1, 3, 0, "x", 0},
      {"sign in help mode", 2, 2, 0, "+", '+'},
      {"sign refused in practice", 2, 3, 0, "-", 0},
      {"seventh operator", 1, 2, 6, "(", '('},
      {"eighth operator refused", 1, 2, 7, ")", 0},
      {"letters are no operators", 1, 2, 7, "x", 'x'},
      {"point in the distance lesson", 2, 3, 0, ".", '.'},
      {"point in the coin lesson", 3, 1, 0, ".", '.'},
      {"point refused in the age lesson", 1, 2, 0, ".", 0},
      {"point refused in the integer lesson", 4, 3, 0, ".", 0},
      {"blank refused", 1, 2, 0, " ", 0},
      {"other signs refused", 1, 2, 0, "*", 0},
      {"extended key refused", 1, 2, 0, platform::key_left, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(step_key(c.lesson, c.mode, c.operators, c.key), c.taken) << c.name;
}

// Each case runs a scripted student against a fresh lesson and checks the result, the typed text,
// the score, the screen and the bell.
TEST(StepAnswer, EndsAndJudges) {
  struct Case {
    const char* name;
    int lesson, mode;
    const char* expected;
    // The number of keys after which the answer is judged in any case; 0 leaves the ending to the
    // expected text, its length or Enter.
    int limit;
    const char* keys;
    const char* typed;
    bool right;
    const char* shown;  // the field afterwards, as long as typed or expected
    int bells;
  };
  // For an expected 27, typing 28 does not end the answer although it is already wrong; the third
  // key makes it longer than expected and ends it. The bell and the replacement belong to help
  // mode, while a wrong practice answer stays as typed.
  const Case cases[] = {
      {"the expected text ends the answer", 1, 3, "27", 0, R"("27")", "27", true, "27", 0},
      {"one key more than expected ends it wrong", 1, 3, "27", 0, R"("283")", "283", false, "283", 0},
      {"a prefix waits for Enter", 1, 3, "27", 0, R"("2" <Enter>)", "2", false, "2 ", 0},
      {"letters, signs and extended keys ignored silently in practice", 1, 3, "27", 0,
       R"("x+A-" <Up> "27")", "27", true, "27", 0},
      {"a point taken in the distance lesson is never right", 2, 3, "27", 0, R"(".27")", ".27", false, ".27", 0},
      {"a point in the coin lesson", 3, 4, "6", 0, R"(".6")", ".6", false, ".6", 0},
      {"a point ignored in the age lesson", 1, 3, "27", 0, R"(".27")", "27", true, "27", 0},
      {"a point ignored in the integer lesson", 4, 3, "45", 0, R"(".45")", "45", true, "45", 0},
      {"upper case typed as lower case", 1, 2, "2x+3", 0, R"("2X+3")", "2x+3", true, "2x+3", 0},
      {"F10 erases and starts again", 1, 3, "27", 0, R"("5" <F10> "27")", "27", true, "27", 0},
      {"Enter on an empty answer starts again", 1, 3, "27", 0, R"(<Enter> "27")", "27", true, "27", 0},
      {"a wrong step is replaced by the expected one", 1, 2, "2x+3", 0, R"("3x" <Enter>)", "3x", false, "2x+3", 1},
      {"an eighth operator is refused", 1, 2, "x+(2x+3)=27", 0, R"("++++++++1" <Enter>)", "+++++++1", false,
       "x+(2x+3)=27", 1},
      {"a one-key step is judged at its first key", 4, 2, "2", 1, R"("3")", "3", false, "2", 1},
      {"a wrong practice answer stays", 2, 3, "15", 0, R"("9" <Enter>)", "9", false, "9 ", 0},
  };
  for (const Case& c : cases) {
    LessonBench bench(c.lesson, c.mode);
    // The keys are queued before read_step runs, because it takes them while it waits for input.
    bench.driven.student.typed_answers({c.keys});
    bench.shell.position.problem_score = 0;
    const bool right = read_step(bench.shell, c.expected, 14, 10, c.limit);
    EXPECT_EQ(right, c.right) << c.name;
    EXPECT_EQ(bench.shell.answer.typed_answer, c.typed) << c.name;
    EXPECT_EQ(bench.shell.position.problem_score, c.right ? 1 : 0) << c.name;
    // The length of the shown text decides how many cells are read, so "2 " also checks that the
    // second cell is blank.
    EXPECT_EQ(cells(bench.grid(), 14, 10, std::string(c.shown).size()), c.shown) << c.name;
    EXPECT_EQ(bench.events("bell").size(), static_cast<std::size_t>(c.bells)) << c.name;
  }
}

TEST(StepAnswer, CursorBarSitsJustBelowTheCell) {
  LessonBench bench(1, 3);
  bench.driven.student.typed_answers({R"("2")"});
  // One key cannot finish the two-digit answer, so the script runs out while the reader waits for
  // the next, and the exception leaves the cursor on the screen.
  EXPECT_THROW(read_step(bench.shell, "27", 14, 10), platform::ScriptEnded);
  // The run ends waiting at the second cell: its bar covers x 8c - 9 .. 8c - 1
  // on the pixel rows 8r + 1 and 8r + 2.
  const auto& fb = bench.driven.platform->display().pixels();
  // The second cell is column 11 in row 14, so its bar runs from x 8·11 - 9 = 79 to 87 on pixel
  // rows 113 and 114. The checks below take a row under it and x 78, which only the first cell's
  // bar covered.
  EXPECT_EQ(fb.pixel(79, 113), 2);
  EXPECT_EQ(fb.pixel(87, 114), 2);
  EXPECT_EQ(fb.pixel(87, 115), 0);
  EXPECT_EQ(fb.pixel(78, 113), 0) << "the first cell's bar was erased";
}

}  // namespace
}  // namespace problem_solving
