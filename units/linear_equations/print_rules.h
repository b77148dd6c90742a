// How worksheets print this unit's problems (`algebra worksheet`).
#pragma once

#include "shell/unit.h"

namespace linear_equations {

shell::PrintRules print_rules();

}  // namespace linear_equations
