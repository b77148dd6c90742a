// The beep, and a quiet search for a sound device.
#include "platform/backends/sdl/bell.h"

#include <SDL.h>

#include <fstream>

namespace platform {

namespace {

constexpr int sample_rate = 44100;
constexpr double beep_seconds = 0.15;
// Silence after the beep: the device is closed once everything queued has
// been handed to it, and whatever the device still buffers then is cut.
constexpr double tail_seconds = 0.1;
constexpr double frequency_hz = 800;
constexpr std::int16_t amplitude = 4000;
// Beeps rung in a row queue up, but never more than a second of them.
constexpr Uint32 queued_limit_bytes = sample_rate * sizeof(std::int16_t);

// The ALSA library reports a missing card on stderr by itself, so ALSA is
// tried only when the kernel lists a card (the sound servers fail quietly).
bool kernel_lists_a_sound_card() {
  std::ifstream cards("/proc/asound/cards");
  std::string first_line;
  if (!std::getline(cards, first_line)) return false;
  return first_line.find("no soundcards") == std::string::npos;
}

std::vector<std::int16_t> make_beep() {
  const auto count = static_cast<std::size_t>(beep_seconds * sample_rate);
  const auto tail = static_cast<std::size_t>(tail_seconds * sample_rate);
  const double half_period = sample_rate / frequency_hz / 2;
  std::vector<std::int16_t> samples(count + tail, 0);
  for (std::size_t i = 0; i < count; ++i)
    samples[i] = (static_cast<long>(static_cast<double>(i) / half_period) % 2 == 0)
                     ? amplitude
                     : static_cast<std::int16_t>(-amplitude);
  return samples;
}

}  // namespace

void SdlBell::look_for_device() {
  looked_ = true;
  // Only a default: SDL_AUDIODRIVER in the environment still chooses.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, kernel_lists_a_sound_card() ? "pulseaudio,pipewire,alsa" : "pulseaudio,pipewire");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  // A driver may start without a device behind it: the device that
  // opens is the one the first beep plays on.
  available_ = open_device();
  if (!available_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  if (const char* name = SDL_GetCurrentAudioDriver()) driver_ = name;
  beep_ = make_beep();
}

SdlBell::~SdlBell() {
  close_device();
  if (available_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlBell::open_device() {
  SDL_AudioSpec wanted{};
  wanted.freq = sample_rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  // No changes allowed: SDL converts, and the queued samples stay valid.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  return device_ != 0;
}

void SdlBell::close_device() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void SdlBell::ring() {
  if (!looked_) look_for_device();
  if (!available_) return;
  if (device_ == 0 && !open_device()) return;
  if (SDL_GetQueuedAudioSize(device_) > queued_limit_bytes) return;
  SDL_QueueAudio(device_, beep_.data(), static_cast<Uint32>(beep_.size() * sizeof(std::int16_t)));
  SDL_PauseAudioDevice(device_, 0);
}

bool SdlBell::sounding() {
  if (device_ == 0) return false;
  if (SDL_GetQueuedAudioSize(device_) > 0) return true;
  close_device();
  return false;
}

}  // namespace platform
