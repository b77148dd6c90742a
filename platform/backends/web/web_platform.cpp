// The web page backend in C++: key reads, pauses, presenting, the clock and
// the bell over the page's half of the platform (web/course_pre.js, reached
// as Module.course). A wait suspends the program through Asyncify until the
// page wakes it with a key, a resize or the end of the pause; nothing polls.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "platform/backends/web/speech.h"
#include "platform/backends/web/web_platform.h"
#include "platform/errors.h"

// The page's half: see web/course_pre.js for what each one does there.
// Copies the oldest typed key's script name ("a", "Enter", "F1", ...) into
// `out`; -1 when none is typed.
EM_JS(int, web_take_key, (char* out, int size), {
  const name = Module.course.takeKey();
  if (name === null) return -1;
  return stringToUTF8(name, out, size);
});
// Sleeps until a key is typed or `timeout_ms` pass (never, when negative). `for_key`: the program waits for
// a key (and not in a pause), which the page shows to its test hooks.
EM_ASYNC_JS(void, web_wait_for_input, (int timeout_ms, int for_key), {
  await Module.course.waitForInput(timeout_ms, for_key !== 0);
});
// True once the page is being left (closed, reloaded, navigated away).
EM_JS(int, web_page_leaving, (), { return Module.course.leaving ? 1 : 0; });
// Hands over the screen as 320 x 200 RGBA bytes; the page keeps a copy and
// draws it again by itself when the canvas is resized.
EM_JS(void, web_present, (const unsigned char* rgba, int size), {
  Module.course.present(HEAPU8.subarray(rgba, rgba + size));
});
EM_JS(void, web_beep, (double seconds, double frequency_hz), { Module.course.beep(seconds, frequency_hz); });
// Saves the data directory to the browser's storage (in the background,
// one save after another).
EM_JS(void, web_save_data, (), { Module.course.saveData(); });
EM_JS(void, web_printed_page, (const char* text, int size), {
  Module.course.printedPage(UTF8ToString(text, size));
});

namespace platform {

namespace {

constexpr double bell_seconds = 0.15;
constexpr double bell_frequency_hz = 800;
constexpr int key_name_size = 32;

// A typed key's script name as the course's key.
Key key_of_name(const std::string& name) {
  if (name.size() == 1) {
    const auto byte = static_cast<unsigned char>(name[0]);
    return byte >= 32 && byte < 127 ? Key(1, name[0]) : Key();
  }
  return key_from_name(name).value_or(Key());
}

class WebPlatform : public CoursePlatform {
 public:
  explicit WebPlatform(const CommonConfig& config) : CoursePlatform(config) {
    set_speech_engine(make_web_speech());
    present_if_changed();
  }

  Key poll_key() override {
    throw_if_leaving();
    const bool trap_ran = handle_typed_keys(true);
    present_if_changed();
    if (trap_ran) return {};
    if (has_queued_key()) return take_queued_key();
    return {};
  }

  Key wait_key() override {
    begin_key_wait();
    for (;;) {
      throw_if_leaving();
      const bool trap_ran = handle_typed_keys(true);
      if (trap_ran) return {};
      if (has_queued_key()) return take_queued_key();
      present_if_changed();
      web_wait_for_input(-1, 1);
    }
  }

  void wait_seconds(double seconds) override {
    const auto deadline = pause_deadline(seconds);
    for (;;) {
      throw_if_leaving();
      handle_typed_keys(false);
      present_if_changed();
      const long long left_ms = milliseconds_until(deadline);
      if (left_ms <= 0) return;
      web_wait_for_input(static_cast<int>(std::min<long long>(left_ms, std::numeric_limits<int>::max())), 0);
    }
  }

  double seconds_since_midnight() override { return local_seconds_since_midnight(); }

  void bell() override {
    trace("bell");
    web_beep(bell_seconds, bell_frequency_hz);
  }

  // Every change of a file is saved to the browser's storage at once, so a
  // closed tab keeps all that was written before.
  int write_at(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> data) override {
    const int code = CoursePlatform::write_at(name, offset, data);
    web_save_data();
    return code;
  }
  int write_text_file(std::string_view name, std::string_view text) override {
    const int code = CoursePlatform::write_text_file(name, text);
    web_save_data();
    return code;
  }

  // The printer's pages (what a form feed ends) become downloads.
  int print_line(std::string_view line) override {
    const int code = CoursePlatform::print_line(line);
    if (code == error::ok) {
      page_ += line.substr(0, printer_columns);
      page_ += '\n';
    }
    return code;
  }
  int print_form_feed() override {
    const int code = CoursePlatform::print_form_feed();
    if (code == error::ok) {
      web_printed_page(page_.data(), static_cast<int>(page_.size()));
      page_.clear();
    }
    return code;
  }

 protected:
  double trace_seconds() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  }

 private:
  // Leaving the page ends the course as closing the window does: the work
  // of a running unit is stored on the way out.
  static void throw_if_leaving() {
    if (web_page_leaving() != 0) throw QuitRequested();
  }

  // Takes the keys typed on the page; true when a trap handler ran. With
  // `one_program_step` (key reads) it takes none while a key is queued and
  // stops after the first key or trapped key, leaving later keys typed: a
  // key typed after a trapped one reaches the program only once it has
  // seen what the handler set (a pause takes them all).
  bool handle_typed_keys(bool one_program_step) {
    bool trap_ran = false;
    std::array<char, key_name_size> name{};
    while (!(one_program_step && has_queued_key())) {
      const int size = web_take_key(name.data(), static_cast<int>(name.size()));
      if (size < 0) break;
      const Key key = key_of_name(std::string(name.data(), static_cast<std::size_t>(size)));
      if (key.empty()) continue;
      trap_ran = deliver_typed_key(key) || trap_ran;
      if (one_program_step && trap_ran) break;
    }
    return trap_ran;
  }

  void present_if_changed() {
    const Framebuffer& fb = display().pixels();
    if (presented_ && fb.generation() == presented_generation_) return;
    const auto& pixels = fb.pixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      const Rgb& colour = palette[pixels[i] & 3];
      rgba_[4 * i] = colour.r;
      rgba_[4 * i + 1] = colour.g;
      rgba_[4 * i + 2] = colour.b;
      rgba_[4 * i + 3] = 255;
    }
    web_present(rgba_.data(), static_cast<int>(rgba_.size()));
    presented_generation_ = fb.generation();
    presented_ = true;
  }

  std::vector<unsigned char> rgba_ = std::vector<unsigned char>(std::size_t{4} * screen_width * screen_height);
  std::uint64_t presented_generation_ = 0;
  bool presented_ = false;
  std::string page_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace

std::unique_ptr<CoursePlatform> make_web_platform(const CommonConfig& config) {
  return std::make_unique<WebPlatform>(config);
}

}  // namespace platform
