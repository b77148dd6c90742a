// The text tables every later program finds in the shared state, stored at
// the indices the programs use (index 0 unused where a table starts at 1).
#include <array>
#include <string_view>

#include "shared/messages.h"
#include "startup/shared_tables.h"

namespace startup {

namespace {

constexpr std::array<std::string_view, 4> mode_names{N_("Lesson and Demonstration"), N_("Examples with help"),
                                                     N_("Practice"), N_("Return to Unit Menu")};
constexpr std::array<std::string_view, 6> praise_words{N_("Great!"),    N_("Fantastic!"), N_("Super!"),
                                                       N_("Good work"), N_("Good job"),   N_("That's it")};
// The fifteen consonants that problems use as variables; glyph i draws letter i.
constexpr std::string_view variable_letters = "bcdfgjknpqstvxz";

}  // namespace

void fill_text_tables(course::SharedState& state) {
  for (std::size_t i = 0; i < mode_names.size(); ++i) state.mode_names[i + 1] = course::tr(state, mode_names[i]);
  for (std::size_t i = 0; i < praise_words.size(); ++i) state.praise_words[i + 1] = course::tr(state, praise_words[i]);
  for (std::size_t i = 0; i < variable_letters.size(); ++i)
    state.variable_letters[i + 1] = std::string(1, variable_letters[i]);
  for (int d = 0; d <= 9; ++d) {
    const char digit = static_cast<char>('0' + d);
    state.digit_texts[static_cast<std::size_t>(d)] = std::string(1, digit);
    state.number_labels[static_cast<std::size_t>(d)] = std::string{'<', digit, '>'};
  }
}

}  // namespace startup
