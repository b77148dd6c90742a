// A bench for single lessons of the Variables unit on a scripted student:
// the shared lesson bench with the unit's real rules, wrapped so that every
// formula drawn is noted with its text, start and row, and the pixels each
// of its characters changed.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/raster/text.h"
#include "shell/lesson_flow.h"
#include "shell/shell_state.h"
#include "testing/screen_cells.h"
#include "testing/unit_fixtures.h"
#include "units/variables/answer_rules.h"
#include "units/variables/lessons.h"
#include "units/variables/unit_tables.h"

namespace variables::testing {

class RecordingRules final : public course::testing::RecordingRules<AnswerRules> {
  using Recording = course::testing::RecordingRules<AnswerRules>;

 public:
  struct Char {
    char ch;
    int x;
  };
  // The pixels one drawn character changed (none: changed is false).
  struct Ink {
    bool changed = false;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  };

  void draw_formula_char(shell::ShellState& state, char ch) override {
    chars.push_back({ch, state.pen.pen_x});
    if (!note_ink) {
      Recording::draw_formula_char(state, ch);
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
    Recording::draw_formula_char(state, ch);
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

  std::vector<Char> chars;
  bool note_ink = false;
  std::vector<Ink> inks;

 private:
  std::vector<std::uint8_t> window_;
};

struct LessonBench : course::testing::LessonBench<RecordingRules, unit_data> {
  using course::testing::LessonBench<RecordingRules, unit_data>::LessonBench;
  // The panels drawn, then the lesson's screens of the current mode and
  // the navigation bar.
  void run(const shell::LessonScreens& screens) {
    shell::draw_panel(shell.platform, upper_panel);
    shell::draw_panel(shell.platform, lower_panel);
    shell::run_lesson_screens(program, screens);
  }
  std::size_t bells() const { return count("bell"); }
};

using course::testing::grid_row;
using course::testing::text_at;

}  // namespace variables::testing
