/*
 * Runs one unit from start-up to hand-back. run_unit_program builds the shell state, the error
 * handler and a UnitProgram that refers to both, then loops over the contents menu, which leads to
 * the unit test or to the mode menu of a lesson. Lessons and the test both generate a problem,
 * then pass it to run_one_problem, which prepares the screen and calls run_lesson_screens. Control
 * between these steps travels through shell.position: lesson and mode are set before a problem is
 * generated, and the wait at the end of the screens leaves nav_request for the calling loop to
 * read.
 */
#include "shell/lesson_flow.h"

#include <algorithm>
#include <cctype>
#include <array>
#include <string>
#include <vector>

#include "platform/raster/draw.h"
#include "platform/raster/text.h"
#include "shared/activity_log.h"
#include "shared/messages.h"
#include "shell/error_handler.h"
#include "shell/keys_input.h"
#include "shell/lesson_screen.h"
#include "shell/navigation.h"
#include "shell/problem_building.h"
#include "shell/progress.h"
#include "shell/screen.h"
#include "shell/screen_reading.h"
#include "shell/shell_state.h"
#include "shell/text_layout.h"

namespace shell {

namespace {

constexpr int contents_back_item = 6;
constexpr int contents_test_item = 5;
constexpr int mode_menu_back_choice = 4;
constexpr int max_problems_per_run = 9;

const std::string& label(const ShellState& shell, int i) {
  return shell.shared.number_labels[static_cast<std::size_t>(i)];
}

// The small downward arrow in colour 3 below a contents-stage marker.
void draw_stage_arrow(platform::Framebuffer& fb, int row) {
  // Text row 8 ends at pixel row 63, so its arrow starts at 66 and has its tip at 75, clear of the
  // next marker's row 11, which starts at 80.
  const int y = 8 * row + 2;
  platform::fill_box(fb, 34, y, 35, y + 8, 3);
  platform::draw_line(fb, 31, y + 5, 35, y + 9, 3);
  platform::draw_line(fb, 34, y + 9, 38, y + 5, 3);
}

// The contents menu; returns the item chosen (1..6) with the title box
// showing the unit title and, for items 1..5, the lesson title.
int show_contents_menu(UnitProgram& program) {
  ShellState& shell = program.shell;
  platform::Platform& platform = shell.platform;
  const Unit& unit = program.unit;
  LessonPosition& position = shell.position;

  draw_title_box(platform);
  position.current_mode = 0;
  position.problem_number = 0;
  position.current_lesson = 0;
  draw_status_box(platform);
  clear_work_area(platform);
  put_unit_title(platform, shell.shared, unit.unit_title_x, 12);
  platform::fill_box(platform.display().pixels(), 65, 35, 67, 185, 1);
  // Must come before the chart, which draws its markers from the status field in the progress
  // matrix.
  recompute_statuses(shell.shared.progress);
  print_at(shell, 6, 20, std::string(course::tr(shell.shared, "CONTENTS")));

  // The chart of the five stages: the four lessons and the test.
  for (int item = 1; item <= 5; ++item) {
    const int row = 8 + 3 * (item - 1);
    print_at(shell, row, 4, label(shell, item));
    draw_status_marker(platform, shell.shared.progress[unit.slot][item][course::field_status], row);
    if (item <= 4) draw_stage_arrow(platform.display().pixels(), row);
  }
  for (int item = 1; item <= 6; ++item) {
    const int row = 8 + 2 * (item - 1);
    print_at(shell, row, 10, label(shell, item));
    const std::string_view item_text = course::tr(shell.shared, unit.contents_items[static_cast<std::size_t>(item)]);
    print_wrapped_at(shell, row, 14, 26, std::string(item_text));
  }
  print_at(shell, 21, 14, std::string(course::tr(shell.shared, "Your choice? (1-6) ")));
  platform.read_aloud().set_question(std::string(course::tr_utf8(shell.shared.language, "Your choice? (1-6)")));
  const int choice = ask_choice_key(platform, '1', '6');
  platform.display().print(std::to_string(choice));

  // Only the title box is redrawn. The work area must stay as it is, because the chosen item's
  // text is picked up from it below.
  draw_title_box(platform);
  put_unit_title(platform, shell.shared, unit.unit_title_x, 5);
  position.current_lesson = choice;
  if (choice <= contents_test_item) {
    // The item text is still on the screen where the menu printed it.
    const std::string_view item = course::tr(shell.shared, unit.contents_items[static_cast<std::size_t>(choice)]);
    // A copy, so that pointing it at the item leaves the shell's own text layout alone. The row
    // repeats the menu's formula: choice 3 gives 2 * 3 + 6 = 12, as does 8 + 2 * (3 - 1).
    TextLayout where = shell.text;
    where.text_row = 2 * choice + 6;
    where.text_column = 14;
    // The length is capped at 26, the width the menu wrapped the item in, as a longer title goes
    // on in the next row.
    capture_lesson_title(platform, shell.shared, where, std::min<int>(static_cast<int>(item.size()), 26));
    put_lesson_title(platform, shell.shared, 17, unit.lesson_title_centre_x);
  }
  return choice;
}

// The mode menu of the current lesson; returns the mode chosen (1..4).
int show_mode_menu(UnitProgram& program) {
  ShellState& shell = program.shell;
  platform::Platform& platform = shell.platform;
  clear_work_area(platform);
  update_status_box(shell);
  const std::string_view lesson_title =
      course::tr(shell.shared, program.unit.contents_items[static_cast<std::size_t>(shell.position.current_lesson)]);
  print_wrapped_at(shell, 6, 0, 34, std::string(lesson_title), shell.text.line_step);
  print_centred_at(shell, 8, std::string(course::tr(shell.shared, "Mode Selection")));
  for (int i = 1; i <= 4; ++i)
    print_at(shell, 11 + 2 * (i - 1), 4, label(shell, i) + " " + shell.shared.mode_names[static_cast<std::size_t>(i)]);
  print_at(shell, 20, 4, std::string(course::tr(shell.shared, "Your choice? (1-4) ")));
  platform.read_aloud().set_question(std::string(course::tr_utf8(shell.shared.language, "Your choice? (1-4)")));
  const int choice = program.unit.mode_menu_beeps ? ask_digit_key(platform, '4') : ask_choice_key(platform, '1', '4');
  platform.display().print(std::to_string(choice));
  shell.position.current_mode = choice;
  return choice;
}

// One screen step with the renderer's modes the shell's: the step starts
// with no exponent pending and in the column layout when `vertical`, and
// leaves neither mode behind it for the next step.
void run_screen(UnitProgram& program, const LessonScreen& screen, bool vertical) {
  GlyphPen& pen = program.shell.pen;
  pen.superscript = false;
  pen.vertical = vertical;
  if (screen) screen(program);
  pen.superscript = false;
  pen.vertical = false;
}

}  // namespace

void run_lesson_screens(UnitProgram& program, const LessonScreens& screens) {
  const LessonPosition& position = program.shell.position;
  run_screen(program, screens.problem, false);
  // The column layout is chosen per mode by a bit in vertical_modes and covers the solution screen
  // only; the problem screen above is drawn without it.
  const bool vertical = (screens.vertical_modes & mode_bit(position.current_mode)) != 0;
  switch (position.current_mode) {
    case 1: run_screen(program, screens.demonstration, vertical); break;
    case 2: run_screen(program, screens.with_help, vertical); break;
    default:
      // The mode has to be tested as well, since modes 3 and 4 share this branch and the unit test
      // shows every item as problem 1; without it each test item would clear a practice score.
      if (position.current_mode == 3 && position.problem_number == 1) reset_practice_score(program);
      run_screen(program, screens.final_answer, vertical);
      break;
  }
  wait_navigation(program.shell);
}

namespace {

// Must run before the lesson's screens, which wait for the student: the spoken problem has to be
// in place by then. The words are moved out, so they cannot be used after the call.
void pose_problem(UnitProgram& program, const ProblemFields& fields) {
  const LessonPosition& position = program.shell.position;
  program.shell.platform.events().problem_posed(program.unit.program_name, position.current_lesson,
                                                position.current_mode, fields);
  const SpokenForms& spoken = program.unit.spoken_forms;
  SpokenProblem words =
      spoken_problem(spoken, position.current_lesson, position.current_mode, fields, program.shell.shared.language);
  program.shell.platform.read_aloud().set_problem(std::move(words.words), spoken.reading, std::move(words.shown_as),
                                                  std::move(words.label));
}

// Steps 2 and 3 of a problem: bottom bar, the lesson's panels, text
// defaults, status box, then the lesson's screens.
void run_one_problem(UnitProgram& program, const ProblemFields& problem) {
  ShellState& shell = program.shell;
  const int lesson = shell.position.current_lesson;
  clear_bottom_bar(shell.platform);
  for (const Panel& panel : program.unit.lesson_panels[static_cast<std::size_t>(lesson)])
    draw_panel(shell.platform, panel);
  // Set again for every problem because print_wrapped_at writes its row, column, width and line
  // step into shell.text, so the screens of the last problem can leave their own values there.
  shell.text.wrap_width = 35;
  shell.text.line_step = 1;
  shell.text.text_column = 4;
  update_status_box(shell);
  // For units that ask for it, keys typed ahead are dropped so they cannot answer a problem not
  // yet shown.
  if (program.unit.discard_keys_before_problem) drain_keyboard(shell.platform);
  pose_problem(program, problem);
  run_lesson_screens(program, program.unit.lessons[static_cast<std::size_t>(lesson)]);
}

ProblemFields generate(UnitProgram& program) {
  if (!program.unit.generate_problem) return {};
  return program.unit.generate_problem(program);
}

// A lesson run of modes 1 to 3: problem after problem until the student
// goes back (at the latest after problem nine).
void run_lesson(UnitProgram& program) {
  ShellState& shell = program.shell;
  LessonPosition& position = shell.position;
  const int slot = program.unit.slot;
  const bool practice = position.current_mode == 3;
  course::UnitVisit& visit = shell.shared.visit;
  course::note_visit_lesson(visit, position.current_lesson, position.current_mode);

  ProblemFields problem = generate(program);
  clear_work_area(shell.platform);
  position.problem_number = 1;
  if (practice) {
    // A practice problem is recorded when it is about to be shown, not when it is answered, so one
    // that is left early has been recorded too.
    record_practice_problem(shell.shared.progress, slot, position.current_lesson, 1);
    course::note_visit_problem(visit);
  }
  for (;;) {
    run_one_problem(program, problem);
    // One problem more is generated than shown: leaving after problem 3 has made four calls,
    // leaving after problem 9 ten. Moving this behind the test below would drop the last call, and
    // with it whatever the generator changes in the program.
    problem = generate(program);  // intentionally before the request is looked at
    // The right arrow asks for back after problem nine; the bound also
    // holds should a routine ever leave forward there.
    if (position.nav_request == NavRequest::back || position.problem_number >= max_problems_per_run) break;
    ++position.problem_number;
    update_status_box(shell);
    if (practice) {
      record_practice_problem(shell.shared.progress, slot, position.current_lesson, position.problem_number);
      course::note_visit_problem(visit);
    }
  }
  position.problem_number = 0;
  if (practice) recompute_statuses(shell.shared.progress);
}

void show_results_screen(UnitProgram& program) {
  ShellState& shell = program.shell;
  const int slot = program.unit.slot;
  clear_work_area(shell.platform);
  print_at(shell, 7, 27, std::string(course::trc(shell.shared, "narrow column heading", "Tried")));
  print_at(shell, 7, 33, std::string(course::trc(shell.shared, "narrow column heading", "Correct")));
  std::string sentences(course::tr(shell.shared, "The unit test's results."));
  for (int lesson = 1; lesson <= lessons_per_unit; ++lesson) {
    const int row = 9 + 2 * (lesson - 1);
    const std::string title(course::tr(shell.shared, program.unit.contents_items[static_cast<std::size_t>(lesson)]));
    const int correct = shell.shared.progress[slot][lesson][course::field_test_correct];
    print_at(shell, row, 2, title);
    // A literal for the table; the spoken sentence uses test_items_per_lesson, so the two have to
    // be changed together.
    print_at(shell, row, 29, "5");
    // Numbers print with a leading blank where the sign would stand.
    print_at(shell, row, 36, " " + std::to_string(correct));
    sentences += " " + course::format_message(course::tr(shell.shared, "{1}: tried {2}, correct {3}."),
                                              {title, std::to_string(test_items_per_lesson), std::to_string(correct)});
  }
  record_test_result(shell.shared.progress, slot);
  platform::ReadAloud& read_aloud = shell.platform.read_aloud();
  // Said in words: UTF-8, as speech takes it.
  read_aloud.set_reading(results_screen_reading(platform::utf8_from_screen_text(sentences), shell.shared.language));
  pause_for_space_bar(shell.platform, shell.shared.images, program.unit.space_bar_pause_beeps);
  read_aloud.set_reading(unit_screen_reading(shell.shared.language));
}

void run_unit_test(UnitProgram& program) {
  ShellState& shell = program.shell;
  LessonPosition& position = shell.position;
  position.current_mode = 4;
  // A shuffled list of 1 to 20, each value once, so every lesson gets exactly five items in mixed
  // order.
  const std::vector<int> test_order = shuffle_numbers(shell.random, test_item_count);
  update_status_box(shell);
  start_unit_test(shell.shared.progress, program.unit.slot);
  course::note_visit_lesson(shell.shared.visit, course::unit_lesson, 4);

  bool finished = true;
  for (int item = 1; item <= test_item_count; ++item) {
    position.test_item = item;
    // The lesson must be set before generate, which is given nothing but the program. A shuffled
    // value of 7 gives (7 - 1) / 5 + 1 = lesson 2.
    position.current_lesson = test_item_lesson(test_order[static_cast<std::size_t>(item - 1)]);
    const ProblemFields problem = generate(program);
    clear_work_area(shell.platform);
    position.problem_number = 1;
    course::note_visit_problem(shell.shared.visit);
    run_one_problem(program, problem);
    if (position.nav_request == NavRequest::back) {
      // Going back drops the rest of the test: no results screen is shown and record_test_result,
      // called only there, does not run, while start_unit_test has already been applied to the
      // progress matrix.
      finished = false;
      break;
    }
    ++position.problem_number;
    update_status_box(shell);
  }
  if (finished) show_results_screen(program);
  position.problem_number = 0;
  recompute_statuses(shell.shared.progress);
}

// The trap handler refers to the program's shell state; when the program
// ends (handed back, or left by an exception) the traps are turned off and
// the handler removed, so a key typed in the next program can never reach
// the state of one that is gone.
class KeyHandlersInstalled {
 public:
  explicit KeyHandlersInstalled(ShellState& shell) : platform_(shell.platform) { install_key_handlers(shell); }
  KeyHandlersInstalled(const KeyHandlersInstalled&) = delete;
  KeyHandlersInstalled& operator=(const KeyHandlersInstalled&) = delete;
  ~KeyHandlersInstalled() {
    for (const platform::Key& key : {platform::key_f10, platform::key_left, platform::key_right})
      platform_.enable_trap(key, false);
    platform_.set_trap_handler({});
  }

 private:
  platform::Platform& platform_;
};

void hand_back(UnitProgram& program) {
  platform::Platform& platform = program.shell.platform;
  const std::string_view name = program.unit.volume_menu;
  // Reported before the retry loop, so a hand-over that has to be tried several times still gives
  // one event.
  platform.events().unit_left(program.unit.program_name);
  platform::retry_until_done(platform, program.errors, [&] { return platform.hand_over(name); });
}

}  // namespace

Unit::Unit(const course::CatalogueRow& row, int title_x)
    : program_name(row.name), slot(row.slot), volume_menu(row.hands_over_to), unit_title_x(title_x) {
  // The trace names programs the way the course's program list does.
  for (char& ch : program_name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  for (std::size_t i = 1; i < contents_items.size(); ++i) contents_items[i] = std::string(row.contents_items[i]);
}

// Integer division groups the values in fives: 1 to 5 give lesson 1, 6 to 10 lesson 2, and 20
// gives lesson 4.
int test_item_lesson(int order_value) { return (order_value - 1) / test_items_per_lesson + 1; }

void reset_practice_score(UnitProgram& program) {
  shell::reset_practice_score(program.shell.shared.progress, program.unit.slot, program.shell.position.current_lesson);
}

void run_unit_program(platform::Platform& platform, course::SharedState& shared, const Unit& unit) {
  ShellState shell(platform, shared, *unit.rules);  // seeds the random numbers from the platform
  UnitErrorHandler unit_handler(shell, unit.error_message_row);
  NoErrorHandler no_handler;
  // Both handlers are built and one is bound. The cast gives the two sibling types a common one,
  // which the conditional needs, and makes the result a reference to the object itself, not a
  // copy.
  platform::ErrorHandler& errors =
      unit.installs_error_handler ? static_cast<platform::ErrorHandler&>(unit_handler) : no_handler;
  UnitProgram program{shell, unit, errors};
  course::start_unit_visit(platform, shared, unit.slot);

  shell.text.delay_seconds = 2;
  // Declared after shell, so it is destroyed first: the traps are off before the state their
  // handler refers to goes away.
  const KeyHandlersInstalled key_handlers(shell);
  platform.read_aloud().set_reading(unit_screen_reading(program.shell.shared.language));
  draw_screen_frame(platform);
  draw_status_box(platform);
  update_status_box(shell);

  // Each pass is one visit to the contents menu. Item 6 ends the loop, the test returns to this
  // menu, and a lesson stays in its mode menu, run after run, until choice 4.
  for (;;) {
    const int item = show_contents_menu(program);
    if (item == contents_back_item) break;
    if (item == contents_test_item) {
      run_unit_test(program);
      continue;
    }
    while (show_mode_menu(program) != mode_menu_back_choice) run_lesson(program);
  }
  hand_back(program);
}

}  // namespace shell
