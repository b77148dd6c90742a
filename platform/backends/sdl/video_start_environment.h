// What the window sets in its own environment while SDL's video starts,
// and takes away again afterwards, so that nothing started later (a
// printer command) inherits it:
// - without a compose file of the user's own (XCOMPOSEFILE, ~/.XCompose,
//   ~/.config/XCompose), the typed compose table (typed_compose.h) instead
//   of the locale's, whose reading took about as long as the rest of the
//   window's start;
// - without a session bus to reach (DBUS_SESSION_BUS_ADDRESS, or the one
//   in XDG_RUNTIME_DIR), no bus at all: the D-Bus library would otherwise
//   try to start one for the display (forking dbus-launch, which, when it
//   is installed, leaves a bus behind that no input method or screen saver
//   is on).
// A user's own settings are always left as they are.
#pragma once

#include <string>

namespace platform {

class VideoStartEnvironment {
 public:
  // Sets what is missing. Call while the process has no other thread (the
  // environment is not safe to change under one).
  VideoStartEnvironment();
  // Unsets what the constructor set.
  ~VideoStartEnvironment();
  VideoStartEnvironment(const VideoStartEnvironment&) = delete;
  VideoStartEnvironment& operator=(const VideoStartEnvironment&) = delete;

  bool set_compose_file() const { return compose_fd_ >= 0; }
  bool set_no_session_bus() const { return set_no_session_bus_; }

 private:
  int compose_fd_ = -1;  // the table, in memory only; named by /proc/self/fd
  bool set_no_session_bus_ = false;
};

}  // namespace platform
