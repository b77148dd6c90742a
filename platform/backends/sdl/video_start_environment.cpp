// The environment of SDL's video start.
#include "platform/backends/sdl/video_start_environment.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/backends/sdl/typed_compose.h"
#include "platform/services/file_store.h"

namespace platform {

namespace {

bool readable_file(const std::string& path) { return ::access(path.c_str(), R_OK) == 0; }

// Whether X's input method or xkbcommon would read a compose file the user
// chose: XCOMPOSEFILE, set at all, then ~/.XCompose (X) and the
// configuration directory's XCompose (xkbcommon).
bool user_has_compose_file() {
  if (std::getenv("XCOMPOSEFILE") != nullptr) return true;
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] != '\0' && readable_file(std::string(config) + "/XCompose")) return true;
  if (home == nullptr || home[0] == '\0') return false;
  return readable_file(std::string(home) + "/.XCompose") || readable_file(std::string(home) + "/.config/XCompose");
}

// Whether the D-Bus library finds a session bus without starting one: an
// address named, or the user's bus socket in XDG_RUNTIME_DIR.
bool session_bus_named() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || runtime[0] == '\0') return false;
  struct stat bus {};
  return ::stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode) &&
         bus.st_uid == ::getuid();
}

// The typed compose table made from the system's, in a file that lives in
// memory only; -1 when there is no system table or the file cannot be made
// or would not be found under /proc/self/fd.
int typed_compose_file() {
  const auto system_table = system_utf8_compose_table();
  if (!system_table) return -1;
  std::string system_text;
  if (read_file_at_path(*system_table, system_text) != 0) return -1;
  const std::string text = typed_compose_table(system_text);
  if (text.empty()) return -1;
  const int fd = ::memfd_create("typed-compose", MFD_CLOEXEC);
  if (fd < 0) return -1;
  std::string_view left = text;
  while (!left.empty()) {
    const ssize_t written = ::write(fd, left.data(), left.size());
    if (written <= 0) break;
    left.remove_prefix(static_cast<std::size_t>(written));
  }
  if (!left.empty() || !readable_file("/proc/self/fd/" + std::to_string(fd))) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

VideoStartEnvironment::VideoStartEnvironment() {
  if (!user_has_compose_file()) {
    compose_fd_ = typed_compose_file();
    if (compose_fd_ >= 0) ::setenv("XCOMPOSEFILE", ("/proc/self/fd/" + std::to_string(compose_fd_)).c_str(), 1);
  }
  if (!session_bus_named()) {
    // The D-Bus library's own name for "there is no session bus".
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    set_no_session_bus_ = true;
  }
}

VideoStartEnvironment::~VideoStartEnvironment() {
  if (compose_fd_ >= 0) {
    ::unsetenv("XCOMPOSEFILE");
    ::close(compose_fd_);
  }
  if (set_no_session_bus_) ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace platform
