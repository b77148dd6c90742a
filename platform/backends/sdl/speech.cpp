/*
 * Each call to speak() opens a device of its own for the new samples; after they drain it stays
 * open until is_speaking(), stop() or the next speak() closes it.
 */
#include "platform/backends/sdl/speech.h"

#include <SDL.h>

namespace platform {

void SdlSpeech::speak(std::string_view words) {
  // Comes first, so new words cut off those still playing and empty words just silence them.
  close_device();
  if (words.empty() || !ready()) return;
  const std::vector<std::int16_t> samples = synthesis_->samples(words);
  if (samples.empty()) return;
  SDL_AudioSpec wanted{};
  wanted.freq = synthesis_->sample_rate();
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) return;
  // SDL copies the samples, so the local vector may go; the device opens paused.
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
  SDL_PauseAudioDevice(device_, 0);
}

bool SdlSpeech::ready() {
  if (!looked_) {
    // Set before the search, so a failed one is not repeated.
    looked_ = true;
    std::string missing = "sound device";
    if (sound_device_()) {
      synthesis_ = std::make_unique<SpeechSynthesis>();
      synthesis_->set_language(language_);
      missing = synthesis_->missing();
    }
    report_voice_(missing);
  }
  return synthesis_ && synthesis_->available();
}

void SdlSpeech::set_language(SpeechLanguage language) {
  // Remembered for ready() when no synthesiser exists yet.
  language_ = language;
  if (synthesis_) synthesis_->set_language(language);
}

bool SdlSpeech::is_speaking() {
  if (device_ == 0) return false;
  if (SDL_GetQueuedAudioSize(device_) > 0) return true;
  close_device();
  return false;
}

void SdlSpeech::close_device() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

}  // namespace platform
