// How worksheets print this unit's problems (`algebra worksheet`).
#pragma once

#include "shell/unit.h"

namespace variables {

shell::PrintRules print_rules();

}  // namespace variables
