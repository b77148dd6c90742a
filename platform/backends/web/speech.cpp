/*
 * Gives the course a speech engine that keeps no state in C++: each call goes straight to the
 * page's speech object, which holds the language and knows whether words are still being said.
 */
#include "platform/backends/web/speech.h"

#include <emscripten.h>

#include <string>

namespace platform {

namespace {

// clang-format off
EM_JS(void, web_speak, (const char* words, int size), {
  Module.courseSpeech.speak(UTF8ToString(words, size));
});
EM_JS(void, web_stop_speaking, (), { Module.courseSpeech.stop(); });
EM_JS(int, web_is_speaking, (), { return Module.courseSpeech.isSpeaking() ? 1 : 0; });
EM_JS(void, web_speech_language, (const char* code), { Module.courseSpeech.setLanguage(UTF8ToString(code)); });
// clang-format on

class WebSpeech : public Speech {
 public:
  void speak(std::string_view words) override {
    // The view need not end in NUL, so it is copied. The size passed on counts UTF-8 bytes, not
    // characters, and UTF8ToString also stops at a NUL inside the words.
    const std::string text(words);
    web_speak(text.c_str(), static_cast<int>(text.size()));
  }
  void stop() override { web_stop_speaking(); }
  bool is_speaking() override { return web_is_speaking() != 0; }
  void set_language(SpeechLanguage language) override {
    web_speech_language(std::string(speech_language_code(language)).c_str());
  }
};

}  // namespace

std::unique_ptr<Speech> make_web_speech() { return std::make_unique<WebSpeech>(); }

}  // namespace platform
