// The speech service of the platform: says one utterance at a time. The
// words are plain text, one string per utterance, so any synthesiser (the
// native library, the browser's, a classroom page) can say them as given.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/services/speech_language.h"

namespace platform {

class Speech {
 public:
  virtual ~Speech() = default;
  // Starts saying `words` and returns at once; an utterance still being
  // said is cut off first. Empty words only stop what is being said.
  virtual void speak(std::string_view words) = 0;
  // Stops at once whatever is being said; nothing when silent.
  virtual void stop() = 0;
  // True from speak until the words have been said or stop was called.
  virtual bool is_speaking() = 0;
  // The words from now on are in `language`: a synthesiser with voices
  // takes that language's voice (English until told otherwise).
  virtual void set_language(SpeechLanguage language) { (void)language; }
};

// Says nothing and is never speaking: no synthesiser, no sound device.
class SilentSpeech : public Speech {
 public:
  void speak(std::string_view) override {}
  void stop() override {}
  bool is_speaking() override { return false; }
};

// Says nothing but counts as speaking for as long as the words would take
// at an ordinary reading pace on the given clock (the headless backend's
// virtual clock), so that pressing the read-aloud key again stops it.
class TimedSilentSpeech : public Speech {
 public:
  explicit TimedSilentSpeech(std::function<double()> now_seconds) : now_seconds_(std::move(now_seconds)) {}
  void speak(std::string_view words) override;
  void stop() override { ends_at_seconds_ = -1; }
  bool is_speaking() override { return now_seconds_() < ends_at_seconds_; }

  // How long `words` take to say: 150 words a minute.
  static double speaking_seconds(std::string_view words);

 private:
  std::function<double()> now_seconds_;
  double ends_at_seconds_ = -1;
};

}  // namespace platform
