// What the units' tests share: the shared state the start-up program fills,
// a unit's program run whole by a scripted student, and a bench that runs
// single lesson problems of a unit on the real shell with the unit's rules
// (its own, or a recording wrapper of them).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/raster/text.h"
#include "shared/shared_state.h"
#include "shell/error_handler.h"
#include "shell/navigation.h"
#include "shell/shell_state.h"
#include "testing/student_driver.h"
#include "shell/unit.h"
#include "startup/shared_tables.h"

namespace course::testing {

// The text tables and images as the start-up program leaves them (in
// `language`), for the student "Ann".
inline course::SharedState filled_shared_state(course::Language language = course::Language::english) {
  course::SharedState shared;
  shared.language = language;
  startup::fill_text_tables(shared);
  startup::build_shared_images(shared);
  shared.student_first_name = "Ann";
  return shared;
}

// A file's bytes ("" when it cannot be read), for the records a run stored.
inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The trace lines whose "event" is `event`, in order.
inline std::vector<std::string> events_of(const std::vector<std::string>& lines, const std::string& event) {
  std::vector<std::string> out;
  for (const auto& line : lines)
    if (trace_event(line) == event) out.push_back(line);
  return out;
}
// A trace field of every line, in order.
inline std::vector<std::string> fields_of(const std::vector<std::string>& lines, const std::string& field) {
  std::vector<std::string> out;
  for (const auto& line : lines) out.push_back(trace_field(line, field));
  return out;
}

// A unit's program (its entry `entry`, its progress slot `slot`) run alone
// by a scripted student on a headless platform, from the unit's lesson menu
// until the student's plan is used up or the program hands back.
struct UnitProgramRun {
  using Entry = void (*)(platform::Platform&, course::SharedState&);
  UnitProgramRun(Entry entry, int slot, std::vector<std::string> plan, std::uint32_t seed = 5,
                 std::vector<std::string> failures = {})
      : driven(std::move(failures), seed), entry(entry), slot(slot) {
    driven.student.plan(std::move(plan));
  }
  void run() {
    try {
      entry(*driven.platform, shared);
      handed_back = true;
    } catch (const platform::ScriptEnded&) {
    }
  }
  // The progress fields of one lesson of the unit (course::unit_lesson: the unit test).
  std::array<std::int16_t, 6>& lesson(int l) { return shared.progress[slot][l]; }
  const std::array<std::int16_t, 6>& lesson(int l) const { return shared.progress[slot][l]; }
  std::size_t count(const std::string& event) const { return driven.events(event).size(); }

  DrivenPlatform driven;
  course::SharedState shared = filled_shared_state();
  bool handed_back = false;
  Entry entry;
  int slot;
};

// A unit's rules (Base) noting every formula drawn: its text and where it
// started.
template <class Base>
class RecordingRules : public Base {
 public:
  struct Formula {
    std::string text;
    int x;
    int y;
    bool operator==(const Formula&) const = default;
    friend void PrintTo(const Formula& f, std::ostream* os) {
      *os << '"' << f.text << "\" at (" << f.x << ", " << f.y << ")";
    }
  };
  void begin_formula(shell::ShellState& state) override {
    Base::begin_formula(state);
    formulas.push_back({"", state.pen.pen_x, state.pen.pen_y});
  }
  void draw_formula_char(shell::ShellState& state, char ch) override {
    formulas.back().text += ch;
    Base::draw_formula_char(state, ch);
  }
  std::vector<Formula> formulas;
};

// One lesson problem of a unit on the real shell, without the lesson run
// around it: a shell state with the unit's tables (UnitData()) and rules
// (Rules), on a headless platform driven by a scripted student whose plan
// is given (by default the left arrow at the navigation bar), set to the
// lesson and mode, problem 1, with the shell's key handlers installed.
template <class Rules, shell::Unit (*UnitData)(), int ErrorRow = 12>
struct LessonBench {
  LessonBench(int lesson, int mode, std::vector<std::string> plan = {"<Left>"}) {
    driven.student.plan(std::move(plan));
    unit.rules = &rules;
    shell.position.current_lesson = lesson;
    shell.position.current_mode = mode;
    shell.position.problem_number = 1;
    shell::install_key_handlers(shell);
  }
  // The problem's letters and their glyphs as a generator sets them
  // (problem_variables from index 1 on).
  void use_letters(const std::vector<std::pair<std::string, int>>& letters) {
    for (std::size_t i = 0; i < letters.size(); ++i) {
      shell.problem.problem_variables[i + 1] = letters[i].first;
      shell.problem.problem_variable_glyphs[i + 1] = letters[i].second;
    }
  }
  void use_letter(const std::string& letter, int glyph) { use_letters({{letter, glyph}}); }
  platform::Framebuffer& fb() { return driven.platform->display().pixels(); }
  std::vector<std::string> grid() { return platform::decode_text_grid(fb()); }
  std::vector<std::string> events(const std::string& event) const { return driven.events(event); }
  std::size_t count(const std::string& event) const { return driven.events(event).size(); }
  // One field of every trace line of an event, in order.
  std::vector<std::string> fields(const std::string& event, const std::string& field) const {
    return fields_of(driven.events(event), field);
  }
  // Every answer asked: its expected text and its field length.
  std::vector<std::string> asked() const {
    std::vector<std::string> out;
    for (const auto& line : driven.events("answer"))
      out.push_back(trace_field(line, "expected") + " max " + trace_field(line, "max"));
    return out;
  }
  // Every answer judged: what was typed and whether it was right.
  std::vector<std::string> judged() const {
    std::vector<std::string> out;
    for (const auto& line : driven.events("judged"))
      out.push_back(trace_field(line, "typed") + (trace_field(line, "right") == "true" ? " right" : " wrong"));
    return out;
  }

  DrivenPlatform driven;
  course::SharedState shared = filled_shared_state();
  Rules rules;
  shell::ShellState shell{*driven.platform, shared, rules};
  shell::Unit unit = UnitData();
  shell::UnitErrorHandler errors{shell, ErrorRow};
  shell::UnitProgram program{shell, unit, errors};
};

}  // namespace course::testing
