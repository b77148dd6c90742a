// What a unit hands the lesson shell. A unit program is the shell plus one
// `Unit`: its catalogue row (program name, slot, volume menu, contents
// items), its data (title position, panels, praise positions and the small
// behaviour switches in which the units differ), its renderer and reader
// configuration (`UnitRules`), its problem generator, the screens of its
// four lessons and how worksheets print its problems (`PrintRules`). The
// shell knows a unit only through this record, so a new unit needs no
// change to the shell.
//
// A unit keeps its own problem variables in its program and lets the
// generator and lesson screens capture them (lambdas); the shell hands
// every call the running `UnitProgram`, through which a screen reaches the
// shell state and the shell services (show_praise, wait_navigation, ...).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/platform.h"
#include "shared/course_catalogue.h"
#include "shell/screen.h"  // Box, Panel, PanelSet
#include "shell/spoken_forms.h"

namespace shell {

class UnitRules;  // renderer and reader configuration (shell/unit_rules.h)
struct ShellState;
struct Unit;

// Modes as a set: bit `mode` (1..4) is set for every mode in the set.
constexpr unsigned mode_bit(int mode) { return 1u << mode; }
inline constexpr unsigned all_modes = mode_bit(1) | mode_bit(2) | mode_bit(3) | mode_bit(4);
template <class... Modes>
constexpr unsigned modes(Modes... mode) {
  return (mode_bit(mode) | ...);
}

enum class PraisePlacement {
  centred,           // centred on the 40 columns at `row`
  from_column,       // at `row`, `column`
  at_text_position,  // at the text_row / text_column the lesson routine has set
};

// Where show_praise prints. The unit's rules are tried in order; the first
// whose lesson and mode match is used.
struct PraiseRule {
  int lesson = 0;  // 1..4, or 0 for any lesson
  unsigned mode_set = all_modes;
  PraisePlacement placement = PraisePlacement::centred;
  int row = 0;
  int column = 0;
  std::optional<Box> clear_first;  // a strip cleared (colour 0) before printing
};

// The running unit program, handed to every generator and lesson call.
struct UnitProgram {
  ShellState& shell;
  const Unit& unit;
  platform::ErrorHandler& errors;  // the unit's error handler (a silent one when the unit installs none)
};

// The generated problem as the trace shows it: the fields of the unit's
// problem record under their names ("a", "b_text", "answer_text", ...).
using ProblemFields = std::vector<platform::TraceField>;

// Appends the numbered fields name1..name<last> of values[1..last] (the
// course counts from 1; index 0 is not traced), each value as `value`
// gives it (by default as it is: a number or a text).
template <class Values, class Value = std::identity>
void add_numbered_fields(ProblemFields& fields, std::string_view name, const Values& values, std::size_t last,
                         Value value = {}) {
  for (std::size_t i = 1; i <= last; ++i) fields.push_back({std::string(name) + std::to_string(i), value(values[i])});
}

// Draws a fresh random problem for shell.position.current_lesson into the
// unit's own problem variables and returns its fields. Called before the
// first problem of a lesson run, after every problem of modes 1 to 3 and
// before every test item; the shell fires the fields as the problem event
// (traced as "problem") when the problem is put on the screen.
using ProblemGenerator = std::function<ProblemFields(UnitProgram&)>;

// One screen step of a lesson problem.
using LessonScreen = std::function<void(UnitProgram&)>;

// The screens of one lesson. For each problem the shell draws the lesson's
// panels, runs `problem` (what every mode shows first; may be empty), then
// the screen of the current mode, then the navigation bar
// (wait_navigation). A screen calls show_praise for a correctly solved
// problem. In Practice the shell sets the lesson's practice-correct count
// to 0 before the final-answer screen of problem 1.
struct LessonScreens {
  LessonScreen problem;        // every mode, first
  LessonScreen demonstration;  // mode 1 "Lesson and Demonstration"
  LessonScreen with_help;      // mode 2 "Examples with help"
  LessonScreen final_answer;   // mode 3 "Practice" and mode 4, the unit test
  // The modes (mode bits) whose screen draws its formulas in the column
  // layout: the shell sets pen.vertical for that screen. Every screen
  // starts with pen.superscript off and pen.vertical as given here, and
  // the shell clears both after it.
  unsigned vertical_modes = 0;
};

// How a worksheet puts a unit's Practice problems on paper: pictures of the
// course's own screen, its text cells as text. Data only; the lesson shell
// never reads it, the teachers' worksheets read nothing else of a unit.
struct LessonPrint {
  // The part of the screen that holds the problem; unset, the whole work
  // area above the bottom bar. (A lesson whose other panels stay empty in
  // Practice prints only the panel with its problem.)
  std::optional<Box> area;
  // For a problem drawn as formula pictures, its text for search and copy:
  // "{field}" stands for the value of the problem's trace field of that
  // name. Empty for a problem the screen shows in text cells.
  std::string posed;
  // Edges of an empty panel left out of the picture (painted colour 0),
  // where the panel with the problem stands inside it.
  std::vector<Box> blanked_edges;
};

// An instruction for the student at the keyboard, in words for paper: the
// unit's message as its own table holds it, and what paper says instead
// ("" leaves it out). A line of the screen that is the whole message (blanks
// trimmed) is replaced; a message left out is also left out where it is
// wrapped over lines (every line that is a run of its words). A replacement
// is never longer than the message.
struct PaperWords {
  std::string message;
  std::string paper;
};

struct PrintRules {
  std::array<LessonPrint, 5> lessons;  // 1..4
  // The unit's formulas draw a digit right after a letter or ")" small and
  // raised (an exponent), and "." ends an exponent and draws nothing; paper
  // writes such digits as superscripts and leaves the "." out.
  bool exponents_after_letters = false;
  std::vector<PaperWords> paper_words;
};

struct Unit {
  // Fills the catalogue fields from the unit's catalogue row; the unit's
  // title picture stands at `title_x` in the title box.
  explicit Unit(const course::CatalogueRow& row, int title_x = 137);
  Unit() = default;

  std::string program_name;               // the unit's program in capitals, as the trace names it
  int slot = 0;                           // the unit's slot of the progress matrix (1..7)
  std::string_view volume_menu;           // program the unit hands back to, e.g. "VESKO1"
  std::array<std::string, 7> contents_items;           // 1..6: four lessons, the test, the way back
  int unit_title_x = 137;                 // x of unit_title_image in the title box
  int lesson_title_centre_x = 185;        // x on which the lesson title is centred
  std::array<std::vector<Panel>, 5> lesson_panels;  // 1..4: panels drawn before each problem, in order
  // The same panels before each problem of every lesson.
  void use_panels_in_every_lesson(const std::vector<Panel>& panels) {
    for (std::size_t lesson = 1; lesson < lesson_panels.size(); ++lesson) lesson_panels[lesson] = panels;
  }
  std::vector<PraiseRule> praise_rules;   // first match wins; none matching: row 20 centred
  // Pending keys are discarded before each problem (some units skip it).
  bool discard_keys_before_problem = true;
  // The mode menu sounds the bell on a key outside 1..4 instead of ignoring it.
  bool mode_menu_beeps = false;
  // The shell's space-bar pauses (the results screen) sound the bell for
  // every other key instead of discarding it silently.
  bool space_bar_pause_beeps = false;
  // The unit installs the shell's error handler; without one a failure ends
  // the program with platform::ProgramFailed.
  bool installs_error_handler = true;
  int error_message_row = 12;             // first row of the error message
  UnitRules* rules = nullptr;             // renderer and readers; must outlive the run

  SpokenForms spoken_forms;               // how its problems are read aloud
  PrintRules print_rules;                 // how worksheets print its problems
  ProblemGenerator generate_problem;
  std::array<LessonScreens, 5> lessons;   // 1..4: the screens of each contents item
};

}  // namespace shell
