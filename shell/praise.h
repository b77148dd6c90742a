// Praise for a correctly solved problem: a random word of the six shared
// praise words (the last three followed by the student's first name),
// counted in practice and in the unit test, printed where the unit says.
#pragma once

#include <string>

#include "shared/messages.h"
#include "shell/unit.h"

namespace shell {

// The message for praise word k (1..6): words 4 to 6 read
// "<word>, <first name>!" (one message of the catalogue, so a language may
// frame it: "¡<word>, <name>!"), words 1 to 3 stand alone. `word` is
// already in `language`.
std::string praise_message(const std::string& word, int k, const std::string& first_name,
                           course::Language language = course::Language::english);

// The praise rule of `rules` for (lesson, mode): the first that matches, or
// row 20 centred when none does.
PraiseRule praise_rule_for(const std::vector<PraiseRule>& rules, int lesson, int mode);

// Shows the praise for the current problem: draws k in 1..6, counts the
// problem (mode 3 practice correct, mode 4 test correct of the current
// lesson; modes 1 and 2 count nothing), prints the message at the unit's
// place and traces "praise" with the whole message in "text".
void show_praise(UnitProgram& program);

}  // namespace shell
