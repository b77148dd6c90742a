/*
 * Turns a numeric error code into a message for the student or into an exception. UnitErrorHandler
 * prints the text from error_message in the work area, waits for the space bar and returns, so its
 * caller carries on. NoErrorHandler does not return: it throws ProgramFailed with the code.
 */
#include "shell/error_handler.h"
#include "shared/messages.h"

#include "platform/raster/draw.h"
#include "platform/platform.h"
#include "shell/navigation.h"
#include "shell/screen.h"
#include "shell/shell_state.h"
#include "shell/text_layout.h"

namespace shell {

// Code 57 is shown as "Error # 57", code -3 as "Error #-3".
std::string error_message(int code, course::Language language) {
  if (code == platform::error::permission_denied || code == platform::error::disk_not_ready)
    return std::string(course::tr(language, "Please check the disk drive."));
  // A number is printed with a leading blank where its sign would stand.
  const std::string number = code < 0 ? std::to_string(code) : " " + std::to_string(code);
  return course::format_message(course::tr(language, "Error #{1} has occurred.  Please contact Veltharn Software with "
                                                     "this information. You may want to try re-booting the system."),
                                {number});
}

void UnitErrorHandler::handle(int code) {
  platform::Platform& platform = shell_.platform;
  TextLayout& text = shell_.text;
  text.text_column = 3;
  text.wrap_width = 36;
  clear_work_area(platform);
  text.text_row = first_row_;
  text.wrap_text = error_message(code, shell_.shared.language);
  print_wrapped(platform, text);
  pause_for_space_bar(platform, shell_.shared.images);
  // Erases the message from the top of its first row down: first_row_ 5 starts at y 32.
  platform::fill_box(platform.display().pixels(), 10, 8 * (first_row_ - 1), 310, 172, 0);
}

void NoErrorHandler::handle(int code) {
  throw platform::ProgramFailed(code, "Error " + std::to_string(code));
}

}  // namespace shell
