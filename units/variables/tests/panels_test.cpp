// Every formula the lessons draw stays inside the panel it is drawn in,
// over many drawn problems of each lesson in each mode (half of the answers
// wrong, so that corrections and worked answers are drawn too).
#include <gtest/gtest.h>

#include "units/variables/tests/lesson_bench.h"

namespace variables {
namespace {

using testing::LessonBench;
using testing::RecordingRules;

bool inside(const RecordingRules::Ink& ink, const shell::Box& box) {
  return ink.x1 >= box.x1 && ink.x2 <= box.x2 && ink.y1 >= box.y1 && ink.y2 <= box.y2;
}

// The current problem of each lesson and the lesson screens over it.
struct Problems {
  CombiningProblem combining;
  SimplifyingProblem simplifying;
  EvaluatingProblem evaluating;
  WritingProblem writing;

  shell::LessonScreens screens(int lesson) const {
    switch (lesson) {
      case 1: return combining_lesson(combining);
      case 2: return simplifying_lesson(simplifying);
      case 3: return evaluating_lesson(evaluating);
      default: return writing_lesson(writing);
    }
  }
  // Draws the lesson's next problem and sets its letters; returns its text.
  std::string draw(int lesson, course::Random& random, LessonBench& bench) {
    const LetterTable letters(bench.shared.variable_letters);
    switch (lesson) {
      case 1:
        combining = draw_combining_problem(random, letters);
        bench.use_letters({{combining.L[1], combining.glyph[1]},
                           {combining.L[2], combining.glyph[2]},
                           {combining.L[3], combining.glyph[3]}});
        return combining.problem_text;
      case 2:
        simplifying = draw_simplifying_problem(random, letters);
        bench.use_letters({{simplifying.L, simplifying.glyph}});
        return simplifying.problem_text;
      case 3:
        evaluating = draw_evaluating_problem(random, letters);
        bench.use_letters({{evaluating.L, evaluating.glyph}});
        return evaluating.expression_text;
      default:
        writing = draw_writing_problem(random, letters);
        bench.use_letters({{writing.L, writing.glyph}});
        return writing.sentence;
    }
  }
};

TEST(Panels, EveryDrawnFormulaStaysInsideItsPanel) {
  constexpr int problems_per_run = 300;
  for (int lesson = 1; lesson <= 4; ++lesson) {
    for (int mode = 1; mode <= 3; ++mode) {
      LessonBench bench(lesson, mode, std::vector<std::string>(problems_per_run, "<Left>"));
      bench.driven.student.answer_policy([](int problem) { return problem % 2 == 0; });
      bench.rules.note_ink = true;
      course::Random random(static_cast<std::uint32_t>(100 * lesson + mode));
      Problems problems;
      const shell::LessonScreens screens = problems.screens(lesson);
      std::size_t glyphs_drawn = 0;
      for (int n = 0; n < problems_per_run; ++n) {
        const std::string problem = problems.draw(lesson, random, bench);
        bench.rules.inks.clear();
        bench.rules.formulas.clear();
        bench.run(screens);
        glyphs_drawn += bench.rules.inks.size();
        for (const auto& ink : bench.rules.inks) {
          ASSERT_TRUE(inside(ink, upper_panel.inside) || inside(ink, lower_panel.inside))
              << "lesson " << lesson << " mode " << mode << " problem " << problem << ": ink (" << ink.x1 << ", "
              << ink.y1 << ")-(" << ink.x2 << ", " << ink.y2 << ")";
        }
      }
      EXPECT_GT(glyphs_drawn, 300u) << "lesson " << lesson << " mode " << mode;
    }
  }
}

}  // namespace
}  // namespace variables
