// The unit's renderer and answer keys on the real shell: how far each
// character moves the pen, what the carried modes change, and which keys
// an answer takes in which lesson.
#include <gtest/gtest.h>

#include "shell/glyph_text.h"
#include "shell/problem_building.h"
#include "units/factoring_monomials/tests/lesson_bench.h"

namespace factoring_monomials {
namespace {

using testing::LessonBench;

// Pixels of colour other than 0 in the box.
int lit_pixels(const platform::Framebuffer& fb, int x1, int y1, int x2, int y2) {
  // Both corners count, so the box 100, 66 to 109, 69 used below covers 10 by 4 pixels. The
  // comparison adds 1 or 0.
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += fb.pixel(x, y) != 0;
  return n;
}

// One text drawn from x 100, with the modes it starts in and the state it must leave. "c3d2f5" is
// three letters of 12 and three raised digits of 4, so the pen ends at 148.
struct RendererCase {
  const char* name;
  int lesson;
  bool superscript_before;
  // Stands for a division or minus sign whose operand was drawn in an earlier formula. With it
  // set, a lone "/" in lesson 3 gets 2 pixels of room before its own 10 and ends at 112.
  bool spacing_before;
  const char* text;
  int pen_after;  // drawn from x 100
  bool superscript_after;
};

TEST(Renderer, PenAdvancesAndCarriedModes) {
  const RendererCase cases[] = {
      {"letters and one-digit exponents", 1, false, false, "c3d2f5", 148, true},
      {"two-digit exponents are two small digits", 1, false, false, "c10d12", 140, true},
      {"a power after the parenthesis stays raised", 2, false, false, "(c3d2f5)2", 172, true},
      {"a first digit while the mode is on from before: neither form, no move", 2, true, false, "5", 100, true},
      {"a first digit with the mode off: full size", 3, false, false, "5", 110, false},
      {"the 0 is wider", 3, false, false, "40", 122, false},
      {"'.' ends the exponent, the next number is full size", 4, false, false, "16c8.+96c7", 189, true},
      {"'(' switches the mode off", 4, true, false, "(3", 118, false},
      {"signs", 1, false, false, "*=/-+", 100 + 10 + 21 + 10 + 12 + 17, false},
      {"lesson 3: room before the division sign after a letter", 3, false, false, "c3/c2", 144, true},
      {"lesson 3: room before the division sign after a coefficient", 3, false, false, "12/3", 142, false},
      {"lesson 3: room before a minus", 3, false, false, "c-", 100 + 12 + 5 + 12, true},
      {"lesson 3: a carried spacing flag counts too", 3, false, true, "/", 112, false},
      {"lesson 3: ')' ends the room", 3, false, false, "c)/", 134, true},
      {"lesson 1: no room before the division sign", 1, false, false, "c3/c2", 142, true},
      {"a blank draws nothing and does not move", 1, false, false, "c d", 124, true},
  };
  // A fresh bench per row keeps the modes left by one text from leaking into the next.
  for (const RendererCase& c : cases) {
    LessonBench bench(c.lesson, 1);
    bench.use(make_monomial_problem(1, {2, 2, 2, 2, 2, 2}, 1, 2, 2, 2, bench.letters()));
    // The modes are set after the problem is installed and right before drawing, because drawing
    // starts from whatever it finds: in lesson 2 a lone "5" leaves the pen at 100 when the raised
    // mode is already on.
    bench.shell.pen.superscript = c.superscript_before;
    bench.rules.spacing_flag = c.spacing_before;
    shell::draw_glyph_text_at(bench.shell, c.text, 100, 60);
    EXPECT_EQ(bench.shell.pen.pen_x, c.pen_after) << c.name;
    EXPECT_EQ(bench.shell.pen.superscript, c.superscript_after) << c.name;
  }
}

TEST(Renderer, ExponentDigitsAreSmallAndRaisedCoefficientsFullSize) {
  // What the exponent adds to "3c" lies in the small digit's 4 x 5 box
  // above the pen's row (rows 58..62 for pen_y 60).
  const auto drawn = [](const char* text) {
    LessonBench bench(3, 1);
    bench.use(make_monomial_problem(1, {2, 2, 2, 2, 2, 2}, 1, 2, 2, 2, bench.letters()));
    bench.shell.pen.superscript = false;
    shell::draw_glyph_text_at(bench.shell, text, 100, 60);
    // The lambda returns by value, so the picture is copied before the bench that owns it is
    // destroyed.
    return bench.fb();
  };
  const platform::Framebuffer without = drawn("3c");
  const platform::Framebuffer with = drawn("3c5");
  int changed = 0;
  for (int y = 0; y < platform::screen_height; ++y)
    for (int x = 0; x < platform::screen_width; ++x) {
      // Both pictures share the "3c", so a differing pixel must come from the exponent. "3" moves
      // the pen 10 and "c" 12, which puts the small digit's left edge at 122.
      if (with.pixel(x, y) == without.pixel(x, y)) continue;
      ++changed;
      EXPECT_TRUE(x >= 122 && x <= 125 && y >= 58 && y <= 62) << x << "," << y;
    }
  // Without this the test would also pass if the exponent drew nothing at all.
  EXPECT_GT(changed, 0);
  // The coefficient is full size: the digit picture reaches row 69.
  EXPECT_GT(lit_pixels(without, 100, 66, 109, 69), 0);
}

TEST(Renderer, ParenthesesAndDivisionDotsInAnswerInk) {
  LessonBench bench(4, 1);
  bench.use(make_gcf_problem(1, 2, 2, 2, 2, bench.letters()));
  // Ink 1 differs from the bar's colour 2, which lets the counts below tell the two apart.
  bench.shell.answer.answer_ink = 1;
  shell::draw_glyph_text_at(bench.shell, "(/)", 100, 60);
  const auto& fb = bench.fb();
  int ink_1 = 0, ink_2 = 0;
  for (int y = 50; y < 80; ++y)
    for (int x = 90; x < 140; ++x) {
      ink_1 += fb.pixel(x, y) == 1;
      ink_2 += fb.pixel(x, y) == 2;
    }
  EXPECT_GT(ink_1, 0) << "parentheses and dots";
  // The division bar itself is always in colour 2: (108, 65)-(117, 66).
  EXPECT_EQ(fb.pixel(108, 65), 2);
  EXPECT_EQ(fb.pixel(117, 66), 2);
  // "(" moves the pen 8, so the bar starts at 108; 10 columns by 2 rows make the 20 pixels.
  EXPECT_EQ(ink_2, 20) << "nothing but the bar in colour 2";
}

struct KeyCase {
  const char* name;
  int lesson;
  const char* typed_before;  // keys accepted already in this answer
  // A string and not a char, since an extended key such as F10 is passed as its whole key text.
  std::string key;
  bool accepted;
  int advance;  // pen movement when accepted
};

TEST(AnswerKeys, WhichKeysEachLessonTakes) {
  const KeyCase cases[] = {
      {"a problem letter", 1, "", "c", true, 12},
      {"upper case is lowered", 2, "", "D", true, 12},
      {"a letter that is not the problem's", 1, "", "b", false, 0},
      {"lessons 1, 2: a first digit", 1, "", "3", false, 0},
      {"lessons 1, 2: a first digit", 2, "", "3", false, 0},
      {"lesson 1: an exponent digit", 1, "c", "1", true, 4},
      {"lesson 1: a second exponent digit", 1, "c1", "1", true, 4},
      {"lesson 2: a third exponent digit", 2, "c10", "0", true, 4},
      {"lesson 3: a coefficient first", 3, "", "3", true, 10},
      {"lesson 3: the exponent after a letter", 3, "3c", "3", true, 4},
      {"lesson 3: a second digit is full size", 3, "3c3", "3", true, 10},
      {"lesson 4: a two-digit coefficient", 4, "1", "6", true, 10},
      {"lesson 4: the 0 is wider", 4, "1", "0", true, 12},
      {"lesson 4: the exponent after the letter", 4, "16c", "5", true, 4},
      {"signs are refused", 3, "3", "+", false, 0},
      {"'(' is refused", 3, "", "(", false, 0},
      {"'.' is refused", 1, "c1", ".", false, 0},
      {"an extended key is refused", 1, "", std::string(platform::key_f10), false, 0},
  };
  for (const KeyCase& c : cases) {
    LessonBench bench(c.lesson, 3);
    bench.use(make_monomial_problem(1, {2, 2, 2, 2, 2, 2}, 1, 2, 2, 2, bench.letters()));
    auto& state = bench.shell;
    // No screen is run here, so the test places the pen itself.
    state.pen.pen_x = 100;
    state.pen.pen_y = 60;
    // The verdict on a key depends on what was typed before it, so earlier keys go through the
    // same steps in the same order: accept, draw, then append. Appending first would show the
    // rules a key as already typed while it is being drawn.
    for (const char ch : std::string(c.typed_before)) {
      ASSERT_TRUE(bench.rules.accepts_glyph_key(state, std::string(1, ch))) << c.name;
      bench.rules.draw_glyph_key(state, ch);
      state.answer.typed_answer += ch;
    }
    // Lower-casing happens before the rules are asked, so the "D" row checks the shell's
    // conversion together with the rule.
    const platform::Key key = shell::to_lower_case(c.key);
    const bool accepted = bench.rules.accepts_glyph_key(state, key);
    EXPECT_EQ(accepted, c.accepted) << c.name;
    // A refused key is not drawn, so the advance of 0 in those rows is a filler and is not
    // compared.
    if (!accepted) continue;
    const int before = state.pen.pen_x;
    bench.rules.draw_glyph_key(state, key[0]);
    EXPECT_EQ(state.pen.pen_x - before, c.advance) << c.name;
  }
}

TEST(AnswerKeys, CorrectionPrefixOnlyForTheSecondCoefficientInLessonThree) {
  struct Case {
    const char* name;
    int lesson;
    const char* expected;
    const char* prefix;
  };
  const Case cases[] = {
      {"lesson 3, the text of C2", 3, "4", "("},
      {"lesson 3, another coefficient", 3, "3", ""},
      {"lesson 3, a power", 3, "c3", ""},
      {"lesson 4, the same text", 4, "4", ""},
  };
  for (const Case& c : cases) {
    LessonBench bench(c.lesson, 2);
    // The coefficients are 3 and 4, so "4" is the text of C2 and "3" that of C1. The last row
    // shows that the lesson matters as well as the text.
    bench.use(make_monomial_problem(1, {2, 2, 2, 2, 2, 2}, 1, 2, 3, 4, bench.letters()));
    bench.shell.answer.expected_answer = c.expected;
    EXPECT_EQ(correction_prefix(bench.shell), c.prefix) << c.name;
  }
}

}  // namespace
}  // namespace factoring_monomials
