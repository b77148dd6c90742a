#include "menu/progress_report.h"
#include "shell/lesson_screen.h"

#include "menu/report_layout.h"
#include "platform/raster/text.h"
#include "shared/messages.h"
#include "shell/keys_input.h"
#include "shell/navigation.h"
#include "shell/screen.h"

namespace menu {

namespace {

// The values follow the digits offered on the choice screen, since ask_for_output casts the key's
// result straight to this type.
enum class ReportOutput { screen = 1, printer = 2 };

ReportOutput ask_for_output(MenuState& state) {
  auto& display = state.platform.display();
  shell::clear_work_area(state.platform);
  const std::string question(course::tr(state.shared, "Do you want the report on the screen or on the printer?"));
  shell::print_wrapped_at(state.platform, state.text, 8, 3, 36, question, 2);
  const auto& labels = state.shared.number_labels;
  display.print_at(12, 10, course::format_message(course::tr(state.shared, "{1} Screen"), {labels[1]}));
  display.print_at(14, 10, course::format_message(course::tr(state.shared, "{1} Printer"), {labels[2]}));
  // The choice is intentionally not echoed: the next screen follows at once.
  display.print_at(16, 3, course::tr(state.shared, "Your choice? (1-2)  "));
  state.platform.read_aloud().set_question(
      std::string(course::tr_utf8(state.shared.language, "Do you want the report on the screen or on the printer?")));
  return static_cast<ReportOutput>(shell::ask_choice_key(state.platform, '1', '2'));
}

void show_on_screen(MenuState& state, const std::vector<ReportUnit>& units) {
  for (const ReportUnit& unit : units) {
    shell::clear_work_area(state.platform);
    for (const PlacedText& placed : screen_page(unit, state.shared.language))
      state.platform.display().print_at(placed.row, placed.column, placed.text);
    shell::pause_for_space_bar(state.platform, state.shared.images);
  }
}

void print_listing(MenuState& state, platform::ErrorHandler& errors, const std::vector<ReportUnit>& units) {
  // The printer takes lines of up to 80 columns; the report's lines are
  // shorter, so nothing is ever cut.
  // The lines are laid out in screen text (one byte a column); a page in
  // another language leaves as UTF-8 for its accented letters.
  const bool english = state.shared.language == course::Language::english;
  for (const std::string& screen_line :
       printer_report_lines(state.shared.student_first_name, state.shared.student_last_name, units,
                            state.shared.language)) {
    const std::string line = english ? screen_line : platform::utf8_from_screen_text(screen_line);
    platform::retry_until_done(state.platform, errors, [&] { return state.platform.print_line(line); });
  }
  platform::retry_until_done(state.platform, errors, [&] { return state.platform.print_form_feed(); });
}

}  // namespace

void run_progress_report(MenuState& state, platform::ErrorHandler& errors) {
  const ReportOutput output = ask_for_output(state);
  const auto units =
      report_units(state.volume, state.shared.progress, state.records.unit_test_total, state.shared.language);
  if (output == ReportOutput::screen)
    show_on_screen(state, units);
  else
    print_listing(state, errors, units);
}

}  // namespace menu
