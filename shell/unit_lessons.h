// A unit program as the table of its four lessons: for each lesson the
// step that draws its problem (into the record the lesson's screens hold by
// reference) and returns the problem's trace fields, and the screens. The
// unit's run() is its rules, its problem records and this table, and no
// unit switches on the lesson itself.
#pragma once

#include <array>
#include <functional>

#include "platform/platform.h"
#include "shared/course_catalogue.h"
#include "shared/shared_state.h"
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

// Runs `unit` (its data) with `rules` and `lessons` as run_unit_program does.
void run_unit_lessons(platform::Platform& platform, course::SharedState& shared, Unit unit, UnitRules& rules,
                      const UnitLessons& lessons);

}  // namespace shell
