// How this unit's problems are read aloud (the read-aloud key, --read-aloud).
#pragma once

#include "shell/spoken_forms.h"

namespace linear_equations {

shell::SpokenForms spoken_forms();

}  // namespace linear_equations
