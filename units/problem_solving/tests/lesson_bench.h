// A single lesson problem of the Problem Solving unit on the shared lesson
// bench, and the text grid read back cell by cell.
#pragma once

#include <string>
#include <vector>

#include "shell/lesson_flow.h"
#include "testing/screen_cells.h"
#include "testing/unit_fixtures.h"
#include "testing/unit_test_names.h"
#include "units/problem_solving/answer_rules.h"
#include "units/problem_solving/unit_tables.h"

namespace problem_solving::testing {

// The unit's own rules; the unit test's item counter starts at 1 as in a test run.
struct LessonBench : course::testing::LessonBench<AnswerRules, unit_data> {
  LessonBench(int lesson, int mode, std::vector<std::string> plan = {"<Left>"})
      : course::testing::LessonBench<AnswerRules, unit_data>(lesson, mode, std::move(plan)) {
    shell.position.test_item = 1;
  }
  void run(const shell::LessonScreens& screens) { shell::run_lesson_screens(program, screens); }
  const std::array<std::int16_t, 6>& lesson(int l) const { return shared.progress[course::unit_tests::unit_slot()][l]; }
};

using course::testing::cells;
using course::testing::grid_row;

}  // namespace problem_solving::testing
