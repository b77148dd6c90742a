// The programs of the course, by name. A program is an entry function that
// runs from its beginning; it ends by returning, after a successful
// hand-over when the course goes on, or without one when the course ends.
#pragma once

#include <span>
#include <string_view>

#include "platform/platform.h"
#include "shared/shared_state.h"

namespace course {

using ProgramEntry = void (*)(platform::Platform&, SharedState&);

struct ProgramInfo {
  std::string_view name;  // as the hand-overs spell it; matched without regard to case
  ProgramEntry entry;
  bool is_startup;        // fills the shared tables and images itself
  bool is_unit;           // a unit program: its work is saved when the course is closed
  int volume;             // 1 or 2: whose course title the shared images carry
};

std::span<const ProgramInfo> course_programs();
// The program answering to `name` without regard to case, or nullptr.
const ProgramInfo* find_program(std::string_view name);

}  // namespace course
