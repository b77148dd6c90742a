// Checks that a unit's screens fit in another language: the screen after
// every key of a run (a run of each shorter key plan ends on it), each with
// its texts inside the panels they are drawn in, and no print past column
// 40 in the whole run.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "testing/headless_run.h"
#include "testing/screen_cells.h"

namespace course::testing {

// The text cells a panel's inside holds whole, rows and columns from 1.
struct PanelCells {
  int first_row;
  int last_row;
  int first_column;
  int last_column;
};

// The work area between the title rows and the bottom bar.
inline constexpr int work_first_row = 5;
inline constexpr int work_last_row = 22;

// Every cell of the work area that holds a character of the font (not a
// blank, a frame or a picture, which the grid shows as '#') outside all of
// `panels`, one line each; "" when every text is inside a panel.
inline std::string text_outside_panels(const std::vector<std::string>& grid, const std::vector<PanelCells>& panels) {
  std::string outside;
  for (int row = work_first_row; row <= work_last_row; ++row) {
    const std::string cells = grid_row(grid, row);
    for (int column = 1; column <= static_cast<int>(cells.size()); ++column) {
      const char c = cells[static_cast<std::size_t>(column - 1)];
      if (c == ' ' || c == '#') continue;
      bool inside = false;
      for (const PanelCells& p : panels)
        inside = inside || (row >= p.first_row && row <= p.last_row && column >= p.first_column && column <= p.last_column);
      if (!inside) outside += "'" + std::string(1, c) + "' at (" + std::to_string(row) + ", " + std::to_string(column) + ")\n";
    }
  }
  return outside;
}

// The key script of `keys` (named keys as "<Name>", any other key typed).
inline std::string script_of(const std::vector<std::string>& keys) {
  std::string script;
  for (const std::string& key : keys) script += (key.front() == '<' ? key : "\"" + key + "\"") + " ";
  return script;
}

// A run of program `start` in Spanish with `keys`.
inline HeadlessResult spanish_run(const std::string& start, std::uint32_t seed, const std::vector<std::string>& keys) {
  HeadlessRun run;
  run.start = start;
  run.seed = seed;
  run.language = Language::spanish;
  run.keys = script_of(keys);
  return run_headless(run);
}

// From a unit's contents menu: `lesson` in `mode`, then wrong answers ("1")
// and the space bar four times, so that the demonstration, the steps with
// help and the corrections are all drawn.
inline std::vector<std::string> wrong_answers_plan(int lesson, int mode) {
  std::vector<std::string> keys{std::to_string(lesson), std::to_string(mode)};
  for (int i = 0; i < 4; ++i) keys.insert(keys.end(), {"1", "<Enter>", "<Space>"});
  return keys;
}

// From a unit's contents menu: the unit test, a wrong answer to each of its
// 20 items and the right arrow after each but the last (the results screen
// that follows is the shell's).
inline std::vector<std::string> unit_test_items_plan() {
  std::vector<std::string> keys{"5"};
  for (int item = 0; item < 20; ++item) keys.insert(keys.end(), {"1", "<Enter>", "<Right>"});
  keys.pop_back();
  return keys;
}

// Runs program `start` in Spanish with each prefix of `keys` from
// `first_checked` keys on, and checks the screen each ends on: texts inside
// `panels`, and no print ran past column 40. Returns the run of all keys.
inline HeadlessResult expect_spanish_screens_fit(const std::string& start, const std::vector<std::string>& keys,
                                                 const std::vector<PanelCells>& panels, std::size_t first_checked,
                                                 std::uint32_t seed, const std::string& name) {
  HeadlessResult last;
  for (std::size_t n = first_checked; n <= keys.size(); ++n) {
    last = spanish_run(start, seed, std::vector<std::string>(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(n)));
    EXPECT_EQ(last.overflowed_prints, 0) << name << " after " << n << " keys:\n" << last.screen();
    EXPECT_EQ(text_outside_panels(last.screen_text, panels), "") << name << " after " << n << " keys:\n"
                                                                 << last.screen();
  }
  return last;
}

}  // namespace course::testing
