// The window backend's speech: the native synthesiser's samples played on
// the bell's sound device. The device is looked for and the synthesiser
// loaded at the first words (a course that never speaks keeps its start-up
// time and memory), and the device is open only while words are said, as
// for the bell.
#pragma once

#include <SDL_audio.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/services/speech.h"
#include "platform/services/speech_synthesis.h"

namespace platform {

class SdlSpeech : public Speech {
 public:
  // `sound_device` looks for the sound device (starting SDL's audio) and
  // tells whether there is one; `report_voice` is told once, at the first
  // words, what is missing for speech ("" when nothing is).
  SdlSpeech(std::function<bool()> sound_device, std::function<void(const std::string&)> report_voice)
      : sound_device_(std::move(sound_device)), report_voice_(std::move(report_voice)) {}
  ~SdlSpeech() override { close_device(); }
  SdlSpeech(const SdlSpeech&) = delete;
  SdlSpeech& operator=(const SdlSpeech&) = delete;

  // Synthesises the words (a sentence takes a small fraction of its own
  // length) and queues them on the device; returns while they play.
  void speak(std::string_view words) override;
  void stop() override { close_device(); }
  bool is_speaking() override;
  // The synthesiser's voice (loaded at the first words: kept until then).
  void set_language(SpeechLanguage language) override;

 private:
  void close_device();

  // Looks for the device and loads the synthesiser once; whether both are there.
  bool ready();

  std::function<bool()> sound_device_;
  std::function<void(const std::string&)> report_voice_;
  bool looked_ = false;
  std::unique_ptr<SpeechSynthesis> synthesis_;  // null without a sound device
  SpeechLanguage language_ = SpeechLanguage::english;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace platform
