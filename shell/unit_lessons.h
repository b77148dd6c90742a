// A unit program as the table of its four lessons: for each lesson the
// step that draws its problem (into the record the lesson's screens hold by
// reference) and returns the problem's trace fields, and the screens. The
// unit's run() is its rules, its problem records and this table, and no
// unit switches on the lesson itself.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <utility>

#include "platform/platform.h"
#include "shared/course_catalogue.h"
#include "shared/shared_state.h"
#include "shell/problem_building.h"
#include "shell/shell_state.h"
#include "shell/unit.h"

namespace shell {

struct UnitLesson {
  // Draws a fresh problem of the lesson for the running program and
  // returns its trace fields (see ProblemGenerator).
  std::function<ProblemFields(UnitProgram&)> draw;
  LessonScreens screens;
};

// Lessons 1..4, in order.
using UnitLessons = std::array<UnitLesson, course::lessons_per_unit>;

// The lesson whose screens show `record`: `draw` makes a fresh record for
// the running program (Problem draw(UnitProgram&)), `fields` gives the
// record's trace fields.
template <class Problem, class Draw>
UnitLesson unit_lesson(Problem& record, Draw draw, ProblemFields (*fields)(const Problem&), LessonScreens screens) {
  return {[&record, draw, fields](UnitProgram& program) {
            record = draw(program);
            return fields(record);
          },
          std::move(screens)};
}

// The course's letter table for a problem's letters, the problem's letters
// cleared first (a generator sets those it draws).
std::span<const std::string, 16> fresh_problem_letters(ShellState& shell);

// The lesson whose record has one letter: `draw` makes it from the random
// numbers and the fresh letter table, and its `letter` with its `glyph`
// become the problem's first letter.
template <class Problem>
UnitLesson one_letter_lesson(Problem& record, Problem (*draw)(course::Random&, std::span<const std::string, 16>),
                             std::string Problem::*letter, int Problem::*glyph,
                             ProblemFields (*fields)(const Problem&), LessonScreens screens) {
  const auto draw_with_letter = [draw, letter, glyph](UnitProgram& program) {
    ShellState& shell = program.shell;
    Problem p = draw(shell.random, fresh_problem_letters(shell));
    set_problem_letter(shell.problem, 1, p.*letter, p.*glyph);
    return p;
  };
  return unit_lesson(record, draw_with_letter, fields, std::move(screens));
}

// Runs `unit` (its data) with `rules` and `lessons` as run_unit_program does.
void run_unit_lessons(platform::Platform& platform, course::SharedState& shared, Unit unit, UnitRules& rules,
                      const UnitLessons& lessons);

}  // namespace shell
