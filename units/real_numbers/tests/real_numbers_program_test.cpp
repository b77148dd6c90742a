// The Real Numbers unit run headless through the whole course: answer
// entry rules, judging, corrections, the unit test and the hand-back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "shared/random.h"
#include "shell/problem_building.h"
#include "testing/student_driver.h"
#include "testing/headless_run.h"
#include "testing/unit_test_names.h"
#include "units/real_numbers/problems.h"

namespace real_numbers {
namespace {

using namespace course::unit_tests;

// The returned function keeps a reference to random, so the generator must outlive it, and each
// draw moves the caller's stream on. A test that needs the same problem again therefore builds a
// fresh Random from the same seed.
DrawFromOne draws(course::Random& random) {
  return [&random](int limit) { return shell::random_from_one(random, limit); };
}

// Letters count from 1, with "?" holding index 0: letter_of(1) is b and letter_of(15) is z. There
// is no range check, so k must stay within 0 to 15.
char letter_of(int k) { return "?bcdfgjknpqstvxz"[k]; }

// The first problem of a lesson run is the first thing drawn from the
// run's seed, so a test can pick a seed that poses the case it needs.
template <class Problem>
std::uint32_t seed_where(const std::function<Problem(course::Random&)>& generate,
                         const std::function<bool(const Problem&)>& wanted) {
  // Seeds are tried upwards from 1, so a given condition yields the lowest seed that meets it, and
  // the same one on each run of the tests.
  for (std::uint32_t seed = 1; seed < 50000; ++seed) {
    // Each seed gets a new generator, because the problem must be the first thing drawn from it,
    // just as in the lesson run that later uses the seed.
    course::Random random(seed);
    if (wanted(generate(random))) return seed;
  }
  // This marks the test as failed but does not stop it, so a usable seed still has to be returned
  // and the checks that follow may fail as well.
  ADD_FAILURE() << "no seed poses the case";
  return 1;
}

// Serves lessons 1 and 4 alike, since both take their problems from this generator. One condition
// such as is_zero can so pose +0 in lesson 1 and 0 in lesson 4.
std::uint32_t two_number_seed(const std::function<bool(const TwoNumberProblem&)>& wanted) {
  return seed_where<TwoNumberProblem>([](course::Random& r) { return generate_two_number_problem(draws(r)); },
                                      wanted);
}
std::uint32_t sign_rule_seed(const std::function<bool(const SignRuleProblem&)>& wanted) {
  return seed_where<SignRuleProblem>([](course::Random& r) { return generate_sign_rule_problem(draws(r)); },
                                     wanted);
}
// The letters come from letter_of here, but from the shell's own table in the running program. A
// test that types the letter relies on both giving the same one for the same index.
std::uint32_t fraction_seed(const std::function<bool(const FractionProblem&)>& wanted) {
  return seed_where<FractionProblem>(
      [](course::Random& r) { return generate_fraction_problem(draws(r), letter_of); }, wanted);
}

// One entry pieced together from several trace events: the expected text is known when the entry
// opens, the typed text and the verdict only when it is judged.
struct Answer {
  std::string expected;
  std::string typed;
  bool right = false;
  int bells = 0;  // bells between the start of the entry and its judgement
  // Stays false, with typed left empty, when the keys run out while the entry is still open.
  bool judged = false;
};

// The cells of text row `row` (1-based) of the final screen, from `column`
// on, `count` of them. A cell that holds no character of the font reads "#";
// the picture characters keep their UTF-8 form.
std::string cells(const HeadlessResult& run, int row, int column, int count) {
  const std::string& line = run.screen_text[static_cast<std::size_t>(row - 1)];
  std::vector<std::string> grid;
  for (std::size_t i = 0; i < line.size();) {
    std::size_t length = 1;
    // The cast matters where char is signed: bytes from 0x80 up would be negative there, would
    // fail the three comparisons below and would be cut into single-byte cells.
    const auto lead = static_cast<unsigned char>(line[i]);
    // The lead byte gives the length of the UTF-8 character: 0x41 is one byte, 0xC2 starts two,
    // 0xE2 three and 0xF0 four. Without this split, a column number would count bytes instead of
    // cells.
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    const std::string cell = line.substr(i, length);
    grid.push_back(cell == "\u00b7" ? "#" : cell);
    i += length;
  }
  std::string out;
  // Columns are 1-based, hence the c - 1 below. A row that ends early gives fewer cells and no
  // padding, so a comparison with a longer text fails instead of reading past the grid.
  for (int c = column; c < column + count && c <= static_cast<int>(grid.size()); ++c)
    out += grid[static_cast<std::size_t>(c - 1)];
  return out;
}

int count_events(const HeadlessResult& run, const std::string& event) {
  return static_cast<int>(run.events(event).size());
}

// Every answer entry of the run, in order.
std::vector<Answer> answers(const HeadlessResult& run) {
  std::vector<Answer> out;
  for (const std::string& line : run.trace_lines) {
    // Only the latest entry collects events, and only until it is judged. Bells before the first
    // entry or after a judgement are therefore dropped from the per-entry count.
    const std::string event = trace_field(line, "event");
    if (event == "answer") {
      out.push_back({trace_field(line, "expected"), "", false, 0, false});
    } else if (!out.empty() && !out.back().judged) {
      if (event == "bell") ++out.back().bells;
      if (event == "judged") {
        out.back().typed = trace_field(line, "typed");
        out.back().right = trace_field(line, "right") == "true";
        out.back().judged = true;
      }
    }
  }
  return out;
}

// Keys written as blank-separated tokens: <Name> for a named key, any other
// token typed as its characters.
std::string key_script(const std::string& keys) {
  std::string script;
  std::size_t i = 0;
  while (i < keys.size()) {
    // Blanks only separate tokens and never reach the program as keys; a test that wants the space
    // bar writes <Space>.
    if (keys[i] == ' ') {
      ++i;
      continue;
    }
    // The last token has no blank after it, so find returns npos and min brings the end back to
    // the length of the string.
    const std::size_t end = std::min(keys.find(' ', i), keys.size());
    const std::string token = keys.substr(i, end - i);
    // Named keys pass as they are and other tokens are quoted: 5 <Enter> becomes "5" <Enter>, and
    // -12 stays together as "-12". An empty key string gives an empty script.
    script += token[0] == '<' ? token : "\"" + token + "\"";
    script += ' ';
    i = end;
  }
  return script;
}

// The keys start at the contents menu, so they must choose a lesson or the unit test before
// anything can be answered.
HeadlessResult run_unit(std::uint32_t seed, const std::string& keys) {
  HeadlessRun run;
  run.start = "tamri11";
  run.seed = seed;
  run.keys = key_script(keys);
  return run_headless(run);
}

// A run of `lesson` in `mode` with `keys` typed for its first problem.
HeadlessResult run_lesson(std::uint32_t seed, int lesson, int mode, const std::string& keys) {
  // The lesson digit answers the contents menu and the mode digit the choice after it. Lesson 4 in
  // mode 3 with "3 <Enter>" is sent as "4 3 3 <Enter>", where only the second 3 belongs to the
  // answer.
  return run_unit(seed, std::to_string(lesson) + " " + std::to_string(mode) + " " + keys);
}

bool is_zero(const TwoNumberProblem& p) { return p.result() == 0; }

// Each case finds a seed that poses its problem, types the keys in Practice and looks at the first
// entry only. The typed column shows what the field held at judgement, so refused keys are missing
// from it.
TEST(RealNumbersTextEntry, AnswersAreTakenAndJudgedByTheUnitRules) {
  struct Case {
    const char* name;
    int lesson;
    std::function<std::uint32_t()> seed;
    std::string expected;  // what the entry must be asked to expect
    std::string keys;
    std::string typed;
    bool right;
  };
  const auto zero_sum = [] { return two_number_seed(is_zero); };
  const auto plus_twelve = [] { return two_number_seed([](const TwoNumberProblem& p) { return p.result() == 12; }); };
  const auto minus_one = [] { return two_number_seed([](const TwoNumberProblem& p) { return p.result() == -1; }); };
  const auto plus_eight = [] { return two_number_seed([](const TwoNumberProblem& p) { return p.result() == 8; }); };
  const auto distance_five = [] {
    // Lesson 4 asks for the distance from 0, so a result of +5 or -5 poses the same answer and
    // either may be found.
    return two_number_seed([](const TwoNumberProblem& p) { return std::abs(p.result()) == 5; });
  };
  const auto product_twelve = [] {
    return sign_rule_seed([](const SignRuleProblem& p) { return p.expected_text == "+12"; });
  };
  const Case cases[] = {
      // Lesson 1 judges by value: for +0, 0 and +0 are right. A lone sign
      // is no number: it waits for a digit and on Enter is wrong.
      {"zero typed as 0", 1, zero_sum, "+0", "0", "0", true},
      {"zero typed as +0", 1, zero_sum, "+0", "+0", "+0", true},
      {"zero typed as -0", 1, zero_sum, "+0", "-0", "-0", true},
      {"zero typed as a lone sign", 1, zero_sum, "+0", "- <Enter>", "-", false},
      // 1 does not end the entry for +12 (value 1 is not 12); 12 does.
      {"twelve without its sign", 1, plus_twelve, "+12", "1 2", "12", true},
      {"eight ends at once", 1, plus_eight, "+8", "8", "8", true},
      {"eight with its sign", 1, plus_eight, "+8", "+8", "+8", true},
      {"minus waits for its digit", 1, minus_one, "-1", "- 1", "-1", true},
      // A second sign, letters and extended keys are refused; Enter on an
      // empty field does nothing.
      {"refused keys are ignored", 1, plus_twelve, "+12", "<Enter> 1 - x <Up> 2", "12", true},
      {"short wrong answer waits for Enter", 1, plus_twelve, "+12", "5 <Enter>", "5", false},
      {"F10 starts the entry again", 1, plus_twelve, "+12", "- 5 <F10> + 12", "+12", true},
      // Lesson 4 takes no signs and compares texts.
      {"distance with a leading zero", 4, distance_five, "5", "0 5", "05", false},
      {"signs are ignored in lesson 4", 4, distance_five, "5", "- + 5", "5", true},
      {"wrong distance with Enter", 4, distance_five, "5", "3 <Enter>", "3", false},
      {"zero distance", 4, zero_sum, "0", "0", "0", true},
      // Lesson 2: a positive answer is typed without "+", in a field just long enough.
      {"plus fills the field of two", 2, product_twelve, "12", "+ 1", "+1", false},
      {"product typed without its sign", 2, product_twelve, "12", "1 2", "12", true},
  };
  for (const Case& c : cases) {
    const HeadlessResult run = run_lesson(c.seed(), c.lesson, 3, c.keys);
    const std::vector<Answer> a = answers(run);
    // Stops the test here if no entry was opened, since the checks below read a[0].
    ASSERT_FALSE(a.empty()) << c.name;
    EXPECT_EQ(a[0].expected, c.expected) << c.name;
    EXPECT_TRUE(a[0].judged) << c.name;
    EXPECT_EQ(a[0].typed, c.typed) << c.name;
    EXPECT_EQ(a[0].right, c.right) << c.name;
    EXPECT_EQ(a[0].bells, 0) << c.name << ": refused keys are silent";
  }
}

// Runs in mode 2, where the answer is a step of the worked example. The 9 is wrong for +3 and does
// not fill the field, so Enter is needed to have it judged.
TEST(RealNumbersTextEntry, WrongStepInExamplesIsShownTwice) {
  struct Case {
    const char* name;
    std::function<bool(const TwoNumberProblem&)> wanted;
    int field_row;
  };
  // The answer field sits two rows lower for a subtraction, which is first rewritten on row 14 as
  // adding the opposite; an addition is answered on row 12 itself.
  const Case cases[] = {
      {"adding", [](const TwoNumberProblem& p) { return p.adding() && p.result() == 3; }, 12},
      {"subtracting", [](const TwoNumberProblem& p) { return !p.adding() && p.result() == 3; }, 14},
  };
  for (const Case& c : cases) {
    const HeadlessResult run = run_lesson(two_number_seed(c.wanted), 1, 2, "9 <Enter>");
    const std::vector<Answer> a = answers(run);
    ASSERT_EQ(a.size(), 1u) << c.name;
    EXPECT_FALSE(a[0].right) << c.name;
    // The entry writes the expected text into its field ...
    EXPECT_EQ(cells(run, c.field_row, 24, 3), "+3 ") << c.name << "\n" << run.screen();
    // ... and the lesson says it once more, with a beep of its own.
    EXPECT_EQ(cells(run, 20, 6, 17), "The answer is +3.") << c.name << "\n" << run.screen();
    // Counted over the whole trace, because the count in Answer stops at the judgement and would
    // miss a bell that comes with the correction.
    EXPECT_EQ(count_events(run, "bell"), 2) << c.name;
  }
}

// Types one wrong answer per lesson in Practice and checks the correction by its place on the
// screen. For the fraction only the heading is compared, not the value shown with it.
TEST(RealNumbersPractice, WrongAnswerIsFollowedByTheLessonsCorrection) {
  struct Case {
    const char* name;
    int lesson;
    std::function<std::uint32_t()> seed;
    std::string keys;
    int row;
    int column;  // 0: centred on the row
    std::string text;
  };
  const auto sum_eleven = [] {
    return two_number_seed([](const TwoNumberProblem& p) { return p.adding() && p.result() == 11; });
  };
  const auto difference_minus_three = [] {
    return two_number_seed([](const TwoNumberProblem& p) { return !p.adding() && p.result() == -3; });
  };
  const auto distance_nine = [] {
    return two_number_seed([](const TwoNumberProblem& p) { return std::abs(p.result()) == 9; });
  };
  const auto solution_twelve = [] {
    return fraction_seed([](const FractionProblem& p) { return p.solution_text == "12"; });
  };
  const Case cases[] = {
      {"sum", 1, sum_eleven, "5 <Enter>", 20, 6, "The correct answer is +11."},
      {"difference", 1, difference_minus_three, "5 <Enter>", 20, 6, "The correct answer is -3."},
      // Two blanks stand before the distance.
      {"distance", 4, distance_nine, "3 <Enter>", 20, 0, "The answer is  9."},
      {"fraction", 3, solution_twelve, "1 <Enter>", 19, 5, "The answer is :"},
  };
  for (const Case& c : cases) {
    const HeadlessResult run = run_lesson(c.seed(), c.lesson, 3, c.keys);
    const std::vector<Answer> a = answers(run);
    ASSERT_EQ(a.size(), 1u) << c.name;
    EXPECT_FALSE(a[0].right) << c.name;
    const int length = static_cast<int>(c.text.size());
    // Centring puts half the length to the left of column 20, dropping any half cell: "The answer
    // is  9." has 17 characters, so it starts at 20 - 8 = column 12.
    const int column = c.column != 0 ? c.column : 20 - length / 2;
    EXPECT_EQ(cells(run, c.row, column, length), c.text) << c.name << "\n" << run.screen();
    EXPECT_EQ(count_events(run, "praise"), 0) << c.name;
  }
}

// The wording of the praise is not fixed here: it is read from the praise event and then looked
// for at the place where the lesson should have written it.
TEST(RealNumbersPractice, PraiseGoesWhereTheLessonPutsIt) {
  struct Case {
    const char* name;
    int lesson;
    std::function<std::pair<std::uint32_t, std::string>()> problem;  // seed, the answer to type
    int row;
    int column;  // 0: centred on the row
  };
  const auto two_numbers = [](bool absolute) {
    return [absolute] {
      // Any problem will do, so seed 1 is used without a search. The problem is generated again in
      // the test only to learn the answer that the run must be given.
      course::Random random(1);
      const TwoNumberProblem p = generate_two_number_problem(draws(random));
      // Both lessons share the problem but not the answer: a result of -3 is typed as -3 in lesson
      // 1 and as 3 in lesson 4.
      return std::pair<std::uint32_t, std::string>{1, absolute ? absolute_value_expected(p) : add_subtract_expected(p)};
    };
  };
  const Case cases[] = {
      {"add/subtract", 1, two_numbers(false), 18, 0},
      {"multiply/divide", 2,
       [] {
         course::Random random(1);
         return std::pair<std::uint32_t, std::string>{1, generate_sign_rule_problem(draws(random)).typed_expected()};
       },
       19, 3},
      {"rational numbers", 3,
       [] {
         course::Random random(1);
         return std::pair<std::uint32_t, std::string>{1,
                                                      generate_fraction_problem(draws(random), letter_of).solution_text};
       },
       21, 0},
      {"absolute value", 4, two_numbers(true), 18, 0},
  };
  for (const Case& c : cases) {
    const auto [seed, answer] = c.problem();
    // No Enter follows the answer, as an entry ends by itself once the right answer is complete.
    const HeadlessResult run = run_lesson(seed, c.lesson, 3, answer);
    const std::vector<std::string> praise = run.events("praise");
    ASSERT_EQ(praise.size(), 1u) << c.name;
    const std::string text = trace_field(praise[0], "text");
    const int length = static_cast<int>(text.size());
    const int column = c.column != 0 ? c.column : 20 - length / 2;
    EXPECT_EQ(cells(run, c.row, column, length), text) << c.name << "\n" << run.screen();
  }
}

// Runs one seed in three ways and compares two pixels, so the only difference between the cases is
// the mode and whether the answer has been typed.
TEST(RealNumbersNumberLine, PracticeDrawsTheMoveOnlyOnceAnswered) {
  // Adding a b of at least 2 moves to the right by at least 16 pixels, so the point tested 4
  // pixels left of the end is sure to lie within the move.
  const std::uint32_t seed = two_number_seed([](const TwoNumberProblem& p) { return p.adding() && p.b > 1; });
  course::Random random(seed);
  const TwoNumberProblem p = generate_two_number_problem(draws(random));
  // The number line has 0 at x = 160 and 8 pixels to the unit: a result of +3 ends at 160 + 24 =
  // 184, and -3 at 136.
  const int x1 = 160 + 8 * p.result();
  struct Case {
    const char* name;
    int mode;
    std::string keys;  // the run ends where the keys run out
    bool drawn;
  };
  const Case cases[] = {
      {"examples: before the answer is asked", 2, "", true},
      {"practice: while the answer is asked", 3, "", false},
      {"practice: once answered", 3, add_subtract_expected(p), true},
  };
  for (const Case& c : cases) {
    // With no keys the run stops while the program waits for the answer, so the picture is the one
    // the student sees before typing.
    const HeadlessResult run = run_lesson(seed, 1, c.mode, c.keys);
    // The answer marker's stem under x1 and the move bar just left of it.
    EXPECT_EQ(run.pixels.pixel(x1, 68), c.drawn ? 2 : 0) << c.name;
    EXPECT_EQ(run.pixels.pixel(x1 - 4, 51), c.drawn ? 1 : 0) << c.name;
  }
}

TEST(RealNumbersSignRule, WrongSizeBringsTheArrayWrongSignOnlyTheRule) {
  // Only a negative answer leaves room for the wrong sign: -12 has a field of 3.
  const std::uint32_t seed = sign_rule_seed([](const SignRuleProblem& p) { return p.typed_expected() == "-12"; });
  const auto array_shown = [](const HeadlessResult& run) {
    // The symbols fill rows 8.. from column 6 on the left.
    return cells(run, 8, 6, 1) != " ";
  };
  // The size is right and the sign is missing. Two characters do not fill the field of three, so
  // Enter has to end the entry.
  const HeadlessResult wrong_sign = run_lesson(seed, 2, 3, "12 <Enter>");
  ASSERT_EQ(answers(wrong_sign).size(), 1u);
  EXPECT_FALSE(answers(wrong_sign)[0].right);
  EXPECT_FALSE(array_shown(wrong_sign)) << wrong_sign.screen();
  EXPECT_EQ(cells(wrong_sign, 18, 3, 15), "The answer is :") << wrong_sign.screen();
  course::Random random(seed);
  const SignRuleProblem p = generate_sign_rule_problem(draws(random));
  // The problem text already ends in "= ", so joining the signed answer gives the full worked
  // line, in the form "-3 x -6 = +18".
  const std::string worked = p.problem_text + p.expected_text;
  EXPECT_EQ(cells(wrong_sign, 20, 5, static_cast<int>(worked.size())), worked) << wrong_sign.screen();
  EXPECT_NE(wrong_sign.screen().find("The signs are"), std::string::npos) << wrong_sign.screen();

  // Three characters fill the field, so this is judged without Enter. The sign is right and 13 is
  // not 12, which leaves the size as the only mistake.
  const HeadlessResult wrong_size = run_lesson(seed, 2, 3, "-13");
  EXPECT_FALSE(answers(wrong_size)[0].right);
  EXPECT_TRUE(array_shown(wrong_size)) << wrong_size.screen();
  EXPECT_EQ(cells(wrong_size, 18, 3, 15), "The answer is :") << wrong_size.screen();
}

// Lesson 3 rings the bell for a refused key, where the entries of lessons 1, 2 and 4 stay silent,
// so the number of bells shows how many keys were turned away.
TEST(RealNumbersGlyphEntry, PracticeRefusesThirdMinusPlusAndTimes) {
  const std::uint32_t seed = fraction_seed([](const FractionProblem& p) { return p.solution_text == "-12"; });
  course::Random random(seed);
  // The letter depends on the seed, so it is taken from the regenerated problem instead of being
  // written into the case.
  const std::string L(1, generate_fraction_problem(draws(random), letter_of).letter);
  struct Case {
    const char* name;
    std::string keys;
    std::string typed;
    bool right;
    int bells;
  };
  // The two wrong cases end without Enter once four characters stand in the field. In the F10 case
  // the two earlier minus signs no longer count, or the next one would be refused with a bell.
  const Case cases[] = {
      {"exact answer ends the entry", "-12", "-12", true, 0},
      {"plus and times refused", "+ * -12", "-12", true, 2},
      {"third minus refused", "- - - 1 2", "--12", false, 1},
      {"letter taken once", L + " " + L + " -12", L + "-12", false, 1},
      {"extended keys refused", "<Left> -12", "-12", true, 1},
      {"F10 starts the answer again", "- - <F10> -12", "-12", true, 0},
  };
  for (const Case& c : cases) {
    const HeadlessResult run = run_lesson(seed, 3, 3, c.keys);
    const std::vector<Answer> a = answers(run);
    ASSERT_EQ(a.size(), 1u) << c.name;
    EXPECT_EQ(a[0].expected, "-12") << c.name;
    EXPECT_EQ(a[0].typed, c.typed) << c.name;
    EXPECT_EQ(a[0].right, c.right) << c.name;
    EXPECT_EQ(a[0].bells, c.bells) << c.name;
  }
}

TEST(RealNumbersGlyphEntry, ExamplesTakeBothOrdersOfTheProduct) {
  // Form 1: the multiplication step expects b*a and takes a*b as well; the
  // answer step expects the product. Form 2 has no second order.
  const std::uint32_t form1 = fraction_seed([](const FractionProblem& p) { return p.form == 1 && p.a != p.b; });
  course::Random random1(form1);
  const FractionProblem p1 = generate_fraction_problem(draws(random1), letter_of);
  {
    // The other order is confirmed with Enter, while in the next block the expected order goes
    // straight on to the answer step.
    const HeadlessResult run = run_lesson(form1, 3, 2, p1.alternative + " <Enter> " + p1.solution_text);
    const std::vector<Answer> a = answers(run);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].expected, p1.multiplied_text);
    EXPECT_EQ(a[0].typed, p1.alternative);
    EXPECT_TRUE(a[0].right);
    EXPECT_TRUE(a[1].right);
    // Praise comes once for the finished problem, not once for each right step.
    EXPECT_EQ(count_events(run, "praise"), 1);
  }
  {
    // Right on the step, wrong on the answer: corrected in place, no praise.
    const HeadlessResult run = run_lesson(form1, 3, 2, p1.multiplied_text + " 1 <Enter>");
    const std::vector<Answer> a = answers(run);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_TRUE(a[0].right);
    EXPECT_FALSE(a[1].right);
    EXPECT_EQ(count_events(run, "praise"), 0);
  }
  const std::uint32_t form2 = fraction_seed([](const FractionProblem& p) { return p.form == 2; });
  course::Random random2(form2);
  const FractionProblem p2 = generate_fraction_problem(draws(random2), letter_of);
  {
    // Writes the letter before the number, for example f4 when the letter is f and b is 4, which
    // form 2 does not accept in place of its expected text.
    const std::string reversed = std::string(1, p2.letter) + std::to_string(p2.b);
    const HeadlessResult run = run_lesson(form2, 3, 2, reversed + " <Enter> " + p2.solution_text);
    const std::vector<Answer> a = answers(run);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].expected, p2.multiplied_text);
    EXPECT_FALSE(a[0].right);
    // A wrong step does not end the problem: the answer step is still asked and judged by itself.
    EXPECT_TRUE(a[1].right);
  }
}

// Compares fixed pieces of the final screen, so each case needs a seed with exactly the operands
// its texts name.
TEST(RealNumbersDemonstrations, EndWithTheWorkedAnswerInPlace) {
  struct Text {
    int row, column;
    std::string text;
  };
  struct Case {
    const char* name;
    int lesson;
    std::function<std::uint32_t()> seed;
    std::vector<Text> shown;
  };
  const auto subtraction = [](const TwoNumberProblem& p) { return p.a == 3 && p.b == -5 && !p.adding(); };
  const auto addition = [](const TwoNumberProblem& p) { return p.a == 1 && p.b == 8 && p.adding(); };
  const auto difference_of_negatives = [](const TwoNumberProblem& p) {
    return p.a == -2 && p.b == 7 && !p.adding();
  };
  // The texts follow from the chosen numbers: 3 minus -5 is rewritten as +3 + +5 = +8, and the
  // fraction with d = 3 and a = 4 says to add -3 and then to multiply by 4.
  const Case cases[] = {
      {"subtraction rewritten as adding the opposite", 1, [&] { return two_number_seed(subtraction); },
       {{12, 14, "+3 - -5 = "},
        {14, 14, "+3 + +5 = +8"},
        {18, 6, "Change the sign of -5 and add."},
        {19, 6, "Move +5. (To the right)"},
        {21, 6, "Enter the answer: +8."}}},
      {"addition", 1, [&] { return two_number_seed(addition); },
       {{12, 14, "+1 + +8 = +9"}, {18, 6, "Move +8. (To the right)"}, {20, 6, "Your answer: +9."}}},
      {"distance of a sum", 4, [&] { return two_number_seed(addition); },
       {{12, 24, "9 "}, {19, 6, "The distance of a number from"}, {20, 6, "0 is its absolute value."}}},
      {"distance of a difference", 4, [&] { return two_number_seed(difference_of_negatives); },
       {{14, 14, "-2 + -7"}, {14, 24, "9 "}, {18, 6, "Move -7. (To the left)"}}},
      {"quotient counted out", 2,
       [] { return sign_rule_seed([](const SignRuleProblem& p) { return p.problem_text == "-4)+28 = "; }); },
       {{6, 26, "Divide:"},
        {8, 26, "-4)+28 = -7"},
        {6, 6, "1 2 3 4 5 6 7"},
        {11, 26, "The signs are"},
        {12, 26, "different."},
        {14, 26, "The quotient"},
        {15, 26, "is negative."}}},
      {"product", 2,
       [] { return sign_rule_seed([](const SignRuleProblem& p) { return p.problem_text == "-3 x -6 = "; }); },
       {{8, 26, "-3 x -6 = +18"}, {11, 26, "The signs are"}, {12, 26, "the same."}, {15, 26, "is positive."}}},
      {"fraction with a constant", 3,
       [] { return fraction_seed([](const FractionProblem& p) { return p.form == 3 && p.d == 3 && p.a == 4; }); },
       {{6, 3, "Simplify"},
        {7, 3, "and solve:"},
        {12, 5, "Add -3 to each side."},
        {17, 5, "Multiply the equation by 4."},
        {21, 5, "Your answer:"}}},
  };
  for (const Case& c : cases) {
    // Mode 1 is the demonstration; the Space keys carry it forward so that the last screen holds
    // the worked answer.
    const HeadlessResult run = run_lesson(c.seed(), c.lesson, 1, "<Space> <Space> <Space>");
    // A demonstration answers its own problem, so no answer entry may appear in the trace.
    EXPECT_TRUE(answers(run).empty()) << c.name;
    for (const Text& t : c.shown)
      EXPECT_EQ(cells(run, t.row, t.column, static_cast<int>(t.text.size())), t.text)
          << c.name << " at row " << t.row << "\n" << run.screen();
  }
}

// What a lesson asks, as an outside check derives it from the problem event
// alone: lesson 1 the signed result, lesson 2 the result without its "+",
// lesson 3 the letter's value, lesson 4 the plain distance.
std::string expected_from_problem(const std::string& problem) {
  const std::string lesson = trace_field(problem, "lesson");
  // Op 1 stands for the sum and any other value for the difference; lessons 2 and 3 do not look at
  // it.
  const bool first_op = trace_field(problem, "op") == "1";
  if (lesson == "1") return trace_field(problem, first_op ? "sum_text" : "difference_text");
  if (lesson == "2") {
    const std::string text = trace_field(problem, "expected_text");
    // Only a plus is dropped: "+12" becomes "12", while "-12" keeps its sign.
    return text.starts_with('+') ? text.substr(1) : text;
  }
  if (lesson == "3") return trace_field(problem, "solution_text");
  const std::string result = trace_field(problem, first_op ? "sum" : "difference");
  // Dropping the minus from the text gives the distance: "-9" becomes "9".
  return result.starts_with('-') ? result.substr(1) : result;
}

// Pairs the problem events with the entries by position and compares two independent sources: the
// answer derived from the event and the one the entry really expected. Whether the typed 9 is
// right plays no part.
TEST(RealNumbersTrace, EveryProblemShownIsTracedWithTheFieldsItAsks) {
  struct Case {
    const char* name;
    std::string keys;  // from the contents menu
    int answers;       // problems shown, one answer each
  };
  std::string practice;
  // Three rounds give four entries: the last <Right> brings up a fourth problem, which is asked
  // but left unanswered when the keys end.
  for (int i = 0; i < 3; ++i) practice += " 9 <Enter> <Right>";
  std::string test;
  // Here twenty rounds give exactly twenty entries, because the unit test shows no further problem
  // after the twentieth.
  for (int i = 0; i < 20; ++i) test += " 9 <Enter> <Right>";
  const Case cases[] = {
      {"add/subtract practice", "1 3" + practice, 4},
      {"multiply/divide practice", "2 3" + practice, 4},
      {"rational practice", "3 3" + practice, 4},
      {"absolute value practice", "4 3" + practice, 4},
      {"unit test", "5" + test, 20},
  };
  for (const Case& c : cases) {
    // The seed is fixed, as the check must hold for whatever problems it happens to pose.
    const HeadlessResult run = run_unit(7, c.keys);
    const std::vector<std::string> problems = run.events("problem");
    const std::vector<Answer> asked = answers(run);
    ASSERT_EQ(asked.size(), static_cast<std::size_t>(c.answers)) << c.name;
    // The counts must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(problems.size(), asked.size()) << c.name;
    for (std::size_t i = 0; i < problems.size(); ++i) {
      EXPECT_EQ(trace_field(problems[i], "program"), "TAMRI11") << c.name;
      // The count of 20 marks the unit test row, which is traced as mode 4; the other rows are
      // Practice, mode 3.
      EXPECT_EQ(trace_field(problems[i], "mode"), c.answers == 20 ? "4" : "3") << c.name;
      EXPECT_EQ(expected_from_problem(problems[i]), asked[i].expected) << c.name << ": " << problems[i];
    }
  }
}

}  // namespace
}  // namespace real_numbers
