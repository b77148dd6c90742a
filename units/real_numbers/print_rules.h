// How worksheets print this unit's problems (`algebra worksheet`).
#pragma once

#include "shell/unit.h"

namespace real_numbers {

shell::PrintRules print_rules();

}  // namespace real_numbers
