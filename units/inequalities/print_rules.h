// How worksheets print this unit's problems (`algebra worksheet`).
#pragma once

#include "shell/unit.h"

namespace inequalities {

shell::PrintRules print_rules();

}  // namespace inequalities
