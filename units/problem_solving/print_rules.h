// How worksheets print this unit's problems (`algebra worksheet`).
#pragma once

#include "shell/unit.h"

namespace problem_solving {

shell::PrintRules print_rules();

}  // namespace problem_solving
