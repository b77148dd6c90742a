// A single lesson problem of the Problem Solving unit on a scripted
// student's headless platform, and the text grid read back cell by cell.
#pragma once

#include <string>
#include <vector>

#include "platform/raster/text.h"
#include "shell/error_handler.h"
#include "shell/lesson_flow.h"
#include "shell/navigation.h"
#include "shell/shell_state.h"
#include "shell/tests/student_driver.h"
#include "startup/shared_tables.h"
#include "units/problem_solving/answer_rules.h"
#include "units/problem_solving/unit_tables.h"

namespace problem_solving::testing {

inline course::SharedState filled_shared_state() {
  course::SharedState shared;
  startup::fill_text_tables(shared);
  startup::build_shared_images(shared);
  shared.student_first_name = "Ann";
  return shared;
}

struct LessonBench {
  LessonBench(int lesson, int mode, std::vector<std::string> plan = {"<Left>"}) {
    driven.student.plan(std::move(plan));
    unit.rules = &rules;
    shell.position.current_lesson = lesson;
    shell.position.current_mode = mode;
    shell.position.problem_number = 1;
    shell.position.test_item = 1;
    shell::install_key_handlers(shell);
  }
  void run(const shell::LessonScreens& screens) { shell::run_lesson_screens(program, screens); }
  std::vector<std::string> grid() { return platform::decode_text_grid(driven.platform->display().pixels()); }
  std::vector<std::string> events(const std::string& event) const { return driven.events(event); }
  const std::array<std::int16_t, 6>& lesson(int l) const { return shared.progress[unit_slot()][l]; }

  course::testing::DrivenPlatform driven;
  course::SharedState shared = filled_shared_state();
  AnswerRules rules;
  shell::ShellState shell{*driven.platform, shared, rules};
  shell::Unit unit = unit_data();
  shell::UnitErrorHandler errors{shell, 12};
  shell::UnitProgram program{shell, unit, errors};
};

// A row of the text grid with every undecoded cell as '#', so that a
// column is an index into the string.
inline std::string grid_row(const std::vector<std::string>& grid, int row) {
  std::string out;
  const std::string& line = grid.at(static_cast<std::size_t>(row - 1));
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (static_cast<unsigned char>(line[i]) == 0xC2 && i + 1 < line.size()) {
      out += '#';
      ++i;
    } else {
      out += line[i];
    }
  }
  return out;
}
// The cells from (row, column) as long as `length`.
inline std::string cells(const std::vector<std::string>& grid, int row, int column, std::size_t length) {
  return grid_row(grid, row).substr(static_cast<std::size_t>(column - 1), length);
}

}  // namespace problem_solving::testing
