// The compose sequences that give a printable ASCII character.
#include "platform/backends/sdl/typed_compose.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

struct ComposeSequence {
  const char* keys;  // keysym names, as between the angle brackets of a compose file
  char typed;
};

// The sequences of the X.Org en_US.UTF-8 compose table (used by nearly
// every UTF-8 locale) whose result is one printable ASCII character.
const std::array<ComposeSequence, 38> typed_sequences{{
    {"dead_circumflex space", '^'},
    {"dead_circumflex dead_circumflex", '^'},
    {"dead_grave space", '`'},
    {"dead_grave dead_grave", '`'},
    {"dead_tilde space", '~'},
    {"dead_tilde dead_tilde", '~'},
    {"dead_acute space", '\''},
    {"dead_diaeresis space", '"'},
    {"dead_belowcomma space", ','},
    {"dead_belowcomma dead_belowcomma", ','},
    {"dead_stroke space", '/'},
    {"dead_stroke dead_stroke", '/'},
    {"dead_currency S", '$'},
    {"Multi_key plus plus", '#'},
    {"Multi_key A T", '@'},
    {"Multi_key parenleft parenleft", '['},
    {"Multi_key parenright parenright", ']'},
    {"Multi_key parenleft minus", '{'},
    {"Multi_key minus parenleft", '{'},
    {"Multi_key parenright minus", '}'},
    {"Multi_key minus parenright", '}'},
    {"Multi_key slash slash", '\\'},
    {"Multi_key slash less", '\\'},
    {"Multi_key less slash", '\\'},
    {"Multi_key slash asciicircum", '|'},
    {"Multi_key asciicircum slash", '|'},
    {"Multi_key V L", '|'},
    {"Multi_key L V", '|'},
    {"Multi_key v l", '|'},
    {"Multi_key l v", '|'},
    {"Multi_key L T", '<'},
    {"Multi_key l t", '<'},
    {"Multi_key G T", '>'},
    {"Multi_key g t", '>'},
    {"Multi_key greater space", '^'},
    {"Multi_key space greater", '^'},
    {"Multi_key minus space", '~'},
    {"Multi_key space minus", '~'},
}};

}  // namespace

std::string typed_compose_file_text() {
  std::string text;
  for (const ComposeSequence& sequence : typed_sequences) {
    const std::string keys = sequence.keys;
    for (std::size_t start = 0; start < keys.size();) {
      const std::size_t end = std::min(keys.find(' ', start), keys.size());
      text += "<" + keys.substr(start, end - start) + "> ";
      start = end + 1;
    }
    text += ": \"";
    if (sequence.typed == '"' || sequence.typed == '\\') text += '\\';
    text += sequence.typed;
    text += "\"\n";
  }
  return text;
}

}  // namespace platform
