// Speech synthesis with the native speech library (espeak-ng): words in,
// 16-bit mono samples out, for a backend to play on its own sound device,
// or to write as a WAV file. Plain code: it opens no sound device. Without
// the library (a build without it, or its voice data missing) it says so
// and makes no samples; it never prints.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/speech_language.h"

namespace platform {

class SpeechSynthesis {
 public:
  // Loads the library's data and an English voice.
  SpeechSynthesis();
  ~SpeechSynthesis();
  SpeechSynthesis(const SpeechSynthesis&) = delete;
  SpeechSynthesis& operator=(const SpeechSynthesis&) = delete;

  // Whether the course was built with the library at all.
  static bool built_in();

  bool available() const { return sample_rate_ > 0; }
  // Why it is not available ("" when it is).
  const std::string& missing() const { return missing_; }
  int sample_rate() const { return sample_rate_; }
  // The words as samples at sample_rate(); none when not available.
  std::vector<std::int16_t> samples(std::string_view words);
  // The voice for the words from now on: the language's voice ("es"), or
  // the English one where the library's data lacks it.
  void set_language(SpeechLanguage language) { language_ = language; }

 private:
  SpeechLanguage language_ = SpeechLanguage::english;
  int sample_rate_ = 0;
  std::string missing_;
};

// Writes 16-bit mono PCM samples as a WAV file; 0 or an error code.
int write_wav_file(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int sample_rate);

}  // namespace platform
