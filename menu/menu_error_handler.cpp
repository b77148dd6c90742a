/*
 * Shows a failure code as text in the student's language and waits for the space bar; returning
 * instead of throwing lets the caller's retry loop repeat the failed operation.
 */
#include "menu/menu_error_handler.h"
#include "shell/lesson_screen.h"

#include "menu/error_messages.h"
#include "platform/raster/draw.h"
#include "shell/navigation.h"
#include "shell/screen.h"

namespace menu {

void MenuErrorHandler::handle(int code) {
  shell::clear_work_area(state_.platform);
  shell::print_wrapped_at(state_.platform, state_.text, 18, 3, 36, error_message(code, state_.shared.language));
  shell::pause_for_space_bar(state_.platform, state_.shared.images);
  platform::fill_box(state_.platform.display().pixels(), 10, 136, 310, 172, 0);
}

}  // namespace menu
