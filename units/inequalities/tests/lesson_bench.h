// One lesson of the unit run on a worked example with a scripted student:
// the shared lesson bench over the unit's rules noting every formula drawn,
// with the lesson's panels and text defaults, and helpers to read the screen.
#pragma once

#include <string>
#include <vector>

#include "shell/lesson_flow.h"
#include "shell/screen.h"
#include "testing/screen_cells.h"
#include "testing/unit_fixtures.h"
#include "units/inequalities/answer_rules.h"
#include "units/inequalities/lessons.h"
#include "units/inequalities/unit_tables.h"

namespace inequalities::testing {

using RecordingRules = course::testing::RecordingRules<AnswerRules>;

// The student types `typed` for the answers asked, then goes back at the
// navigation bar.
struct LessonBench : course::testing::LessonBench<RecordingRules, unit_data> {
  LessonBench(int lesson, int mode, std::vector<std::string> typed = {})
      : course::testing::LessonBench<RecordingRules, unit_data>(lesson, mode) {
    driven.student.typed_answers(std::move(typed));
  }
  // Draws the panels and runs one problem of the lesson to its navigation bar.
  void run(const Problem& p, const shell::LessonScreens& screens) {
    shell.problem.problem_variables[1] = p.letter;
    shell.problem.problem_variable_glyphs[1] = p.glyph;
    // The text defaults the lesson run sets before every problem.
    shell.text.wrap_width = 35;
    shell.text.line_step = 1;
    shell.text.text_column = 4;
    for (const shell::Panel& panel : unit.lesson_panels[static_cast<std::size_t>(p.lesson)])
      shell::draw_panel(shell.platform, panel);
    shell::run_lesson_screens(program, screens);
  }
  // The text grid row (1-based), one character a cell.
  std::string row(int r) { return course::testing::grid_row(grid(), r); }
  // The text shown from (row, column), as long as `text`.
  std::string text_at(int r, int column, const std::string& text) {
    return course::testing::text_at(grid(), r, column, text);
  }
};

}  // namespace inequalities::testing
