// How worksheets print this unit's problems (`algebra worksheet`).
#pragma once

#include "shell/unit.h"

namespace factoring_monomials {

shell::PrintRules print_rules();

}  // namespace factoring_monomials
