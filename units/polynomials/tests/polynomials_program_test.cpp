// The Polynomials program run whole by a scripted student (alone, and
// through the start-up program and the volume-2 menu), and single lessons
// run on worked examples whose drawing is checked formula by formula.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "platform/raster/text.h"
#include "shell/lesson_flow.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "testing/course_run.h"
#include "testing/key_plans.h"
#include "testing/screen_cells.h"
#include "testing/unit_fixtures.h"
#include "testing/unit_test_names.h"
#include "units/polynomials/answer_rules.h"
#include "units/polynomials/lessons.h"
#include "units/polynomials/polynomials_program.h"
#include "units/polynomials/unit_tables.h"

namespace polynomials {
namespace {

using namespace course::unit_tests;

// ---- The whole course: start-up, the volume-2 menu, item 3 -----------------

TEST(PolynomialsThroughTheVolumeMenu, PracticeAndTestCountsAreSavedInSlotSix) {
  // The last two groups are the test: twenty right answers make five items for each of the four
  // lessons, and 6 leaves the unit.
  course::testing::CourseRun run(concat({{"ann", "<Enter>", "lee", "<Enter>", "3"},
                                         {"2", "3"}, rights(4), {"<Left>", "4"},
                                         {"5"}, rights(20), {"6"}}),
                                 16);
  ASSERT_EQ(run.run(), 0);
  // ElementsAre also fixes the order of the programs and their case: the unit is recorded here as
  // tamri16, while unit_data names it TAMRI16.
  EXPECT_THAT(run.names("program"), ::testing::ElementsAre("TAMRI2", "VESKO2", "tamri16", "VESKO2"));

  ASSERT_EQ(run.stored_record().size(), course::progress_record_size);
  const course::ProgressMatrix stored = run.stored_progress();
  EXPECT_EQ(stored[6][2][course::field_practice_tried], 5);
  EXPECT_EQ(stored[6][2][course::field_practice_correct], 5);
  for (int lesson = 1; lesson <= 4; ++lesson) {
    EXPECT_EQ(stored[6][lesson][course::field_test_items], 5);
    EXPECT_EQ(stored[6][lesson][course::field_test_correct], 5);
  }
  // Back on the volume menu, the Polynomials box (item 3, row 16) shows the
  // passed test in colour 1.
  EXPECT_EQ(run.pixel(52, 8 * 16 + 2), 1);
}

// ---- Single lessons on worked examples --------------------------------------

// The unit's rules, noting every formula drawn (its text, start and row)
// and the pen x at which each of its characters was drawn.
class RecordingRules final : public course::testing::RecordingRules<AnswerRules> {
 public:
  // Opens a row before any character arrives, since draw_formula_char writes to char_x.back(),
  // which needs one to exist. One row per call keeps char_x in step with formulas, so the same
  // index serves both.
  void begin_formula(shell::ShellState& state) override {
    course::testing::RecordingRules<AnswerRules>::begin_formula(state);
    char_x.emplace_back();
  }
  void draw_formula_char(shell::ShellState& state, char ch) override {
    // The pen is read before the base class draws, because drawing moves it on; after the call the
    // value would be the next character's start.
    char_x.back().push_back(state.pen.pen_x);
    course::testing::RecordingRules<AnswerRules>::draw_formula_char(state, ch);
  }
  std::vector<std::vector<int>> char_x;  // per formula, the pen x before each character
};
using F = RecordingRules::Formula;

constexpr int glyph_of_x = 14;

// The two constructor numbers are the lesson and the mode: in these tests 1 is the demonstration,
// 2 help and 3 practice.
struct LessonBench : course::testing::LessonBench<RecordingRules, unit_data, error_message_row> {
  using course::testing::LessonBench<RecordingRules, unit_data, error_message_row>::LessonBench;
  void use_letters(const std::array<std::string, 4>& letters, const std::array<int, 4>& glyphs) {
    for (std::size_t i = 1; i <= 3; ++i) {
      shell.problem.problem_variables[i] = letters[i];
      shell.problem.problem_variable_glyphs[i] = glyphs[i];
    }
  }
  // Slots 2 and 3 get an empty text and glyph 0, so just one letter is set for the problem.
  void use_letter(const std::string& letter, int glyph) { use_letters({"", letter, "", ""}, {0, glyph, 0, 0}); }
  LetterTable letters() const { return LetterTable(shared.variable_letters); }
  // Glyph entry of `expected` from (100, 100) with the unit's rules.
  void read_at_100(const std::string& expected, int max_length) {
    shell.answer.answer_ink = 1;
    shell::read_glyph_step(shell, expected, 100, 100, max_length);
  }
};

const std::array<int, 7> in_order{0, 1, 2, 3, 4, 5, 6};

TEST(SimplifyLesson, BareSignSumsMustBeTypedAsTheBareSign) {
  // Sums 1, -1 and 2: the answer is x5-x2+2x; 1x5-x2+2x is wrong.
  struct Case {
    const char* typed;
    bool right;
  };
  for (const Case c : {Case{"\"1x5-x2+2x\"", false}, Case{"\"x5-x2+2x\"", true}}) {
    LessonBench bench(1, 3);
    bench.driven.student.typed_answers({c.typed});
    // 3 - 2 = 1, -4 + 3 = -1 and 1 + 1 = 2, so a bare plus and a bare minus both occur in one
    // answer.
    const SimplifyProblem p =
        make_simplify_problem(glyph_of_x, 5, 2, {0, 3, -2, -4, 3, 1, 1}, in_order, bench.letters());
    // The key rules accept only the problem's letter, so the shell must know it before the script
    // types x.
    bench.use_letter(p.L, p.glyph);
    shell::run_lesson_screens(bench.program, simplify_lesson(p));
    ASSERT_EQ(p.answer_text, "x5-x2+2x");
    EXPECT_EQ(bench.fields("judged", "right"), std::vector<std::string>{c.right ? "true" : "false"}) << c.typed;
    const auto grid = bench.grid();
    if (c.right) {
      EXPECT_EQ(bench.driven.events("praise").size(), 1u);
      // grid counts rows from 0 and grid_row from 1, so grid[20] is screen row 21, where the
      // praise rule for this lesson puts its text.
      EXPECT_THAT(grid[20], HasSubstr(trace_field(bench.driven.events("praise")[0], "text")));
    } else {
      // "The answer is:" from column 3 of row 20, the answer from x 8 x 17.
      EXPECT_EQ(grid_row(grid, 20).substr(2, 14), "The answer is:");
      EXPECT_EQ(bench.rules.formulas.back(), (F{"x5-x2+2x", 136, 149}));
    }
  }
}

TEST(SimplifyLesson, HelpModeCorrectsAWrongAnswerOverItsOwnField) {
  LessonBench bench(1, 2);
  // The typed text is only the start of the right answer 2x5-2x2+7x, so a correct beginning still
  // counts as wrong.
  bench.driven.student.typed_answers({"\"2x5\" <Enter>"});
  const SimplifyProblem p = make_simplify_problem(glyph_of_x, 5, 2, {0, 3, -1, 4, -6, 2, 5}, in_order, bench.letters());
  bench.use_letter(p.L, p.glyph);
  const int left_x = 160 - 6 * static_cast<int>(p.answer_text.size());
  // Marks just inside and outside the field to be erased.
  bench.fb().set_pixel(left_x - 5, 143, 3);
  bench.fb().set_pixel(left_x - 6, 143, 3);
  bench.fb().set_pixel(left_x + 2, 143 + 15, 3);
  shell::run_lesson_screens(bench.program, simplify_lesson(p));
  // The third formula is the correction, drawn at the place where the answer was typed. The
  // problem is centred on 165 and its grouped form on 160, and their 20 characters start 120
  // pixels to the left of that.
  EXPECT_EQ(bench.rules.formulas, (std::vector<F>{{"3x5-x5+4x2-6x2+2x+5x", 165 - 6 * 20, 56},
                                                  {"3x5-x5+4x2-6x2+2x+5x", 160 - 6 * 20, 110},
                                                  {"2x5-2x2+7x", left_x, 143}}));
  EXPECT_EQ(bench.driven.events("bell").size(), 1u);
  EXPECT_EQ(bench.fb().pixel(left_x - 5, 143), 0) << "lesson 1 erases from 5 pixels left of the answer";
  EXPECT_EQ(bench.fb().pixel(left_x - 6, 143), 3);
  EXPECT_EQ(bench.fb().pixel(left_x + 2, 143 + 15), 3) << "the field ends 14 pixels below the pen line";
  EXPECT_TRUE(bench.driven.events("praise").empty());
}

TEST(CombineLesson, HelpModeDrawsTheAlignedAnswerWhetherRightOrWrong) {
  // (-1, 1, 12) - (-6, 4, 3) = (5, -3, 9), worked as the sum with the bottom
  // signs changed; a wrong answer is neither beeped at nor redrawn.
  for (const bool right : {true, false}) {
    LessonBench bench(2, 2);
    if (!right) bench.driven.student.typed_answers({"\"5x2-3x\" <Enter>"});
    // 7 is odd and so subtracts: the drawn P1 becomes the answer (5, -3, 9), and the top line is
    // P1 + P2 = (-1, 1, 12).
    const CombineProblem p = make_combine_problem(glyph_of_x, {0, 5, -3, 9, -6, 4, 3}, 7, bench.letters());
    bench.use_letter(p.L, p.glyph);
    shell::run_lesson_screens(bench.program, combine_lesson(p));
    // The bottom line appears twice at (100, 118), first as given and then with its signs changed.
    // The list is the same for both runs, which is how the test shows that the aligned answer is
    // drawn either way.
    EXPECT_EQ(bench.rules.formulas, (std::vector<F>{{"(-..x2+..x+12)-(-.6x2+.4x+.3)", 18, 56},
                                                    {"-..x2+..x+12", 100, 102},
                                                    {"-.6x2+.4x+.3", 100, 118},
                                                    {".6x2-.4x-.3", 100, 118},
                                                    {".5x2-.3x+.9", 100, 137}}))
        << right;
    EXPECT_EQ(bench.fields("judged", "right"), std::vector<std::string>{right ? "true" : "false"});
    EXPECT_TRUE(bench.driven.events("bell").empty()) << right;
    EXPECT_EQ(bench.driven.events("praise").size(), right ? 1u : 0u);
    const auto grid = bench.grid();
    EXPECT_THAT(grid[11], HasSubstr("Write the problem vertically."));
    // Praise for this lesson goes to row 21 as well, so the message can be looked for only when no
    // praise was printed.
    if (!right) {
      EXPECT_EQ(grid_row(grid, 21).substr(2, 19), "Combine like terms.");
    }
    // The leading minus of the top line stands 12 pixels left of the line;
    // the letters of all four lines share their columns.
    const auto& x = bench.rules.char_x;
    EXPECT_EQ(bench.fb().pixel(88, 102 + 5), 2);
    // Formula 0 is the problem drawn across, where fillers take no width, so the column check
    // starts at 1.
    for (std::size_t line = 1; line <= 4; ++line) {
      const std::string& text = bench.rules.formulas[line].text;
      std::vector<int> letter_x;
      for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == 'x') letter_x.push_back(x[line][i]);
      // From 100, two digit places of 10 reach the first x at 120; x 12, exponent 4, sign 15 and
      // two more places of 10 reach the second at 171.
      EXPECT_EQ(letter_x, (std::vector<int>{120, 171})) << text;
    }
    // The sum line under the columns, from x 90.
    EXPECT_EQ(bench.fb().pixel(90, 132), 1);
    EXPECT_EQ(bench.fb().pixel(89, 132), 0);
  }
}

TEST(CombineLesson, PracticeShowsTheAnswerWithoutFillersAfterAWrongOne) {
  LessonBench bench(2, 3);
  bench.driven.student.answer_policy([](int) { return false; });
  // The even 2 adds: (5, -3, 9) + (-4, 4, 3) = (1, 1, 12), so both letter terms lose their digit.
  const CombineProblem p = make_combine_problem(glyph_of_x, {0, 5, -3, 9, -4, 4, 3}, 2, bench.letters());
  bench.use_letter(p.L, p.glyph);
  shell::run_lesson_screens(bench.program, combine_lesson(p));
  ASSERT_EQ(p.answer_text, "x2+x+12");
  // The aligned text is what gets drawn; its dots are skipped by the layout, not removed from the
  // string.
  EXPECT_EQ(bench.rules.formulas.back(), (F{"..x2+..x+12", 136, 149}));
  // Across, the fillers take no room: the first letter is where the formula starts.
  EXPECT_EQ(bench.rules.char_x.back()[2], 136);
  EXPECT_EQ(grid_row(bench.grid(), 20).substr(2, 14), "The answer is:");
}

TEST(MultiplyLesson, DemonstrationWritesThePartialProductsInColumns) {
  LessonBench bench(3, 1);
  // 3 and 4 give the sum 7 and the product 12, one number with a filler and one that fills both
  // places.
  const MultiplyProblem p = make_multiply_problem(glyph_of_x, 3, 4, bench.letters());
  bench.use_letter(p.L, p.glyph);
  shell::run_lesson_screens(bench.program, multiply_lesson(p));
  // The problem's fillers count in the centring: it has 13 characters with both dots, so it starts
  // at 102. The second partial product starts at 197, one letter width of 12 to the right of the
  // first.
  EXPECT_EQ(bench.rules.formulas, (std::vector<F>{{"(x+.3)*(x+.4)", 180 - 6 * 13, 46},
                                                  {"x+.3", 185, 90},
                                                  {"x+.4", 185, 104},
                                                  {"x2+.3x", 185, 121},
                                                  {"+.4x+12", 197, 135},
                                                  {"x2+.7x+12", 185, 153}}));
  // In columns: x2 is one column wide, each one-digit number keeps the
  // place of a missing tens digit; the L terms stand at 232, the
  // constants' tens at 259.
  const auto& x = bench.rules.char_x;
  // The exponent at 197 leaves the pen where it is, so the plus stands at 197 as well; 15 for the
  // sign and 10 for each digit place then bring the letter to 232.
  EXPECT_EQ(x[3], (std::vector<int>{185, 197, 197, 212, 222, 232}));
  EXPECT_EQ(x[4], (std::vector<int>{197, 212, 222, 232, 244, 259, 269}));
  EXPECT_EQ(x[5], (std::vector<int>{185, 197, 197, 212, 222, 232, 244, 259, 269}));
  EXPECT_EQ(bench.driven.student.pause_screens().size(), 3u);
  const auto grid = bench.grid();
  EXPECT_THAT(grid[15], HasSubstr("Multiply (x)(x+3)"));
  EXPECT_THAT(grid[17], HasSubstr("Multiply (+4)(x+3)"));
  EXPECT_THAT(grid[19], HasSubstr("Now add!"));
}

TEST(MultiplyLesson, HelpModeRedrawsAWrongPartialProductInItsAlignedForm) {
  LessonBench bench(3, 2);
  // The first answer uses b where a belongs, x2+4x for x2+3x; the other two are right.
  bench.driven.student.typed_answers({"\"x2+4x\"", "\"+4x+12\"", "\"x2+7x+12\""});
  const MultiplyProblem p = make_multiply_problem(glyph_of_x, 3, 4, bench.letters());
  bench.use_letter(p.L, p.glyph);
  shell::run_lesson_screens(bench.program, multiply_lesson(p));
  EXPECT_EQ(bench.fields("judged", "typed"), (std::vector<std::string>{"x2+4x", "+4x+12", "x2+7x+12"}));
  EXPECT_EQ(bench.fields("judged", "right"), (std::vector<std::string>{"false", "true", "true"}));
  // Being the last formula drawn, it also shows that the two right answers after it were not drawn
  // again.
  EXPECT_EQ(bench.rules.formulas.back(), (F{"x2+.3x", 185, 121}));
  // The one-digit 3 after the gap of the missing tens digit.
  EXPECT_EQ(bench.rules.char_x.back()[4], 222);
  // Only the product decides the praise, printed above the work on row 9.
  const auto praise = bench.driven.events("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_THAT(bench.grid()[8], HasSubstr(trace_field(praise[0], "text")));
}

TEST(DegreeLesson, HelpModeCorrectsTheSumAndStatesTheDegree) {
  LessonBench bench(4, 2);
  // The exponents are right and only the total is wrong: the sum is judged as one text.
  bench.driven.student.typed_answers({"\"3+1+2=5\" <Enter>"});
  const DegreeProblem p = make_degree_problem(3, {0, 3, 1, 2}, -5, bench.letters());
  bench.use_letters(p.L, p.glyphs);
  shell::run_lesson_screens(bench.program, degree_lesson(p));
  EXPECT_EQ(bench.rules.formulas, (std::vector<F>{{"-5d3fg2", 155 - 6 * 7, 56}, {"3+1+2=6", 100, 125}}));
  EXPECT_EQ(bench.fields("judged", "typed"), std::vector<std::string>{"3+1+2=5"});
  const auto grid = bench.grid();
  EXPECT_EQ(grid_row(grid, 20).substr(3, 33), "The degree of this monomial is 6.");
  EXPECT_THAT(grid[11], HasSubstr("The degree of a monomial is"));
}

TEST(DegreeLesson, PracticeTakesTheDegreeInDigits) {
  for (const bool right : {true, false}) {
    LessonBench bench(4, 3);
    if (!right) bench.driven.student.typed_answers({"\"17\" <Enter>"});
    // Exponents of 6 give the highest degree the generator can draw, 18, and with it a two-digit
    // answer.
    const DegreeProblem p = make_degree_problem(1, {0, 6, 6, 6}, 8, bench.letters());
    bench.use_letters(p.L, p.glyphs);
    shell::run_lesson_screens(bench.program, degree_lesson(p));
    const auto answers = bench.driven.events("answer");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(trace_field(answers[0], "expected"), "18");
    EXPECT_EQ(trace_field(answers[0], "max"), "3");
    const auto grid = bench.grid();
    if (right) {
      EXPECT_THAT(grid[18], HasSubstr(trace_field(bench.driven.events("praise").at(0), "text")));
    } else {
      EXPECT_EQ(bench.rules.formulas.back(), (F{"6+6+6=18", 100, 135}));
      EXPECT_EQ(grid_row(grid, 21).substr(3, 34), "The degree of this monomial is 18.");
    }
  }
}

// ---- The unit's answer keys and renderer ------------------------------------

TEST(AnswerKeys, SignLimitsEqualsAndCapitals) {
  struct Case {
    const char* name;
    int lesson;
    const char* keys;
    const char* typed;
    std::size_t bells;
  };
  // At most four signs are accepted, and in lesson 4 the = counts among them: 1+2+3+4= has four,
  // so a further + is refused. Each refused key rings one bell and leaves the text as it was, so
  // y.x ends as x with two bells.
  const Case cases[] = {
      {"a fifth sign is refused", 1, R"("x+x-x+x-x-" <Enter>)", "x+x-x+x-x", 1},
      {"= is refused in lessons 1 to 3", 3, R"("x=2" <Enter>)", "x2", 1},
      {"= counts as a sign in lesson 4", 4, R"("1+2+3=6+" <Enter>)", "1+2+3=6+", 0},
      {"fewer than five signs with =", 4, R"("1+2+3+4=" <Enter>)", "1+2+3+4=", 0},
      {"a fifth sign after = is refused", 4, R"("1+2+3+4=5+" <Enter>)", "1+2+3+4=5", 1},
      {"capitals are the lower-case letters", 2, R"("X2+X" <Enter>)", "x2+x", 0},
      {"other letters and fillers are refused", 2, R"("y.x" <Enter>)", "x", 2},
  };
  for (const Case& c : cases) {
    LessonBench bench(c.lesson, 3);
    bench.use_letter("x", glyph_of_x);
    bench.driven.student.typed_answers({c.keys});
    // No script can match a text of z, so what counts is the typed text alone. Twelve places
    // exceed the ten keys of the longest script, so a bell comes from a refused key and not from a
    // full field.
    bench.read_at_100("zzzzzzzzzzzz", 12);
    EXPECT_EQ(bench.fields("judged", "typed"), std::vector<std::string>{c.typed}) << c.name;
    EXPECT_EQ(bench.driven.events("bell").size(), c.bells) << c.name;
  }
}

// The pixels that typing `keys` at (100, 100) set, as (x, y) pairs.
std::vector<std::pair<int, int>> typed_pixels(const char* keys) {
  // A new bench for each call starts from a fresh screen, so two results differ only by the keys.
  LessonBench bench(1, 3);
  bench.use_letter("x", glyph_of_x);
  bench.driven.student.typed_answers({keys});
  bench.read_at_100("zzzz", 4);
  std::vector<std::pair<int, int>> out;
  for (int x = 90; x < 160; ++x)  // in the order of the pairs, for set_difference
    for (int y = 90; y < 120; ++y)
      if (bench.fb().pixel(x, y) != 0) out.emplace_back(x, y);
  return out;
}

TEST(AnswerKeys, ADigitRightAfterALetterIsARaisedExponent) {
  // The same key "2" adds the same character, but after a letter it is a
  // small digit raised above the line (rows 98 to 102), after a digit an
  // ordinary one reaching down the line.
  const auto difference = [](const char* with, const char* without) {
    const auto a = typed_pixels(with), b = typed_pixels(without);
    std::vector<std::pair<int, int>> out;
    // Leaves the pixels that only the longer text sets, which belong to the second character,
    // since the first is the same in both.
    std::ranges::set_difference(a, b, std::back_inserter(out));
    return out;
  };
  const auto exponent = difference(R"("x2" <Enter>)", R"("x" <Enter>)");
  // The loop below would pass with no pixels at all, so an empty set has to fail first.
  ASSERT_FALSE(exponent.empty());
  for (const auto& [x, y] : exponent) EXPECT_TRUE(y >= 98 && y <= 102 && x >= 112) << x << "," << y;
  const auto digit = difference(R"("12" <Enter>)", R"("1" <Enter>)");
  EXPECT_TRUE(std::ranges::any_of(digit, [](const auto& p) { return p.second > 104; }));
}

TEST(Renderer, FillersTakeRoomOnlyInTheVerticalLayout) {
  struct Case {
    const char* name;
    int lesson;
    bool vertical;
    const char* text;
    std::vector<int> char_x;  // the pen before each character, from 100
    int end_x;
  };
  // Widths can be read off the steps: a digit 10, the 0 12, x 12, a sign 15, = 21 and, in lesson
  // 2, an exponent 4. Across, a filler adds nothing. In x.2 the 2 advances 10, as an ordinary
  // digit, because the dot stands between it and the letter.
  const Case cases[] = {
      {"columns of lesson 2", 2, true, ".5x2-.3x", {100, 110, 120, 132, 136, 151, 161, 171}, 183},
      {"across, lesson 2", 2, false, ".5x2-.3x", {100, 100, 110, 122, 126, 141, 141, 151}, 163},
      {"leading minus in columns", 2, true, "-..x", {100, 100, 110, 120}, 132},
      {"leading minus across", 2, false, "-..x", {100, 115, 115, 115}, 127},
      {"lesson 3 keeps the leading minus and x2 one column", 3, true, "-.4x2", {100, 115, 125, 135, 147}, 147},
      {"a filler ends an exponent", 1, true, "x.2", {100, 112, 122}, 132},
      {"the 0 is wider", 4, false, "10=", {100, 110, 122}, 143},
      {"multiplication dot", 3, false, "2*3", {100, 110, 120}, 130},
  };
  for (const Case& c : cases) {
    LessonBench bench(c.lesson, 1);
    bench.use_letter("x", glyph_of_x);
    bench.shell.pen.vertical = c.vertical;
    shell::draw_formula(bench.shell, c.text, 100, 100);
    EXPECT_EQ(bench.rules.char_x.back(), c.char_x) << c.name;
    // The end position covers the width of the last character, which the list of starting points
    // cannot show.
    EXPECT_EQ(bench.shell.pen.pen_x, c.end_x) << c.name;
  }
}

TEST(UnitData, PraisePlacesAndPanels) {
  struct Case {
    int lesson, mode, row;
  };
  // Multiplying with help is the odd one out at row 9, above the columns; its practice uses row
  // 21.
  const Case cases[] = {{1, 2, 21}, {1, 3, 21}, {2, 2, 21}, {2, 4, 21}, {3, 2, 9},
                        {3, 3, 21}, {4, 2, 19}, {4, 3, 19}, {4, 4, 19}};
  const shell::Unit unit = unit_data();
  for (const Case& c : cases) {
    const shell::PraiseRule rule = shell::praise_rule_for(unit.praise_rules, c.lesson, c.mode);
    EXPECT_EQ(rule.placement, shell::PraisePlacement::centred);
    EXPECT_EQ(rule.row, c.row) << "lesson " << c.lesson << " mode " << c.mode;
  }
  EXPECT_EQ(unit.program_name, "TAMRI16");
  EXPECT_EQ(unit.volume_menu, "VESKO2");
  EXPECT_EQ(unit.slot, 6);
  EXPECT_EQ(unit.contents_items[1], "Simplify Polynomials");
}

}  // namespace
}  // namespace polynomials
