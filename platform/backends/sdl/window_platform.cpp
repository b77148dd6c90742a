// The window backend on SDL: presents the 320 x 200 screen in a window with
// 4:3 proportions, turns keyboard events into the course's keys, runs trap
// handlers between program steps, keeps the wall clock and rings the bell.
// It waits on events and wakes only to present a changed screen or to see a
// stop request, so an idle course uses next to no processor time.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/backends/sdl/bell.h"
#include "platform/backends/sdl/keys.h"
#include "platform/backends/sdl/speech.h"
#include "platform/backends/sdl/viewport.h"
#include "platform/backends/sdl/window_platform.h"

namespace platform {

namespace {

// How long a wait sleeps at most before it looks at the stop flag again.
constexpr int stop_check_interval_ms = 250;
// While the bell sounds: how soon to look whether it has finished.
constexpr int bell_check_interval_ms = 50;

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
  // Sleeps until an event arrives or `timeout_ms` passes; leaves the event queued.
  void sleep_until_event(int timeout_ms);
  void throw_if_quit();
  void present_if_changed();
  void set_fullscreen(bool fullscreen);
  // In full screen, after a change of display or of its size: covers the
  // display again when the window no longer matches it.
  void refit_fullscreen();
  bool bell_sounding() { return bell_ && bell_->sounding(); }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::unique_ptr<SdlBell> bell_;
  bool integer_scale_;
  bool fullscreen_ = false;
  SDL_Rect windowed_{};  // where the window was before full screen
  bool quit_ = false;
  bool must_present_ = true;
  std::uint64_t presented_generation_ = 0;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

SdlWindowPlatform::SdlWindowPlatform(const WindowConfig& config)
    : CoursePlatform(config), integer_scale_(config.integer_scale) {
  // The course's own stop handlers are installed; SDL must not replace them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  const bool accelerated = wants_accelerated(config.renderer);
  if (!accelerated) {
    // Drawn by the processor into the window's own pixels: no graphics
    // driver stack is loaded. Defaults only: SDL's variables still choose.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());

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

  // The bell is a nicety: without a sound device the course stays silent.
  bell_ = std::make_unique<SdlBell>();
  if (bell_->available())
    trace("sound", {{"on", true}, {"driver", bell_->driver()}});
  else
    trace("sound", {{"on", false}});
  // Speech, like the bell, needs the sound device, and the synthesiser.
  if (!bell_->available()) {
    trace("voice", {{"on", false}, {"missing", std::string("sound device")}});
  } else if (!SpeechSynthesis::built_in()) {
    trace("voice", {{"on", false}, {"missing", std::string("speech library")}});
  } else {
    trace("voice", {{"on", true}});
    set_speech_engine(std::make_unique<SdlSpeech>([this](const std::string& missing) {
      trace("voice", {{"on", false}, {"missing", missing}});
    }));
  }

  if (config.fullscreen) set_fullscreen(true);
  present_if_changed();
}

SdlWindowPlatform::~SdlWindowPlatform() {
  set_speech_engine(nullptr);  // its device goes before SDL does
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
    sleep_until_event(bell_sounding() ? bell_check_interval_ms : stop_check_interval_ms);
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
    const int limit = bell_sounding() ? bell_check_interval_ms : stop_check_interval_ms;
    sleep_until_event(static_cast<int>(std::min<long long>(left_ms, limit)));
  }
}

double SdlWindowPlatform::seconds_since_midnight() { return local_seconds_since_midnight(); }

void SdlWindowPlatform::bell() {
  trace("bell");
  bell_->ring();
}

void SdlWindowPlatform::sleep_until_event(int timeout_ms) { SDL_WaitEventTimeout(nullptr, timeout_ms); }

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
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // The output size read afresh: after a resize or a change of full
  // screen it may differ from what the window was asked to be.
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const Viewport fit = fit_viewport(width, height, integer_scale_);
  const SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
  presented_generation_ = fb.generation();
  must_present_ = false;
}

}  // namespace

std::unique_ptr<CoursePlatform> make_window_platform(const WindowConfig& config) {
  return std::make_unique<SdlWindowPlatform>(config);
}

}  // namespace platform
