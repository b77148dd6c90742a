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
#include <ctime>
#include <stdexcept>
#include <vector>

#include "platform/backends/window_platform.h"

namespace platform {

namespace {

// How long a wait sleeps at most before it looks at the stop flag again.
constexpr int stop_check_interval_ms = 250;
// While the bell sounds: how soon to look whether it has finished.
constexpr int bell_check_interval_ms = 50;

constexpr int bell_sample_rate = 44100;
constexpr double bell_seconds = 0.15;
constexpr double bell_frequency_hz = 800;
constexpr std::int16_t bell_amplitude = 4000;

struct ScanKey {
  SDL_Keycode sdl_key;
  unsigned char scan_code;
};
constexpr std::array<ScanKey, 20> extended_keys{{
    {SDLK_F1, 59}, {SDLK_F2, 60}, {SDLK_F3, 61}, {SDLK_F4, 62}, {SDLK_F5, 63},
    {SDLK_F6, 64}, {SDLK_F7, 65}, {SDLK_F8, 66}, {SDLK_F9, 67}, {SDLK_F10, 68},
    {SDLK_HOME, scan::home}, {SDLK_UP, scan::up}, {SDLK_PAGEUP, scan::page_up},
    {SDLK_LEFT, scan::left}, {SDLK_RIGHT, scan::right}, {SDLK_END, scan::end},
    {SDLK_DOWN, scan::down}, {SDLK_PAGEDOWN, scan::page_down}, {SDLK_INSERT, scan::insert},
    {SDLK_DELETE, scan::del},
}};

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
  SDL_Rect screen_rectangle() const;
  void toggle_fullscreen();
  // Pauses the sound device once the bell has finished, so nothing runs
  // while the course is idle. Returns true while the bell still sounds.
  bool bell_sounding();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_AudioDeviceID audio_ = 0;
  bool audio_running_ = false;
  bool integer_scale_;
  bool quit_ = false;
  bool must_present_ = true;
  std::uint64_t presented_generation_ = 0;
  std::vector<std::int16_t> bell_samples_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

SdlWindowPlatform::SdlWindowPlatform(const WindowConfig& config)
    : CoursePlatform(config), integer_scale_(config.integer_scale) {
  // The course's own stop handlers are installed; SDL must not replace them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());

  const int scale = std::clamp(config.scale, 1, 16);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Algebra", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen_width * scale,
                             screen_width * scale * 3 / 4, flags);
  if (window_ != nullptr) {
    SDL_SetWindowMinimumSize(window_, screen_width, screen_width * 3 / 4);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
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

  // The bell is a nicety: without a sound device the course stays silent.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec wanted{};
    wanted.freq = bell_sample_rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    SDL_AudioSpec obtained{};
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (audio_ != 0) {
      const auto count = static_cast<std::size_t>(bell_seconds * bell_sample_rate);
      const double half_period = bell_sample_rate / bell_frequency_hz / 2;
      bell_samples_.resize(count);
      for (std::size_t i = 0; i < count; ++i)
        bell_samples_[i] = (static_cast<long>(static_cast<double>(i) / half_period) % 2 == 0)
                               ? bell_amplitude
                               : static_cast<std::int16_t>(-bell_amplitude);
    }
  }
  present_if_changed();
}

SdlWindowPlatform::~SdlWindowPlatform() {
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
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
  trace("wait-key");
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
  using clock = std::chrono::steady_clock;
  // Measured on the steady clock, so a pause across midnight (or a change
  // of the system time) ends after the right time.
  const auto deadline = clock::now() + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(
                                           std::isfinite(seconds) && seconds > 0 ? seconds : 0.0));
  for (;;) {
    throw_if_quit();
    handle_pending_events(false);
    throw_if_quit();
    present_if_changed();
    const auto left_ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
    if (left_ms <= 0) return;
    const int limit = bell_sounding() ? bell_check_interval_ms : stop_check_interval_ms;
    sleep_until_event(static_cast<int>(std::min<long long>(left_ms, limit)));
  }
}

double SdlWindowPlatform::seconds_since_midnight() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t whole = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&whole, &local);
  const double fraction =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(whole)).count();
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
  return std::fmod(std::max(seconds, 0.0), 86400.0);
}

void SdlWindowPlatform::bell() {
  trace("bell");
  if (audio_ == 0) return;
  // Bells rung in a row queue up, but never more than a second of them.
  const Uint32 queued_limit = static_cast<Uint32>(bell_sample_rate * sizeof(std::int16_t));
  if (SDL_GetQueuedAudioSize(audio_) > queued_limit) return;
  SDL_QueueAudio(audio_, bell_samples_.data(), static_cast<Uint32>(bell_samples_.size() * sizeof(std::int16_t)));
  if (!audio_running_) {
    SDL_PauseAudioDevice(audio_, 0);
    audio_running_ = true;
  }
}

bool SdlWindowPlatform::bell_sounding() {
  if (!audio_running_) return false;
  if (SDL_GetQueuedAudioSize(audio_) > 0) return true;
  SDL_PauseAudioDevice(audio_, 1);
  audio_running_ = false;
  return false;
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
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_RESTORED)
        must_present_ = true;
      return false;
    case SDL_TEXTINPUT: {
      // Printable characters come as text, so the keyboard layout and
      // Shift are already applied. The course knows only ASCII.
      bool trap_ran = false;
      for (const char* ch = event.text.text; *ch != '\0'; ++ch) {
        const auto byte = static_cast<unsigned char>(*ch);
        if (byte >= 32 && byte < 127) trap_ran = deliver_typed_key(Key(1, *ch)) || trap_ran;
      }
      return trap_ran;
    }
    case SDL_KEYDOWN: {
      const SDL_Keycode sym = event.key.keysym.sym;
      const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
      if (sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && alt)) {
        if (event.key.repeat == 0) toggle_fullscreen();
        return false;
      }
      if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) return deliver_typed_key(Key(1, enter_char));
      if (sym == SDLK_BACKSPACE) return deliver_typed_key(Key(1, backspace_char));
      if (sym == SDLK_ESCAPE) return deliver_typed_key(Key(1, escape_char));
      if (sym == SDLK_TAB) return deliver_typed_key(Key(1, '\t'));
      for (const ScanKey& key : extended_keys)
        if (key.sdl_key == sym) return deliver_typed_key(extended_key(key.scan_code));
      return false;
    }
    default:
      return false;
  }
}

void SdlWindowPlatform::toggle_fullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  must_present_ = true;
}

SDL_Rect SdlWindowPlatform::screen_rectangle() const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  SDL_Rect rect{};
  if (integer_scale_) {
    // Whole screen pixels per course pixel: n wide and the nearest whole
    // number to 1.2 n high, the largest n that fits.
    int n = 1;
    while (screen_width * (n + 1) <= width &&
           screen_height * static_cast<int>(std::lround(1.2 * (n + 1))) <= height)
      ++n;
    rect.w = screen_width * n;
    rect.h = screen_height * static_cast<int>(std::lround(1.2 * n));
  } else if (width * 3 > height * 4) {
    rect.h = height;
    rect.w = height * 4 / 3;
  } else {
    rect.w = width;
    rect.h = width * 3 / 4;
  }
  rect.x = (width - rect.w) / 2;
  rect.y = (height - rect.h) / 2;
  return rect;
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
  const SDL_Rect target = screen_rectangle();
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
