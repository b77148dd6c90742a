#include "menu/name_capitalising.h"

namespace menu {

std::string capitalise_name(std::string_view typed) {
  std::string name(typed);
  if (name.size() < 2) return name;
  // Plain ASCII ranges on purpose: the line editor accepts no other letters,
  // and a locale must not change how a name is stored.
  for (char& ch : name)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

}  // namespace menu
