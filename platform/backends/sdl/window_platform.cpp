// The window backend on SDL: presents the 320 x 200 screen in a window with
// 4:3 proportions, turns keyboard events into the course's keys, runs trap
// handlers between program steps, keeps the wall clock and rings the bell.
// A wait sleeps until a window event, the end of its pause or a stop
// request arrives, and wakes for nothing else (a sounding bell is looked
// at until it has played), so an idle course uses no processor time.
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/backends/sdl/bell.h"
#include "platform/backends/sdl/keys.h"
#include "platform/backends/sdl/speech.h"
#include "platform/backends/sdl/video_start_environment.h"
#include "platform/backends/sdl/viewport.h"
#include "platform/backends/sdl/window_platform.h"
#include "platform/services/stop_signals.h"

namespace platform {

namespace {

// While the bell sounds: how soon to look whether it has finished.
constexpr int bell_check_interval_ms = 50;
// A wait with nothing to time: until an event arrives.
constexpr int no_timeout = -1;

bool environment_has(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// Turns a stop request (a signal) into an SDL event, so that waits can
// sleep on the event queue alone. The thread sleeps in poll() on the stop
// descriptor and on a pipe of its own that the destructor writes.
class StopRequestWaker {
 public:
  StopRequestWaker() {
    const int stop_fd = stop_request_descriptor();
    event_type_ = SDL_RegisterEvents(1);
    if (stop_fd < 0 || event_type_ == static_cast<Uint32>(-1) || ::pipe2(done_, O_CLOEXEC) != 0) return;
    thread_ = std::thread([this, stop_fd] {
      std::array<pollfd, 2> fds{pollfd{stop_fd, POLLIN, 0}, pollfd{done_[0], POLLIN, 0}};
      int ready = 0;
      do {
        ready = ::poll(fds.data(), fds.size(), -1);
      } while (ready < 0 && errno == EINTR);
      if (ready < 0 || (fds[0].revents & POLLIN) == 0) return;
      SDL_Event event{};
      event.type = event_type_;
      SDL_PushEvent(&event);
    });
  }
  ~StopRequestWaker() {
    if (!thread_.joinable()) return;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(done_[1], &byte, 1);
    thread_.join();
    ::close(done_[0]);
    ::close(done_[1]);
  }
  StopRequestWaker(const StopRequestWaker&) = delete;
  StopRequestWaker& operator=(const StopRequestWaker&) = delete;

 private:
  Uint32 event_type_ = 0;
  int done_[2] = {-1, -1};
  std::thread thread_;
};

bool wants_accelerated(RendererChoice choice) {
  if (choice != RendererChoice::from_environment) return choice == RendererChoice::accelerated;
  const char* asked = std::getenv("ALGEBRA_RENDERER");
  return asked != nullptr && std::string_view(asked) == "accelerated";
}

class SdlWindowPlatform : public CoursePlatform {
 public:
  explicit SdlWindowPlatform(const WindowConfig& config);
  ~SdlWindowPlatform() override;

  Key poll_key() override;
  Key wait_key() override;
  double seconds_since_midnight() override;
  void wait_seconds(double seconds) override;
  void bell() override;

 protected:
  double trace_seconds() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  }

 private:
  // Handles pending events; true when a trap handler ran. With
  // `one_program_step` (key reads) it handles none while a key is waiting
  // and stops after the first key or trapped key, leaving later events
  // queued: a key typed after a trapped one reaches the program only once
  // it has seen what the handler set (a pause handles them all).
  bool handle_pending_events(bool one_program_step);
  // Handles one event; true when a trap handler ran.
  bool handle_event(const SDL_Event& event);
  // Sleeps until an event arrives or `timeout_ms` passes (no_timeout: until
  // an event); leaves the event queued.
  void sleep_until_event(int timeout_ms);
  void throw_if_quit();
  void present_if_changed();
  void set_fullscreen(bool fullscreen);
  // In full screen, after a change of display or of its size: covers the
  // display again when the window no longer matches it.
  void refit_fullscreen();
  bool bell_sounding() { return bell_ && bell_->sounding(); }
  // The bell or speech is playing: the waits wake now and then to close the
  // sound device once it has finished.
  bool sound_playing() {
    const bool speaking = speech().is_speaking();
    return bell_sounding() || speaking;
  }
  // The first search for the sound device traces "sound".
  void trace_sound();
  // Looks for the sound device (for speech) if nothing has yet; whether there is one.
  bool look_for_sound_device();
  // "voice": on (missing "") or silent for want of `missing`.
  void trace_voice(const std::string& missing);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::unique_ptr<SdlBell> bell_;
  std::unique_ptr<StopRequestWaker> stop_waker_;
  bool integer_scale_;
  bool fullscreen_ = false;
  SDL_Rect windowed_{};  // where the window was before full screen
  bool quit_ = false;
  bool must_present_ = true;
  bool presented_once_ = false;
  std::uint64_t presented_generation_ = 0;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

SdlWindowPlatform::SdlWindowPlatform(const WindowConfig& config)
    : CoursePlatform(config), integer_scale_(config.integer_scale) {
  // The course's own stop handlers are installed; SDL must not replace them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Without a display server SDL would fall back to an off-screen window
  // that nobody sees. A driver named in SDL_VIDEODRIVER is still used.
  // Only the drivers of the servers named are tried (each of the others
  // may say on stderr why it has none).
  const bool drivers_chosen_here = !environment_has("SDL_VIDEODRIVER");
  if (drivers_chosen_here) {
    std::string drivers;
    if (environment_has("DISPLAY")) drivers = "x11";
    if (environment_has("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty()) throw NoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  const bool accelerated = wants_accelerated(config.renderer);
  if (!accelerated) {
    // Drawn by the processor into the window's own pixels: no graphics
    // driver stack is loaded. Defaults only: SDL's variables still choose.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }
  bool video_started = false;
  {
    const VideoStartEnvironment video_start_environment;
    video_started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  }
  if (!video_started) {
    const std::string why = SDL_GetError();
    SDL_Quit();
    if (!drivers_chosen_here) throw std::runtime_error("cannot open the window: " + why);
    // A display named, and no server of it answers.
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
      if (environment_has(variable))
        named += (named.empty() ? "" : " or ") + std::string(variable) + "=" + std::getenv(variable);
    throw NoDisplay("no display server answers " + named + ": " + why);
  }

  // A window taller than the display would show only its middle.
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
  const int scale = fit_window_scale(std::clamp(config.scale, 1, 16), usable.w, usable.h);
  window_ = SDL_CreateWindow("Algebra", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen_width * scale,
                             screen_width * scale * 3 / 4, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ != nullptr) {
    SDL_SetWindowMinimumSize(window_, screen_width, screen_width * 3 / 4);
    renderer_ = SDL_CreateRenderer(window_, -1, accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ != nullptr)
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, screen_width,
                                 screen_height);
  if (texture_ == nullptr) {
    const std::string why = SDL_GetError();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
    throw std::runtime_error("cannot open the window: " + why);
  }
  SDL_StartTextInput();
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  trace("renderer", {{"name", std::string(info.name != nullptr ? info.name : "")},
                     {"accelerated", (info.flags & SDL_RENDERER_ACCELERATED) != 0}});

  // The sound device is looked for at the first beep, not here: opening it
  // costs a start-up as long as the rest of the window's.
  bell_ = std::make_unique<SdlBell>();
  stop_waker_ = std::make_unique<StopRequestWaker>();
  // Speech needs the synthesiser and, like the bell, the sound device, which
  // is looked for at the first words.
  if (SpeechSynthesis::built_in()) {
    set_speech_engine(std::make_unique<SdlSpeech>([this] { return look_for_sound_device(); },
                                                  [this](const std::string& missing) { trace_voice(missing); }));
  } else {
    trace_voice("speech library");
  }

  if (config.fullscreen) set_fullscreen(true);
  present_if_changed();
}

SdlWindowPlatform::~SdlWindowPlatform() {
  set_speech_engine(nullptr);  // its device goes before SDL does
  stop_waker_.reset();
  bell_.reset();
  SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlWindowPlatform::throw_if_quit() {
  throw_if_stop_requested();
  if (quit_) throw QuitRequested();
}

Key SdlWindowPlatform::poll_key() {
  throw_if_quit();
  const bool trap_ran = handle_pending_events(true);
  throw_if_quit();
  present_if_changed();
  if (trap_ran) return {};
  if (has_queued_key()) return take_queued_key();
  return {};
}

Key SdlWindowPlatform::wait_key() {
  begin_key_wait();
  for (;;) {
    throw_if_quit();
    const bool trap_ran = handle_pending_events(true);
    throw_if_quit();
    if (trap_ran) return {};
    if (has_queued_key()) return take_queued_key();
    present_if_changed();
    sleep_until_event(sound_playing() ? bell_check_interval_ms : no_timeout);
  }
}

void SdlWindowPlatform::wait_seconds(double seconds) {
  const auto deadline = pause_deadline(seconds);
  for (;;) {
    throw_if_quit();
    handle_pending_events(false);
    throw_if_quit();
    present_if_changed();
    const long long left_ms = milliseconds_until(deadline);
    if (left_ms <= 0) return;
    const long long limit = sound_playing() ? bell_check_interval_ms : std::numeric_limits<int>::max();
    sleep_until_event(static_cast<int>(std::min(left_ms, limit)));
  }
}

double SdlWindowPlatform::seconds_since_midnight() { return local_seconds_since_midnight(); }

void SdlWindowPlatform::bell() {
  trace("bell");
  const bool first = !bell_->looked_for_device();
  bell_->ring();
  if (first) trace_sound();
}

void SdlWindowPlatform::trace_sound() {
  // The bell is a nicety: without a sound device the course stays silent.
  if (bell_->available())
    trace("sound", {{"on", true}, {"driver", bell_->driver()}});
  else
    trace("sound", {{"on", false}});
}

bool SdlWindowPlatform::look_for_sound_device() {
  const bool first = !bell_->looked_for_device();
  const bool found = bell_->has_device();
  if (first) trace_sound();
  return found;
}

void SdlWindowPlatform::trace_voice(const std::string& missing) {
  if (missing.empty()) {
    trace("voice", {{"on", true}});
  } else {
    trace("voice", {{"on", false}, {"missing", missing}});
  }
}

void SdlWindowPlatform::sleep_until_event(int timeout_ms) {
  if (timeout_ms == no_timeout)
    SDL_WaitEvent(nullptr);
  else
    SDL_WaitEventTimeout(nullptr, timeout_ms);
}

bool SdlWindowPlatform::handle_pending_events(bool one_program_step) {
  bool trap_ran = false;
  SDL_Event event;
  while (!(one_program_step && has_queued_key()) && SDL_PollEvent(&event) != 0) {
    trap_ran = handle_event(event) || trap_ran;
    if (one_program_step && trap_ran) break;
  }
  return trap_ran;
}

bool SdlWindowPlatform::handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      return false;
    case SDL_WINDOWEVENT:
      // Any change of the window's size or display: the next present
      // fits the screen to the output size it then has.
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          must_present_ = true;
          break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          refit_fullscreen();
          must_present_ = true;
          break;
        default:
          break;
      }
      return false;
    case SDL_DISPLAYEVENT:
      refit_fullscreen();
      must_present_ = true;
      return false;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      must_present_ = true;
      return false;
    case SDL_TEXTINPUT: {
      bool trap_ran = false;
      for (const Key& key : translate_text_input(event.text.text)) trap_ran = deliver_typed_key(key) || trap_ran;
      return trap_ran;
    }
    case SDL_KEYDOWN: {
      const KeyPress press = translate_key_down(event.key.keysym, event.key.repeat != 0);
      if (press.kind == KeyPress::Kind::toggle_fullscreen) set_fullscreen(!fullscreen_);
      return press.kind == KeyPress::Kind::key && deliver_typed_key(press.key);
    }
    default:
      return false;
  }
}

void SdlWindowPlatform::set_fullscreen(bool fullscreen) {
  if (fullscreen == fullscreen_) return;
  if (fullscreen) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    // A window manager answers the full-screen request below; a bare X
    // server does not, and would leave the window where it was. A
    // borderless window over the whole display is full screen in both.
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display, &bounds) == 0) {
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  fullscreen_ = fullscreen;
  must_present_ = true;
}

void SdlWindowPlatform::refit_fullscreen() {
  if (!fullscreen_) return;
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &bounds) != 0) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (width == bounds.w && height == bounds.h) return;
  // SDL ignores new sizes while in full screen: leave it and enter again.
  const SDL_Rect windowed = windowed_;
  set_fullscreen(false);
  set_fullscreen(true);
  windowed_ = windowed;
}

void SdlWindowPlatform::present_if_changed() {
  const Framebuffer& fb = display().pixels();
  if (!must_present_ && fb.generation() == presented_generation_) return;
  std::array<Uint32, 4> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i)
    colours[i] = 0xFF000000u | (Uint32{palette[i].r} << 16) | (Uint32{palette[i].g} << 8) | Uint32{palette[i].b};
  static thread_local std::vector<Uint32> argb(static_cast<std::size_t>(screen_width * screen_height));
  const auto& pixels = fb.pixels();
  for (std::size_t i = 0; i < pixels.size(); ++i) argb[i] = colours[pixels[i] & 3];
  SDL_UpdateTexture(texture_, nullptr, argb.data(), screen_width * static_cast<int>(sizeof(Uint32)));
  // The output size read afresh: after a resize or a change of full
  // screen it may differ from what the window was asked to be.
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const Viewport fit = fit_viewport(width, height, integer_scale_);
  std::vector<SDL_Rect> bars;
  for (const Viewport& bar : uncovered_bars(width, height, fit)) bars.push_back({bar.x, bar.y, bar.width, bar.height});
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (!bars.empty()) SDL_RenderFillRects(renderer_, bars.data(), static_cast<int>(bars.size()));
  const SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
  presented_generation_ = fb.generation();
  must_present_ = false;
  if (!presented_once_) trace("first-frame");
  presented_once_ = true;
}

}  // namespace

std::unique_ptr<CoursePlatform> make_window_platform(const WindowConfig& config) {
  return std::make_unique<SdlWindowPlatform>(config);
}

}  // namespace platform
