// Construction of the shell state: the random source is seeded once per
// program and the unit's text rules become part of its text layout.
#include "shell/shell_state.h"

#include "shell/unit_rules.h"

namespace shell {

ShellState::ShellState(platform::Platform& platform_in, course::SharedState& shared_in, UnitRules& rules_in)
    : platform(platform_in), shared(shared_in), rules(rules_in), random(platform_in.random_seed()) {
  text.rules = rules.text_rules();
}

}  // namespace shell
