/*
 * Estimates an utterance's length from its word count and stores the clock time at which it would
 * end, which is_speaking compares with the current time.
 */
#include "platform/services/speech.h"

#include <cctype>

namespace platform {

namespace {
constexpr double words_per_second = 150.0 / 60.0;
}

double TimedSilentSpeech::speaking_seconds(std::string_view words) {
  int count = 0;
  bool in_word = false;
  for (const char ch : words) {
    const bool blank = std::isspace(static_cast<unsigned char>(ch)) != 0;
    // Counted at a word's first character, so repeated blanks add nothing.
    if (!blank && !in_word) ++count;
    in_word = !blank;
  }
  return count / words_per_second;
}

void TimedSilentSpeech::speak(std::string_view words) {
  ends_at_seconds_ = words.empty() ? -1 : now_seconds_() + speaking_seconds(words);
}

}  // namespace platform
