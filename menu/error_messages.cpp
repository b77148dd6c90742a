#include "menu/error_messages.h"

#include "platform/errors.h"

namespace menu {

std::string error_message(int code, course::Language language) {
  switch (code) {
    case platform::error::device_timeout:
    case platform::error::device_fault:
    case platform::error::out_of_paper:
      return std::string(course::tr(language, "Please check your printer."));
    case platform::error::permission_denied:
    case platform::error::disk_not_ready:
      return std::string(course::tr(language, "Remove write-protect tab and close disk drive."));
    default:
      break;
  }
  // The number is printed the way a number always is: a blank for the sign
  // of a positive code, so that 53 reads "Error # 53".
  const std::string number = code < 0 ? std::to_string(code) : " " + std::to_string(code);
  return course::format_message(course::tr(language, "Error #{1} has occurred.  Please contact Veltharn Software with "
                                                     "this information.  You may want to try re-booting the system."),
                                {number});
}

}  // namespace menu
