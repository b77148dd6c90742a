// How this unit's problems are read aloud (the read-aloud key, --read-aloud).
#pragma once

#include "shell/spoken_forms.h"

namespace polynomials {

shell::SpokenForms spoken_forms();

}  // namespace polynomials
