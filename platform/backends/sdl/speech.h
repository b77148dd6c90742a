// The window backend's speech: the native synthesiser's samples played on
// the sound device the bell found. The synthesiser is loaded at the first
// words (a course that never speaks keeps its memory), and the device is
// open only while words are being said, as for the bell.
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
  // Needs SDL's audio started with a device behind it (SdlBell::available).
  // `report_missing` is told once why the synthesiser could not be loaded.
  explicit SdlSpeech(std::function<void(const std::string&)> report_missing)
      : report_missing_(std::move(report_missing)) {}
  ~SdlSpeech() override { close_device(); }
  SdlSpeech(const SdlSpeech&) = delete;
  SdlSpeech& operator=(const SdlSpeech&) = delete;

  // Synthesises the words (a sentence takes a small fraction of its own
  // length) and queues them on the device; returns while they play.
  void speak(std::string_view words) override;
  void stop() override { close_device(); }
  bool is_speaking() override;

 private:
  void close_device();

  std::function<void(const std::string&)> report_missing_;
  std::unique_ptr<SpeechSynthesis> synthesis_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace platform
