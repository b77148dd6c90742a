// Typing into a real window: the test starts its own X server (Xvfb), maps
// dead keys and a Compose key onto spare key codes, opens the course's
// window on it and sends it key presses, so that every key goes through
// SDL and the X input method as a student's would. Dead keys and Compose
// sequences that give printable ASCII type their character with the
// window's own compose table and with a compose file of the user's, and a
// sequence for a character the course does not know types nothing; the
// environment the window set for its start is gone afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/backends/sdl/tests/environment_variable.h"
#include "platform/backends/sdl/window_platform.h"

// Last: the X headers define macros (None, Bool, KeyPress) that others' names would meet.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

extern char** environ;

namespace platform {
namespace {

// An X server of the test's own, on a display number it chose itself;
// DISPLAY names it while the object lives.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    if (std::string(XVFB_EXECUTABLE).empty() || std::string(XVFB_EXECUTABLE).ends_with("NOTFOUND")) return;
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return;
    const std::string fd = std::to_string(ready[1]);
    std::vector<std::string> words{XVFB_EXECUTABLE, "-displayfd", fd, "-nolisten", "tcp", "-screen", "0", "1280x1024x24"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The server writes its display number on this descriptor once it accepts clients.
    posix_spawn_file_actions_adddup2(&actions, ready[1], ready[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const bool spawned = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(ready[1]);
    std::string number;
    char ch = 0;
    while (spawned && ::read(ready[0], &ch, 1) == 1 && ch != '\n') number += ch;
    ::close(ready[0]);
    if (!spawned) pid_ = 0;
    if (number.empty()) return;
    name_ = ":" + number;
    const char* before = std::getenv("DISPLAY");
    if (before != nullptr) display_before_ = before;
    ::setenv("DISPLAY", name_.c_str(), 1);
  }
  ~VirtualDisplay() {
    if (display_before_)
      ::setenv("DISPLAY", display_before_->c_str(), 1);
    else
      ::unsetenv("DISPLAY");
    if (pid_ == 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", or empty when the server did not start.
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = 0;
  std::string name_;
  std::optional<std::string> display_before_;
};

// The test's own connection to the display: it sets up the keyboard and
// types into the course's window.
class Typist {
 public:
  explicit Typist(const std::string& display_name) : display_(XOpenDisplay(display_name.c_str())) {}
  ~Typist() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  Typist(const Typist&) = delete;
  Typist& operator=(const Typist&) = delete;

  bool connected() const { return display_ != nullptr; }

  // Puts `keysyms` on key codes that have none, before the window reads the keyboard.
  bool map_spare_keys(const std::vector<KeySym>& keysyms) {
    int min_code = 0, max_code = 0;
    XDisplayKeycodes(display_, &min_code, &max_code);
    int per_code = 0;
    KeySym* map = XGetKeyboardMapping(display_, static_cast<KeyCode>(min_code), max_code - min_code + 1, &per_code);
    std::size_t next = 0;
    for (int code = min_code; code <= max_code && next < keysyms.size(); ++code) {
      bool spare = true;
      for (int i = 0; i < per_code; ++i) spare = spare && map[(code - min_code) * per_code + i] == NoSymbol;
      if (!spare) continue;
      KeySym sym = keysyms[next++];
      XChangeKeyboardMapping(display_, code, 1, &sym, 1);
    }
    XFree(map);
    XSync(display_, False);
    return next == keysyms.size();
  }

  // The course's window, found by its title, given the keyboard focus.
  bool focus_course_window() {
    unsigned int count = 0;
    Window root_back = 0, parent = 0;
    Window* children = nullptr;
    XQueryTree(display_, DefaultRootWindow(display_), &root_back, &parent, &children, &count);
    for (unsigned int i = 0; i < count && window_ == 0; ++i) {
      char* title = nullptr;
      if (XFetchName(display_, children[i], &title) != 0 && title != nullptr) {
        if (std::string(title) == "Algebra") window_ = children[i];
        XFree(title);
      }
    }
    if (children != nullptr) XFree(children);
    if (window_ == 0) return false;
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    XSync(display_, False);
    return true;
  }

  // Presses and releases each key in turn.
  void type(const std::vector<KeySym>& keysyms) {
    for (const KeySym sym : keysyms) {
      for (const int type : {KeyPress, KeyRelease}) {
        XEvent event{};
        event.xkey.type = type;
        event.xkey.display = display_;
        event.xkey.window = window_;
        event.xkey.root = DefaultRootWindow(display_);
        event.xkey.time = ++time_;
        event.xkey.same_screen = True;
        const KeyCode code = XKeysymToKeycode(display_, sym);
        event.xkey.keycode = code;
        // A symbol on the key's second level (plus, parenleft) needs Shift.
        event.xkey.state = XkbKeycodeToKeysym(display_, code, 0, 0) == sym ? 0 : ShiftMask;
        XSendEvent(display_, window_, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
      }
    }
    XSync(display_, False);
  }

 private:
  ::Display* display_;
  Window window_ = 0;
  Time time_ = 1000;
};

// The keys the window delivers within a few seconds, up to `count` of them.
std::vector<Key> keys_typed(CoursePlatform& window, std::size_t count) {
  std::vector<Key> keys;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (keys.size() < count && std::chrono::steady_clock::now() < deadline) {
    const Key key = window.poll_key();
    if (key.empty())
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    else
      keys.push_back(key);
  }
  return keys;
}

class WindowTyping : public ::testing::Test {
 protected:
  void SetUp() override {
    if (display_.name().empty()) GTEST_SKIP() << "no X server could be started";
    ASSERT_TRUE(typist_.connected());
    ASSERT_TRUE(typist_.map_spare_keys({XK_dead_circumflex, XK_dead_diaeresis, XK_dead_grave, XK_Multi_key}));
  }

  std::unique_ptr<CoursePlatform> open_window() {
    WindowConfig config;
    config.data_dir = data_dir_;
    config.scale = 1;
    config.renderer = RendererChoice::software;
    return make_window_platform(config);
  }

  const std::filesystem::path data_dir_ = std::filesystem::temp_directory_path();
  // A home of the test's own: no ~/.XCompose of whoever runs the tests.
  const std::filesystem::path home_ =
      std::filesystem::temp_directory_path() / ("window_typing_home_" + std::to_string(::getpid()));
  EnvironmentVariable home_variable_{"HOME", home_.c_str()};
  EnvironmentVariable config_variable_{"XDG_CONFIG_HOME", nullptr};
  EnvironmentVariable bus_variable_{"DBUS_SESSION_BUS_ADDRESS", nullptr};
  EnvironmentVariable audio_variable_{"SDL_AUDIODRIVER", "dummy"};
  VirtualDisplay display_;
  Typist typist_{display_.name()};
};

TEST_F(WindowTyping, DeadKeysAndComposeTypeTheirCharacterWithTheWindowsTable) {
  const EnvironmentVariable no_compose_file("XCOMPOSEFILE", nullptr);
  const auto window = open_window();
  // What the window set for its video start is gone once it has started.
  EXPECT_EQ(std::getenv("XCOMPOSEFILE"), nullptr);
  EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
  ASSERT_TRUE(typist_.focus_course_window());
  // The Compose key's e and apostrophe make an e acute, which the course
  // does not know: nothing is typed for them.
  typist_.type({XK_dead_circumflex, XK_space, XK_dead_diaeresis, XK_space, XK_dead_grave, XK_dead_grave,
                XK_Multi_key, XK_plus, XK_plus, XK_Multi_key, XK_parenleft, XK_parenleft, XK_Multi_key, XK_e,
                XK_apostrophe, XK_x});
  EXPECT_EQ(keys_typed(*window, 6), (std::vector<Key>{"^", "\"", "`", "#", "[", "x"}));
}

TEST_F(WindowTyping, AComposeFileOfTheUsersOwnIsKept) {
  const std::filesystem::path own = home_.string() + ".compose";
  std::ofstream(own) << "<dead_circumflex> <space> : \"q\"\n";
  const EnvironmentVariable compose_file("XCOMPOSEFILE", own.c_str());
  const auto window = open_window();
  EXPECT_EQ(std::getenv("XCOMPOSEFILE"), own.string());
  ASSERT_TRUE(typist_.focus_course_window());
  typist_.type({XK_dead_circumflex, XK_space, XK_z});
  EXPECT_EQ(keys_typed(*window, 2), (std::vector<Key>{"q", "z"}));
  std::filesystem::remove(own);
}

}  // namespace
}  // namespace platform
