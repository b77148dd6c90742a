// The sign-in's rule for typed names: a name of two or more characters is
// turned into lower case with a capital first letter; a one-character name
// stays exactly as typed. Only the letters A to Z and a to z change, so a
// name that starts with a digit or an apostrophe keeps that character.
#pragma once

#include <string>
#include <string_view>

namespace menu {

std::string capitalise_name(std::string_view typed);

}  // namespace menu
