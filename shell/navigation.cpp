// The trapped navigation keys, the navigation bar and the space-bar pause.
#include "shell/navigation.h"
#include "shared/messages.h"

#include "shell/keys_input.h"
#include "shell/screen.h"

namespace shell {

namespace {
constexpr int last_problem = 9;
constexpr int last_test_item = 20;

// True for test items up to 19 and false from item 20 on, and false in every other mode. Both
// arrow handlers rely on it, while the bar's labels and the read-aloud words compare test_item
// with last_test_item themselves, so a new limit must reach all of them.
bool in_test_before_last_item(const LessonPosition& position) {
  return position.current_mode == 4 && position.test_item < last_test_item;
}
}  // namespace

// The handler keeps a reference to `state`, not a copy, so `state` has to outlive the handler's
// use by the platform.
void install_key_handlers(ShellState& state) {
  state.platform.set_trap_handler([&state](const platform::Key& key) {
    if (key == platform::key_f10) {
      on_redo_key(state);
    } else if (key == platform::key_left) {
      on_left_arrow(state);
    } else if (key == platform::key_right) {
      on_right_arrow(state);
    }
  });
}

// By switching off its own trap the handler takes one redo per enabling; a second F10 changes
// nothing until the trap is enabled again.
void on_redo_key(ShellState& state) {
  state.position.nav_request = NavRequest::redo;
  state.platform.enable_trap(platform::key_f10, false);
}

void on_left_arrow(ShellState& state) {
  state.position.nav_request = in_test_before_last_item(state.position) ? NavRequest::forward : NavRequest::back;
}

// Outside the unit test, problem 8 gives forward and problem 9 gives back, the same as the left
// arrow there.
void on_right_arrow(ShellState& state) {
  const auto& position = state.position;
  const bool goes_on = position.problem_number < last_problem || in_test_before_last_item(position);
  state.position.nav_request = goes_on ? NavRequest::forward : NavRequest::back;
}

namespace {
// What the arrows of the navigation bar do, as the read-aloud key says it.
std::string_view navigation_request(const LessonPosition& position, course::Language language) {
  // These cases mirror the ones that choose the labels in wait_navigation; change both together,
  // or the spoken words and the bar disagree.
  if (position.current_mode == 4)
    return position.test_item < last_test_item ? course::tr_utf8(language, "Right arrow: another problem.")
                                               : course::tr_utf8(language, "Right arrow: back to the menu.");
  return position.problem_number == last_problem
             ? course::tr_utf8(language, "Left or right arrow: back to the menu.")
             : course::tr_utf8(language, "Left arrow: back to the menu. Right arrow: another problem.");
}
}  // namespace

void wait_navigation(ShellState& state) {
  auto& platform = state.platform;
  const auto& images = state.shared.images;
  auto& position = state.position;
  platform.enable_trap(platform::key_left, true);
  platform.enable_trap(platform::key_right, true);
  // The order matters: F10 goes off here before nav_request is reset. Without the reset, a forward
  // or back left from the previous problem would end the loop below before any key was read.
  clear_bottom_bar(platform);
  position.nav_request = NavRequest::none;

  using platform::PutMode;
  put_image(platform, images.left_arrow, 10, 182, PutMode::inverted);
  put_image(platform, images.right_arrow, 280, 182, PutMode::inverted);
  constexpr int label_y = 185;
  if (position.current_mode == 4) {
    // In the test one label stands in the middle instead of one beside each arrow, since before
    // item 20 both arrows lead on.
    if (position.test_item < last_test_item) {
      put_image(platform, images.another_problem, 100, label_y, PutMode::inverted);
    } else {
      put_image(platform, images.to_menu, 130, label_y, PutMode::inverted);
    }
  } else {
    put_image(platform, images.to_menu, 50, label_y, PutMode::inverted);
    if (position.problem_number == last_problem) {
      put_image(platform, images.to_menu, 205, label_y, PutMode::inverted);
    } else {
      // On the colour-3 bar exclusive-or shows the same picture as inverted.
      put_image(platform, images.another_problem, 155, label_y, PutMode::exclusive_or);
    }
  }

  platform.read_aloud().set_request(std::string(navigation_request(position, state.shared.language)));

  // Every other key is read and discarded until an arrow has answered.
  while (position.nav_request != NavRequest::forward && position.nav_request != NavRequest::back) {
    // The returned key does not decide anything here; the loop ends only through nav_request,
    // which the arrow handlers set.
    state.last_key = platform.wait_key();
  }
  // With the arrows off again, a later press cannot overwrite the request the caller is about to
  // read.
  platform.enable_trap(platform::key_left, false);
  platform.enable_trap(platform::key_right, false);
}

// The two events bracket the wait, so a listener sees the pause begin only once the button is
// drawn and end before the bar is wiped. An empty image only leaves the bar without a button; the
// wait still takes place.
void pause_for_space_bar(platform::Platform& platform, const course::SharedImages& images, bool beep_on_other_keys) {
  clear_bottom_bar(platform);
  put_image(platform, images.space_bar, 100, 180, platform::PutMode::inverted);
  platform.events().space_bar_awaited();
  wait_space_bar(platform, beep_on_other_keys);
  platform.events().space_bar_pressed();
  clear_bottom_bar(platform);
}

}  // namespace shell
