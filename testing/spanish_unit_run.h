// A unit's lessons in Spanish run by a scripted student, for the unit's
// tests: the screens it saw and whether their texts stay in the panels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster/text.h"
#include "testing/panel_text.h"
#include "testing/key_plans.h"
#include "testing/unit_test_names.h"

namespace course::testing {

using course::unit_tests::ProgramRun;

// A Spanish run of this unit from its contents menu, every answer right or
// every one wrong: the screens at every answer and space-bar wait, and the
// screen where the plan ran out (a wrong answer's correction, when the plan
// ends at its problem).
struct SpanishRun {
  SpanishRun(std::vector<std::string> plan, std::uint32_t seed, bool right) : program(std::move(plan), seed) {
    program.shared.language = course::Language::spanish;
    auto& student = program.driven.student;
    student.answer_policy([right](int) { return right; });
    student.on_answer_wait([this](const std::string&) { screens.push_back(grid()); });
    program.run();
    answer_screens = screens.size();
    screens.insert(screens.end(), student.pause_screens().begin(), student.pause_screens().end());
    screens.push_back(grid());
  }
  std::vector<std::string> grid() const { return platform::decode_text_grid(program.driven.platform->display().pixels()); }
  // Whether some screen shows `words`.
  bool shown(const std::string& words) const {
    for (const auto& screen : screens)
      for (const auto& row : screen)
        if (row.find(words) != std::string::npos) return true;
    return false;
  }
  int overflowed_prints() const { return program.driven.platform->display().overflowed_prints(); }

  ProgramRun program;
  // The answer waits' screens first, then the pauses' and the last one.
  std::vector<std::vector<std::string>> screens;
  std::size_t answer_screens = 0;
};

// A lesson in a mode: four problems, or one that ends at its correction.
std::vector<std::string> lesson_keys(int lesson, int mode, bool right) {
  return concat({{std::to_string(lesson), std::to_string(mode)}, rights(right ? 3 : 0)});
}

void expect_text_inside_panels(const SpanishRun& run, const std::vector<shell::Panel>& panels, const std::string& where) {
  EXPECT_EQ(run.overflowed_prints(), 0) << where;
  for (const auto& screen : run.screens) {
    const auto outside = text_over_panel_frames(screen, panels);
    std::string rows;
    for (const auto& row : screen) rows += row + "\n";
    EXPECT_TRUE(outside.empty()) << where << ": " << outside.front() << "\n" << rows;
  }
}

// Every lesson 1..4 in modes 1..3, all right and ending at a wrong answer's
// correction, over a few seeds: the texts inside `panels_of(lesson)`.
template <typename PanelsOf>
void expect_every_lesson_inside_panels(PanelsOf panels_of) {
  for (int lesson = 1; lesson <= 4; ++lesson)
    for (int mode = 1; mode <= 3; ++mode)
      for (bool right : {true, false})
        for (std::uint32_t seed : {1u, 2u, 3u}) {
          const SpanishRun run(lesson_keys(lesson, mode, right), seed, right);
          expect_text_inside_panels(run, panels_of(lesson),
                                    "lesson " + std::to_string(lesson) + " mode " + std::to_string(mode) +
                                        (right ? " right" : " wrong") + " seed " + std::to_string(seed));
        }
}

// Words a lesson shows in a mode, on some screen of its first problem
// answered wrong.
struct ShownWords {
  int lesson;
  int mode;
  const char* words;
};
inline void expect_words_shown(const std::vector<ShownWords>& cases) {
  for (const ShownWords& c : cases) {
    const SpanishRun run(lesson_keys(c.lesson, c.mode, false), 1, false);
    EXPECT_TRUE(run.shown(c.words)) << "lesson " << c.lesson << " mode " << c.mode << ": " << c.words;
  }
}

}  // namespace course::testing
