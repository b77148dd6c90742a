// Whether a unit's screens fit when the course speaks Spanish, whose texts
// run longer than the English: the unit's program run alone by a scripted
// student over every lesson in every mode and over its unit test, with
// right answers, wrong ones and a typed wrong answer, the screen read each
// time the program waits for a key, and each text checked against the
// panels the unit draws; no print may run past column 40 in a run. Also
// the Spanish runs a unit's tests read their words from.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backends/headless/headless_platform.h"
#include "platform/course_events.h"
#include "platform/raster/text.h"
#include "shell/screen.h"
#include "testing/headless_run.h"
#include "testing/key_plans.h"
#include "testing/scripted_student.h"
#include "testing/unit_fixtures.h"

namespace course::testing {

// The panels a unit's lessons draw, by lesson 1..4 (0 unused): every text of
// a lesson's screens stands inside one of its lesson's panels.
using LessonPanels = std::array<std::vector<shell::Panel>, 5>;

// The same panels in every lesson.
inline LessonPanels panels_in_every_lesson(const std::vector<shell::Panel>& panels) {
  return {{{}, panels, panels, panels, panels}};
}

// How a unit's screens are checked in Spanish.
struct SpanishUnit {
  LessonPanels panels;
  // A wrong answer (script keys) that every answer entry of the unit takes
  // whole: "1" and Enter where a digit may start an answer; every letter
  // then a digit where it must be a letter.
  std::string typed_wrong_answer = "\"1\" <Enter>";
  // The seeds of the lesson runs: the problems' numbers and words change
  // the lengths of the texts.
  std::vector<std::uint32_t> seeds{1, 2, 3, 5};
};

// The text cells of `grid` (decoded rows, UTF-8: a blank or "·" holds no
// text) that stand where no text may: on a panel's frame or over its
// outside within its outer box on any row, or outside every panel's inside
// on the work area's rows 5 to 22. One "row R column C 'x'" (1-based) a cell.
inline std::vector<std::string> texts_off_panels(const std::vector<std::string>& grid,
                                                 const std::vector<shell::Panel>& panels) {
  constexpr int work_first_row = 5, work_last_row = 22;
  std::vector<std::string> found;
  for (std::size_t row = 0; row < grid.size(); ++row) {
    const std::string& line = grid[row];
    int column = 0;
    for (std::size_t at = 0; at < line.size(); ++column) {
      std::size_t length = 1;
      while (at + length < line.size() && (static_cast<unsigned char>(line[at + length]) & 0xC0) == 0x80) ++length;
      const std::string cell = line.substr(at, length);
      at += length;
      if (cell == " " || cell == "\u00b7") continue;
      const int x1 = 8 * column, x2 = x1 + 7, y1 = 8 * static_cast<int>(row), y2 = y1 + 7;
      bool off = false, inside_some = false;
      for (const shell::Panel& panel : panels) {
        const shell::Box& outer = panel.outer;
        const shell::Box& inside = panel.inside;
        const bool overlaps = x1 <= outer.x2 && x2 >= outer.x1 && y1 <= outer.y2 && y2 >= outer.y1;
        const bool within = x1 >= inside.x1 && x2 <= inside.x2 && y1 >= inside.y1 && y2 <= inside.y2;
        off = off || (overlaps && !within);
        inside_some = inside_some || within;
      }
      const int text_row = static_cast<int>(row) + 1;
      if (!inside_some && text_row >= work_first_row && text_row <= work_last_row) off = true;
      if (off) found.push_back("row " + std::to_string(text_row) + " column " + std::to_string(column + 1) + " '" +
                               cell + "'");
    }
  }
  return found;
}

// The keys of a script line one a line ("\"12\" <Enter>" gives "\"1\"",
// "\"2\"", "<Enter>"), so that a platform reading lines asks for each key
// alone, when the program waits for it.
inline std::vector<std::string> single_keys(std::string_view line) {
  std::vector<std::string> keys;
  for (std::size_t at = 0; at < line.size();) {
    if (line[at] == ' ') {
      ++at;
    } else if (line[at] == '"') {
      for (++at; at < line.size() && line[at] != '"'; ++at) {
        const std::size_t from = at;
        if (line[at] == '\\') ++at;
        keys.push_back("\"" + std::string(line.substr(from, at - from + 1)) + "\"");
      }
      ++at;
    } else {
      const std::size_t end = line.find(' ', at);
      keys.emplace_back(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
      at = end == std::string_view::npos ? line.size() : end;
    }
  }
  return keys;
}

// The keys of `source` handed on one at a time, calling `on_key_wait` each
// time the reader asks for the next one (the program waits for a key with
// none typed ahead) and noting the lesson of each problem posed.
class KeyWaitWatcher : public std::streambuf, public platform::CourseObserver {
 public:
  KeyWaitWatcher(std::istream& source, std::function<void()> on_key_wait)
      : source_(source), on_key_wait_(std::move(on_key_wait)) {}
  // The key waits so far, the one being served included.
  int key_waits() const { return key_waits_; }
  // The lesson of the last problem posed; 0 before the first.
  int problem_lesson() const { return problem_lesson_; }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    ++key_waits_;
    on_key_wait_();
    std::string line;
    while (pending_.empty() && std::getline(source_, line)) {
      const std::vector<std::string> keys = single_keys(line);
      pending_.insert(pending_.end(), keys.begin(), keys.end());
    }
    if (pending_.empty()) return traits_type::eof();
    line_ = pending_.front() + "\n";
    pending_.erase(pending_.begin());
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  void problem_posed(std::string_view, int lesson, int, const std::vector<platform::TraceField>&) override {
    problem_lesson_ = lesson;
  }

  std::istream& source_;
  std::function<void()> on_key_wait_;
  std::vector<std::string> pending_;
  std::string line_;
  int key_waits_ = 0;
  int problem_lesson_ = 0;
};

// How the scripted student answers: every answer right, every one wrong by
// a changed digit or sign, or the unit's typed wrong answer each time.
enum class Answers { right, wrong, typed_wrong };

// A unit's program (its entry `entry`) run alone in Spanish from its
// contents menu by a scripted student with `plan`, every screen the
// student saw at a key wait kept from the wait for key `first_kept` + 1 on
// (`first_kept` keys typed) with the lesson of the problem then posed.
struct SpanishUnitRun {
  using Entry = void (*)(platform::Platform&, course::SharedState&);
  struct Screen {
    int lesson;  // 0 before the first problem
    std::vector<std::string> grid;
  };

  SpanishUnitRun(Entry entry, std::vector<std::string> plan, std::uint32_t seed, Answers answers,
                 const std::string& typed_wrong_answer, int first_kept = 0)
      : watcher(*student.keys(), [this, first_kept] {
          if (watcher.key_waits() > first_kept) screens.push_back({watcher.problem_lesson(), grid()});
        }) {
    platform::HeadlessConfig config;
    config.more_keys = &keys;
    config.trace_in_memory = true;
    config.seed = seed;
    platform = std::make_unique<platform::HeadlessPlatform>(config);
    platform->events().add(watcher);
    student.attach(*platform);
    student.answer_policy([answers](int) { return answers == Answers::right; });
    if (answers == Answers::typed_wrong)
      student.answer_with([typed_wrong_answer](const HeadlessStudent::AnswerWait&) { return typed_wrong_answer; });
    student.plan(std::move(plan));
    try {
      entry(*platform, shared);
    } catch (const platform::ScriptEnded&) {
    }
  }
  std::vector<std::string> grid() const { return platform::decode_text_grid(platform->display().pixels()); }
  int overflowed_prints() const { return platform->display().overflowed_prints(); }
  std::size_t problems() const { return events_of(platform->trace_lines(), "problem").size(); }
  // Whether some kept screen shows `words`.
  bool shown(const std::string& words) const {
    for (const Screen& screen : screens)
      for (const std::string& row : screen.grid)
        if (row.find(words) != std::string::npos) return true;
    return false;
  }

  ScriptedStudent student;
  KeyWaitWatcher watcher;
  std::istream keys{&watcher};
  std::unique_ptr<platform::HeadlessPlatform> platform;
  course::SharedState shared = filled_shared_state(course::Language::spanish);
  std::vector<Screen> screens;
};

// What did not fit in `run` ("" when everything did): prints past column
// 40, and on each kept screen the texts off the panels of the lesson whose
// problem it shows; before the first problem, of `lesson_run` (a lesson's
// run) or of every lesson (0: the unit test's).
inline std::string spanish_fit_faults(const SpanishUnitRun& run, const LessonPanels& panels, int lesson_run) {
  std::vector<shell::Panel> all;
  for (std::size_t lesson = 1; lesson < panels.size(); ++lesson)
    all.insert(all.end(), panels[lesson].begin(), panels[lesson].end());
  std::string faults;
  if (run.overflowed_prints() != 0) faults += std::to_string(run.overflowed_prints()) + " prints past column 40\n";
  for (std::size_t i = 0; i < run.screens.size(); ++i) {
    const SpanishUnitRun::Screen& screen = run.screens[i];
    const int lesson = screen.lesson >= 1 && screen.lesson <= 4 ? screen.lesson : lesson_run;
    const std::vector<std::string> off =
        texts_off_panels(screen.grid, lesson >= 1 && lesson <= 4 ? panels[static_cast<std::size_t>(lesson)] : all);
    if (off.empty()) continue;
    faults += "key wait " + std::to_string(i + 1) + " (lesson " + std::to_string(screen.lesson) + "): " + off.front() +
              (off.size() > 1 ? " and " + std::to_string(off.size() - 1) + " more" : "") + "\n";
    for (const std::string& row : screen.grid) faults += row + "\n";
  }
  return faults;
}

// How `answers` reads in a failure message.
inline std::string answers_name(Answers answers) {
  switch (answers) {
    case Answers::right: return "right";
    case Answers::wrong: return "wrong";
    case Answers::typed_wrong: return "typed wrong";
  }
  return "";
}

// Every lesson of the unit (its entry `entry`) in every mode, four problems
// answered each way from each of `unit.seeds`, and its unit test's 20 items
// answered each way from a few seeds: everything fits (see
// spanish_fit_faults) and the unit test poses its 20 items.
inline void expect_spanish_screens_fit(SpanishUnitRun::Entry entry, const SpanishUnit& unit) {
  constexpr Answers every_answers[] = {Answers::right, Answers::wrong, Answers::typed_wrong};
  for (int lesson = 1; lesson <= 4; ++lesson)
    for (int mode = 1; mode <= 3; ++mode)
      for (const std::uint32_t seed : unit.seeds)
        for (const Answers answers : every_answers) {
          // From the first screen after the lesson's and the mode's keys.
          const SpanishUnitRun run(entry, concat({{std::to_string(lesson), std::to_string(mode)}, rights(3)}),
                                   seed, answers, unit.typed_wrong_answer, 2);
          const std::string where = "lesson " + std::to_string(lesson) + " mode " + std::to_string(mode) + " seed " +
                                    std::to_string(seed) + " " + answers_name(answers);
          EXPECT_EQ(run.problems(), 4u) << where;
          EXPECT_EQ(spanish_fit_faults(run, unit.panels, lesson), "") << where;
        }
  for (const std::uint32_t seed : {1u, 2u, 7u})
    for (const Answers answers : every_answers) {
      // Up to the last item: the results screen after it is the shell's.
      const SpanishUnitRun run(entry, concat({{"5"}, rights(19)}), seed, answers, unit.typed_wrong_answer, 1);
      EXPECT_EQ(run.problems(), 20u) << "unit test seed " << seed << " " << answers_name(answers);
      EXPECT_EQ(spanish_fit_faults(run, unit.panels, 0), "") << "unit test seed " << seed << " " << answers_name(answers);
    }
}

// A run of program `start` in Spanish with `keys` (script keys: a named key
// as "<Name>", any other typed).
inline HeadlessResult spanish_run(const std::string& start, std::uint32_t seed, const std::vector<std::string>& keys) {
  HeadlessRun run;
  run.start = start;
  run.seed = seed;
  run.language = Language::spanish;
  for (const std::string& key : keys) run.keys += (key.front() == '<' ? key : "\"" + key + "\"") + " ";
  return run_headless(run);
}

}  // namespace course::testing

#ifdef COURSE_UNIT_KEY
#include "testing/unit_test_names.h"

namespace course::testing {

// The unit this test binary is built for, checked as above.
inline void expect_spanish_screens_fit(const SpanishUnit& unit) {
  expect_spanish_screens_fit(unit_tests::this_unit_run(), unit);
}

// Words a lesson shows in a mode, its first problem answered wrong.
struct ShownWords {
  int lesson;
  int mode;
  std::vector<std::string> words;
};
// Where the words are looked for: on some screen of the run, or on the one
// it ends on (the problem's last).
enum class OnScreen { some, last };

// Each of `table`'s words that this binary's unit in Spanish does not show
// (seed 1, the first problem of the lesson's mode answered `answers`), one
// line each with the lesson's last screen; "" when all are shown.
inline std::string words_not_shown(const std::vector<ShownWords>& table, OnScreen where,
                                   const SpanishUnit& unit = {}, Answers answers = Answers::typed_wrong) {
  std::string missing;
  for (const ShownWords& entry : table) {
    const SpanishUnitRun run(unit_tests::this_unit_run(), {std::to_string(entry.lesson), std::to_string(entry.mode)},
                             1, answers, unit.typed_wrong_answer, 2);
    std::string last;
    if (!run.screens.empty())
      for (const std::string& row : run.screens.back().grid) last += row + "\n";
    std::string lesson_missing;
    for (const std::string& words : entry.words)
      if (where == OnScreen::some ? !run.shown(words) : last.find(words) == std::string::npos)
        lesson_missing += "lesson " + std::to_string(entry.lesson) + " mode " + std::to_string(entry.mode) + ": " +
                          words + "\n";
    if (!lesson_missing.empty()) missing += lesson_missing + last;
  }
  return missing;
}

}  // namespace course::testing
#endif
