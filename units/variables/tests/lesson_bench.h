// A bench for single lessons of the Variables unit on a scripted student:
// the unit's real rules, wrapped so that every formula drawn is noted with
// its text, start and row, and the pixels each of its characters changed.
#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/raster/text.h"
#include "shell/error_handler.h"
#include "shell/lesson_flow.h"
#include "shell/navigation.h"
#include "shell/shell_state.h"
#include "shell/tests/student_driver.h"
#include "startup/shared_tables.h"
#include "units/variables/answer_rules.h"
#include "units/variables/lessons.h"
#include "units/variables/unit_tables.h"

namespace variables::testing {

inline course::SharedState filled_shared_state() {
  course::SharedState shared;
  startup::fill_text_tables(shared);
  startup::build_shared_images(shared);
  shared.student_first_name = "Ann";
  return shared;
}

class RecordingRules final : public AnswerRules {
 public:
  struct Formula {
    std::string text;
    int x;
    int y;
    bool operator==(const Formula&) const = default;
    friend void PrintTo(const Formula& f, std::ostream* os) { *os << '"' << f.text << "\" at (" << f.x << ", " << f.y << ")"; }
  };
  struct Char {
    char ch;
    int x;
  };
  // The pixels one drawn character changed (none: changed is false).
  struct Ink {
    bool changed = false;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  };

  void begin_formula(shell::ShellState& state) override {
    AnswerRules::begin_formula(state);
    formulas.push_back({"", state.pen.pen_x, state.pen.pen_y});
  }
  void draw_formula_char(shell::ShellState& state, char ch) override {
    formulas.back().text += ch;
    chars.push_back({ch, state.pen.pen_x});
    if (!note_ink) {
      AnswerRules::draw_formula_char(state, ch);
      return;
    }
    // Compare a window around the glyph before and after it is drawn (the
    // part of it on the screen).
    const auto& fb = state.platform.display().pixels();
    const int x1 = std::max(0, state.pen.pen_x - 24), x2 = std::min(platform::screen_width - 1, state.pen.pen_x + 40);
    const int y1 = std::max(0, state.pen.pen_y - 8), y2 = std::min(platform::screen_height - 1, state.pen.pen_y + 28);
    const auto& pixels = fb.pixels();
    const auto row_start = [&](int y) { return pixels.begin() + y * platform::screen_width + x1; };
    const int width = x2 - x1 + 1;
    window_.resize(static_cast<std::size_t>(width * (y2 - y1 + 1)));
    for (int y = y1; y <= y2; ++y) std::copy_n(row_start(y), width, window_.begin() + (y - y1) * width);
    AnswerRules::draw_formula_char(state, ch);
    Ink ink;
    for (int y = y1; y <= y2; ++y) {
      const auto before = window_.begin() + (y - y1) * width;
      if (std::equal(before, before + width, row_start(y))) continue;
      for (int x = x1; x <= x2; ++x) {
        if (*(row_start(y) + (x - x1)) == *(before + (x - x1))) continue;
        if (!ink.changed) ink = {true, x, y, x, y};
        ink.x1 = std::min(ink.x1, x);
        ink.y1 = std::min(ink.y1, y);
        ink.x2 = std::max(ink.x2, x);
        ink.y2 = std::max(ink.y2, y);
      }
    }
    if (ink.changed) inks.push_back(ink);
  }

  std::vector<Formula> formulas;
  std::vector<Char> chars;
  bool note_ink = false;
  std::vector<Ink> inks;

 private:
  std::vector<std::uint8_t> window_;
};

struct LessonBench {
  LessonBench(int lesson, int mode, std::vector<std::string> plan = {"<Left>"}) {
    driven.student.plan(std::move(plan));
    unit.rules = &rules;
    shell.position.current_lesson = lesson;
    shell.position.current_mode = mode;
    shell.position.problem_number = 1;
    shell::install_key_handlers(shell);
  }
  // The problem's letters as the generator sets them (index 1..3).
  void use_letters(const std::vector<std::pair<std::string, int>>& letters) {
    for (std::size_t i = 0; i < letters.size(); ++i) {
      shell.problem.problem_variables[i + 1] = letters[i].first;
      shell.problem.problem_variable_glyphs[i + 1] = letters[i].second;
    }
  }
  // The panels drawn, then the lesson's screens of the current mode and
  // the navigation bar.
  void run(const shell::LessonScreens& screens) {
    shell::draw_panel(shell.platform, upper_panel);
    shell::draw_panel(shell.platform, lower_panel);
    shell::run_lesson_screens(program, screens);
  }
  platform::Framebuffer& fb() { return driven.platform->display().pixels(); }
  std::vector<std::string> grid() { return platform::decode_text_grid(fb()); }
  std::size_t bells() const { return driven.events("bell").size(); }

  course::testing::DrivenPlatform driven;
  course::SharedState shared = filled_shared_state();
  RecordingRules rules;
  shell::ShellState shell{*driven.platform, shared, rules};
  shell::Unit unit = unit_data();
  shell::UnitErrorHandler errors{shell, 12};
  shell::UnitProgram program{shell, unit, errors};
};

// The text grid row with each undecoded cell as '#', so that a column of
// the grid is an index into the string.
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
// The text printed from (row, column), as long as `text`.
inline std::string text_at(const std::vector<std::string>& grid, int row, int column, const std::string& text) {
  return grid_row(grid, row).substr(static_cast<std::size_t>(column - 1), text.size());
}

}  // namespace variables::testing
