// A unit's lessons run in Spanish through the real program, headless, and
// what tells whether its texts fit: the key script into a lesson's mode
// (or the unit test) with a wrong answer to every question, and the text
// cells that stand on a panel's frame or beyond it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/screen.h"
#include "testing/headless_run.h"
#include "testing/screen_cells.h"

namespace course::testing {

// How a unit's lessons are run in Spanish: its item in the volume 2 menu,
// the panels its texts must stay inside, and a wrong answer its answer
// entries take (keys of a script: "1" and Enter where a digit may start an
// answer; every letter then a digit where it must be a letter).
struct SpanishUnit {
  int unit_item = 1;
  std::vector<shell::Panel> panels;
  std::string wrong_answer = "\"1\" <Enter>";
};

// From the volume 2 start-up: signs in, chooses the unit, then `lesson`
// (1..4) in `mode` (1..3), or the unit test (lesson 5, no mode), and gives
// every question the wrong answer, `answers` times, each followed by the
// space bar (in the unit test `answers` items of up to five answers, each
// followed by the right arrow), so that a lesson's run ends on its
// problem's last screen.
inline std::string spanish_lesson_keys(const SpanishUnit& unit, int lesson, int mode, int answers = 12) {
  std::string keys = "\"ann\" <Enter> \"lee\" <Enter> \"" + std::to_string(unit.unit_item) + "\" \"" +
                     std::to_string(lesson) + "\"";
  if (lesson <= 4) keys += " \"" + std::to_string(mode) + "\"";
  // A unit test item may ask for several answers before the right arrow.
  std::string item = " " + unit.wrong_answer + " <Space>";
  if (lesson == 5) item = " " + unit.wrong_answer + " " + unit.wrong_answer + " " + unit.wrong_answer + " " +
                          unit.wrong_answer + " " + unit.wrong_answer + " <Space> <Right>";
  for (int i = 0; i < answers; ++i) keys += item;
  return keys;
}

inline HeadlessResult run_in_spanish(const std::string& keys, std::uint32_t seed = 1) {
  HeadlessRun run;
  run.keys = keys;
  run.seed = seed;
  run.language = Language::spanish;
  return run_headless(run);
}

// Every text cell (a character of the font, not a blank) that stands on
// the frame of one of `panels` or outside them all, on the rows 5 to 22
// between the title and the bottom bar, as "row:column 'c'" (1-based), or
// "" when every text is inside a panel.
inline std::string texts_over_frames(const HeadlessResult& result, const std::vector<shell::Panel>& panels) {
  std::string faults;
  for (int row = 5; row <= 22 && row <= static_cast<int>(result.screen_text.size()); ++row) {
    // A cell of a formula picture (or, seldom on a frame, an accented
    // letter) reads '#'.
    const std::string cells = grid_row(result.screen_text, row);
    for (int column = 1; column <= static_cast<int>(cells.size()); ++column) {
      const char cell = cells[static_cast<std::size_t>(column - 1)];
      if (cell == ' ' || cell == '#') continue;
      const int x = 8 * (column - 1), y = 8 * (row - 1);
      bool inside = false;
      for (const shell::Panel& panel : panels) {
        const shell::Box& in = panel.inside;
        inside = inside || (x >= in.x1 && x + 7 <= in.x2 && y >= in.y1 && y + 7 <= in.y2);
      }
      if (!inside) faults += std::to_string(row) + ":" + std::to_string(column) + " '" + cell + "' ";
    }
  }
  return faults;
}

// Every lesson of `unit` in every mode run in Spanish from `seed`: what
// did not fit ("lesson L mode M: ..." for a text past column 40 in the run
// or on a frame of the last screen), "" when everything fits.
inline std::string spanish_lesson_faults(const SpanishUnit& unit, std::uint32_t seed) {
  std::string faults;
  for (int lesson = 1; lesson <= 4; ++lesson) {
    for (int mode = 1; mode <= 3; ++mode) {
      const HeadlessResult result = run_in_spanish(spanish_lesson_keys(unit, lesson, mode), seed);
      const std::string where = "lesson " + std::to_string(lesson) + " mode " + std::to_string(mode) + ": ";
      if (result.exit_status != 0) faults += where + "exit status " + std::to_string(result.exit_status) + "\n";
      if (result.overflowed_prints != 0)
        faults += where + std::to_string(result.overflowed_prints) + " texts past column 40\n";
      const std::string over = texts_over_frames(result, unit.panels);
      if (!over.empty()) faults += where + "on a frame " + over + "\n";
    }
  }
  return faults;
}

// The unit test of `unit` in Spanish, its 20 items answered wrong: what
// went amiss (an exit status, a count of items other than 20, texts past
// column 40), "" when it ran through within the screen.
inline std::string spanish_unit_test_faults(const SpanishUnit& unit) {
  const HeadlessResult result = run_in_spanish(spanish_lesson_keys(unit, 5, 0, 20));
  std::string faults;
  if (result.exit_status != 0) faults += "exit status " + std::to_string(result.exit_status) + "\n";
  if (result.events("problem").size() != 20) faults += std::to_string(result.events("problem").size()) + " items\n";
  if (result.overflowed_prints != 0) faults += std::to_string(result.overflowed_prints) + " texts past column 40\n";
  return faults;
}

// Spanish words expected on the last screen of a lesson's mode.
struct SpanishScreen {
  int lesson = 1;
  int mode = 1;
  std::vector<std::string> words;
};
// The expected words the screen does not show, each on a line, followed
// by the screen; "" when it shows them all.
inline std::string words_not_shown(const SpanishUnit& unit, const SpanishScreen& expected) {
  const std::string screen = run_in_spanish(spanish_lesson_keys(unit, expected.lesson, expected.mode)).screen();
  std::string missing;
  for (const std::string& words : expected.words)
    if (screen.find(words) == std::string::npos) missing += words + "\n";
  return missing.empty() ? missing : missing + screen;
}

}  // namespace course::testing
