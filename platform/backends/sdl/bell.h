// The bell of the window backend: a short square-wave beep on the sound
// device. Finding no sound device is normal (a server, a container, a
// remote desktop): the bell is then silent and nothing is printed.
#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class SdlBell {
 public:
  // Starts the audio subsystem and looks for a device. Needs SDL_Init done.
  SdlBell();
  ~SdlBell();
  SdlBell(const SdlBell&) = delete;
  SdlBell& operator=(const SdlBell&) = delete;

  bool available() const { return available_; }
  // The audio driver in use ("" without sound).
  const std::string& driver() const { return driver_; }

  // Queues one beep; never blocks. Does nothing without a device.
  void ring();
  // True while a beep still plays. Once it has played the device is closed,
  // so that no audio thread runs while the course is idle.
  bool sounding();

 private:
  bool open_device();
  void close_device();

  bool available_ = false;
  std::string driver_;
  SDL_AudioDeviceID device_ = 0;
  std::vector<std::int16_t> beep_;
};

}  // namespace platform
