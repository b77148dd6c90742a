// Key scripts of headless runs: the keys a run types, where the virtual
// clock jumps and where screen dumps are taken, as whitespace-separated
// tokens:
//   "text"        types each character (\" and \\ escape a quote and a backslash)
//   <Name>        a named key: <Enter> <Space> <Backspace> <Delete> <Insert>
//                 <Left> <Right> <Up> <Down> <Home> <End> <PgUp> <PgDn> <Esc>
//                 <Tab> <F1>..<F10> (names ignore letter case)
//   <At:S>        the keys after it are typed at virtual second S of the run
//   <Shot:NAME>   writes NAME.png and NAME.txt when the script reaches it
//   # ...         a comment up to the end of the line
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace platform {

struct ScriptToken {
  enum class Kind { key, at, shot };
  Kind kind = Kind::key;
  Key key;                  // kind key
  double at_seconds = 0;    // kind at: virtual seconds since the run began
  std::string shot_name;    // kind shot: plain name without extension
  bool operator==(const ScriptToken&) const = default;
};

// A script that cannot be read; the message names the line and column.
struct KeyScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads a whole script (or one more line of it). Throws KeyScriptError.
std::vector<ScriptToken> parse_key_script(std::string_view text);

}  // namespace platform
