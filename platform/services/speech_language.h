// The language the course's words are said in. The platform is told it by
// the course (it does not know the course's own type) and hands it to the
// spoken mathematics' word tables and to the synthesiser's voice.
#pragma once

#include <string_view>

namespace platform {

enum class SpeechLanguage { english, spanish };

// The code a synthesiser names the language's voice by ("en", "es").
constexpr std::string_view speech_language_code(SpeechLanguage language) {
  return language == SpeechLanguage::spanish ? "es" : "en";
}

}  // namespace platform
