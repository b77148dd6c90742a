// One lesson of the unit run on a worked example with a scripted student:
// the unit's rules noting every formula drawn, a shell state on a driven
// headless platform, and helpers to read the screen.
#pragma once

#include <string>
#include <vector>

#include "platform/raster/text.h"
#include "shell/error_handler.h"
#include "shell/lesson_flow.h"
#include "shell/navigation.h"
#include "shell/screen.h"
#include "shell/shell_state.h"
#include "shell/tests/student_driver.h"
#include "startup/shared_tables.h"
#include "units/inequalities/answer_rules.h"
#include "units/inequalities/lessons.h"
#include "units/inequalities/unit_tables.h"

namespace inequalities::testing {

inline course::SharedState filled_shared_state() {
  course::SharedState shared;
  startup::fill_text_tables(shared);
  startup::build_shared_images(shared);
  shared.student_first_name = "Ann";
  return shared;
}

// The unit's rules, noting every formula drawn: its text and where it started.
class RecordingRules final : public AnswerRules {
 public:
  struct Formula {
    std::string text;
    int x;
    int y;
    bool operator==(const Formula&) const = default;
  };
  void begin_formula(shell::ShellState& state) override {
    AnswerRules::begin_formula(state);
    formulas.push_back({"", state.pen.pen_x, state.pen.pen_y});
  }
  void draw_formula_char(shell::ShellState& state, char ch) override {
    formulas.back().text += ch;
    AnswerRules::draw_formula_char(state, ch);
  }
  std::vector<Formula> formulas;
};

struct LessonBench {
  LessonBench(int lesson, int mode, std::vector<std::string> typed = {}) {
    driven.student.typed_answers(std::move(typed));
    driven.student.plan({"<Left>"});
    unit.rules = &rules;
    shell.position.current_lesson = lesson;
    shell.position.current_mode = mode;
    shell.position.problem_number = 1;
    shell::install_key_handlers(shell);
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
  platform::Framebuffer& fb() { return driven.platform->display().pixels(); }
  std::vector<std::string> grid() { return platform::decode_text_grid(fb()); }
  // The text grid row (1-based) with each undecoded cell as '#', so a
  // column of the grid is an index into the string.
  std::string row(int r) {
    const std::vector<std::string> lines = grid();
    const std::string& line = lines.at(static_cast<std::size_t>(r - 1));
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const unsigned char ch = static_cast<unsigned char>(line[i]);
      if (ch >= 0x80) {
        out += '#';
        while (i + 1 < line.size() && (static_cast<unsigned char>(line[i + 1]) & 0xC0) == 0x80) ++i;
      } else {
        out += line[i];
      }
    }
    return out;
  }
  // The text shown from (row, column), as long as `text`.
  std::string text_at(int r, int column, std::string_view text) {
    return row(r).substr(static_cast<std::size_t>(column - 1), text.size());
  }
  std::size_t count(const std::string& event) { return driven.events(event).size(); }

  course::testing::DrivenPlatform driven;
  course::SharedState shared = filled_shared_state();
  RecordingRules rules;
  shell::ShellState shell{*driven.platform, shared, rules};
  shell::Unit unit = unit_data();
  shell::UnitErrorHandler errors{shell, 12};
  shell::UnitProgram program{shell, unit, errors};
};

}  // namespace inequalities::testing
