// The bell of the window backend: a short square-wave beep on the sound
// device. Finding no sound device is normal (a server, a container, a
// remote desktop): the bell is then silent and nothing is printed. The
// device is looked for at the first beep, so a course that never beeps
// never starts the audio subsystem, and it is open only while a beep plays.
#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class SdlBell {
 public:
  // Does nothing yet; the first ring() looks for the device.
  SdlBell() = default;
  ~SdlBell();
  SdlBell(const SdlBell&) = delete;
  SdlBell& operator=(const SdlBell&) = delete;

  // Whether a ring() has looked for a sound device yet.
  bool looked_for_device() const { return looked_; }
  // Whether the search found one (false before it).
  bool available() const { return available_; }
  // The audio driver in use ("" without sound).
  const std::string& driver() const { return driver_; }

  // Looks for the device now when no ring() has yet (speech plays on the
  // same device); whether there is one.
  bool has_device() {
    if (!looked_) look_for_device();
    return available_;
  }
  // Queues one beep; never blocks once the device has been found (the
  // first call starts the audio subsystem, which takes some 50 ms with a
  // sound server). Does nothing without a device. Needs SDL_Init done.
  void ring();
  // True while a beep still plays. Once it has played the device is closed,
  // so that no audio thread runs while the course is idle.
  bool sounding();

 private:
  void look_for_device();
  bool open_device();
  void close_device();

  bool looked_ = false;
  bool available_ = false;
  std::string driver_;
  SDL_AudioDeviceID device_ = 0;
  std::vector<std::int16_t> beep_;
};

}  // namespace platform
