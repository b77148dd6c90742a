// The volume menu's error messages, chosen by the platform's error code:
// printer faults, a write-protected or not-ready disk, and every other code
// shown by its number.
#pragma once

#include <string>

#include "shared/messages.h"

namespace menu {

std::string error_message(int code, course::Language language = course::Language::english);

}  // namespace menu
