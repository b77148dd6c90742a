// The table of the course's programs: one line per program, as the
// hand-overs name them.
#include "app/program_registry.h"

#include <algorithm>
#include <cctype>

// Program headers (one include per program module).
// @program-includes
#include "startup/startup_program.h"
#include "units/linear_equations/linear_equations_program.h"
#include "units/real_numbers/real_numbers_program.h"
#include "menu/volume_menu.h"

namespace course {

namespace {
const ProgramInfo programs[] = {
    // @program-entries  {name, entry, is_startup, is_unit, volume}
    {"TAMRI2", startup::run_tamri2, true, false, 2},
    {"TAMRI1", startup::run_tamri1, true, false, 1},
    {"tamri13", linear_equations::run_tamri13, false, true, 1},
    {"tamri11", real_numbers::run_tamri11, false, true, 1},
    {"VESKO1", menu::run_vesko1, false, false, 1},
    {"VESKO2", menu::run_vesko2, false, false, 2},
};
}  // namespace

std::span<const ProgramInfo> course_programs() { return programs; }

const ProgramInfo* find_program(std::string_view name) {
  for (const ProgramInfo& p : course_programs()) {
    if (std::ranges::equal(p.name, name, [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return &p;
  }
  return nullptr;
}

}  // namespace course
