// How worksheets print this unit's problems (`algebra worksheet`).
#pragma once

#include "shell/unit.h"

namespace polynomials {

shell::PrintRules print_rules();

}  // namespace polynomials
