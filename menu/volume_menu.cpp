#include "menu/volume_menu.h"
#include "shell/lesson_screen.h"

#include <string>

#include "menu/close_save.h"
#include "menu/menu_error_handler.h"
#include "menu/menu_screen.h"
#include "menu/menu_state.h"
#include "menu/name_capitalising.h"
#include "menu/progress_report.h"
#include "platform/raster/draw.h"
#include "platform/raster/text.h"
#include "shared/messages.h"
#include "shell/keys_input.h"
#include "shell/screen.h"

namespace menu {

namespace {

constexpr int first_name_max_length = 7;
constexpr int last_name_max_length = 14;

// Reads one name behind a prompt and applies the capitalising rule. A
// prompt below an earlier one (`first` false) is read aloud as its
// question alone: what is above it was said already.
std::string ask_name(MenuState& state, int row, std::string_view english_prompt, int max_length, bool first) {
  const std::string_view prompt = course::tr(state.shared, english_prompt);
  state.platform.display().print_at(row, 5, prompt);
  state.platform.events().screen_shown();  // each prompt is read out by itself
  if (!first) state.platform.read_aloud().same_screen(state.platform.display());
  state.platform.read_aloud().set_question(std::string(course::tr_utf8(state.shared.language, english_prompt)));
  return capitalise_name(shell::read_text_line(state.platform, max_length, "", true));
}

void sign_in(MenuState& state) {
  state.platform.display().clear();
  draw_menu_frame(state.platform);
  draw_course_title(state.platform, state.shared, course_title_signed_out_y);
  // Keys typed before the prompt (during the title picture, say) were not
  // meant for it: they would make a name nobody chose.
  shell::drain_keyboard(state.platform);
  // Each name goes into the shared state as soon as it is typed.
  state.shared.student_first_name = ask_name(state, 10, N_("Enter your first name: "), first_name_max_length, true);
  state.shared.student_last_name = ask_name(state, 12, N_("And your last name: "), last_name_max_length, false);
}

// The status column: one box per unit, in the colour of the unit's status,
// joined by downward arrows.
void draw_status_column(MenuState& state) {
  auto& fb = state.platform.display().pixels();
  for (int i = 1; i <= state.volume.unit_count; ++i) {
    const int row = 10 + 3 * (i - 1);
    state.platform.display().print_at(row, 4, state.shared.number_labels[static_cast<std::size_t>(i)]);
    const int unit = state.volume.first_unit + i - 1;
    shell::draw_status_marker(state.platform, state.shared.progress[static_cast<std::size_t>(unit)][5][5], row);
    if (i == state.volume.unit_count) continue;
    const int x = 52;
    const int y = 8 * row + 2;
    platform::fill_box(fb, x - 18, y, x - 17, y + 8, 3);
    platform::draw_line(fb, x - 21, y + 5, x - 17, y + 9, 3);
    platform::draw_line(fb, x - 18, y + 9, x - 14, y + 5, 3);
  }
}

// Draws the contents screen and returns the entry the student chose.
int choose_from_contents(MenuState& state) {
  auto& display = state.platform.display();
  const VolumeData& volume = state.volume;
  shell::clear_work_area(state.platform);
  platform::fill_box(display.pixels(), 65, 35, 67, 185, 1);
  display.print_at(6, 12, course::tr(state.shared, volume.contents_heading));
  display.print_at(volume.contents_title_row, 20, course::tr(state.shared, "CONTENTS"));
  draw_status_column(state);
  for (int entry = 1; entry <= volume.entry_count(); ++entry) {
    const int row = volume.entry_row(entry);
    display.print_at(row, 10, state.shared.number_labels[static_cast<std::size_t>(entry)]);
    shell::print_wrapped_at(state.platform, state.text, row, 14, 26,
                            course::tr(state.shared, volume.contents_items[static_cast<std::size_t>(entry - 1)]));
  }
  const std::string prompt = choice_prompt(volume, state.shared.language);
  display.print_at(volume.choice_prompt_row(), 10, prompt);
  state.platform.read_aloud().set_question(platform::utf8_from_screen_text(prompt));
  const int choice = shell::ask_choice_key(state.platform, '1', static_cast<char>('0' + volume.entry_count()));
  display.print(std::to_string(choice));
  return choice;
}

// Copies the chosen entry's text cells into the unit title image and shows
// it inverted, centred under the course title.
void capture_unit_title(MenuState& state, int entry) {
  auto& fb = state.platform.display().pixels();
  const int length = static_cast<int>(
      course::tr(state.shared, state.volume.contents_items[static_cast<std::size_t>(entry - 1)]).size());
  const int top = 8 * (state.volume.entry_row(entry) - 1);
  const int right = 104 + 8 * length - 1;
  state.shared.unit_title_image = platform::capture_image(fb, 104, top, right, top + 7);
  platform::put_image(fb, state.shared.unit_title_image, state.volume.title_base_x - (8 * length - 1) / 2, 17,
                      platform::PutMode::inverted);
}

// The save after a hand-back. Until it has succeeded the unit's work exists
// only in memory, so a stop request that arrives meanwhile (for instance
// while a disk error message waits for the space bar) stores it the way a
// closed unit does before the course ends.
void save_returned_work(MenuState& state, MenuErrorHandler& errors) {
  try {
    course::save_progress(state.store, state.platform, errors, state.shared, state.records);
  } catch (const platform::QuitRequested&) {
    store_progress_on_close(state.platform, state.shared, state.store);
    throw;
  }
}

}  // namespace

void run_volume_menu(platform::Platform& platform, course::SharedState& shared, course::RecordStore& store,
                     const VolumeData& volume) {
  MenuState state(platform, shared, store, volume);
  MenuErrorHandler errors(state);

  if (shared.student_first_name.empty()) {
    sign_in(state);
  } else {
    // A unit has handed back: its progress reaches the disk before anything
    // else happens.
    save_returned_work(state, errors);
    draw_menu_frame(platform);
    draw_course_title(platform, shared, course_title_signed_out_y);
  }
  course::look_up_student(store, platform, errors, shared, state.records);
  course::compute_unit_statuses(shared, state.records);

  for (;;) {
    const int choice = choose_from_contents(state);
    refill_title_box(platform);
    draw_course_title(platform, shared, course_title_chosen_y);
    if (choice == volume.exit_entry()) return;  // the course ends; the last save was at the hand-back
    capture_unit_title(state, choice);
    if (choice <= volume.unit_count) {
      const std::string_view program = volume.unit_programs[static_cast<std::size_t>(choice - 1)];
      platform::retry_until_done(platform, errors, [&] { return platform.hand_over(program); });
      return;
    }
    run_progress_report(state, errors);
    if (volume.redraw_title_after_report) {
      refill_title_box(platform);
      draw_course_title(platform, shared, course_title_signed_out_y);
    }
  }
}

void run(platform::Platform& platform, course::SharedState& shared, course::RecordStore& store, int volume) {
  run_volume_menu(platform, shared, store, volume_data(volume));
}

}  // namespace menu
