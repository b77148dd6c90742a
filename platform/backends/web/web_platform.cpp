// The web page backend in C++: key reads, pauses, presenting, the clock,
// the bell and the record locks over the page's half of the platform
// (web/course_pre.js, reached as Module.course). A wait suspends the
// program through Asyncify until the page wakes it with a key, the end of
// the pause or a granted lock; nothing polls.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <string>
#include <utility>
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
// a key (and not in a pause), which the page shows to its test hooks. The page resumes the program from its
// own event handler, so a page being left runs the program to its end before the handler returns.
EM_JS(void, web_wait_for_input, (int timeout_ms, int for_key), {
  Asyncify.handleSleep(function (wakeUp) {
    Module.course.waitForInput(timeout_ms, for_key !== 0, function () { wakeUp(0); });
  });
});
// Takes the lock of a record file across the page's tabs and re-reads the file from the browser's storage;
// sleeps while another tab holds it. Returns 0, or 70 when it is not had within a few seconds.
EM_JS(int, web_lock_file, (const char* name), {
  const file = UTF8ToString(name);
  return Asyncify.handleSleep(function (wakeUp) { Module.course.lockFile(file, wakeUp); });
});
// Stores the file for the other tabs and then lets its lock go (in the background).
EM_JS(void, web_unlock_file, (const char* name), { Module.course.unlockFile(UTF8ToString(name)); });
// True once the page is being left (closed, reloaded, navigated away).
EM_JS(int, web_page_leaving, (), { return Module.course.leaving ? 1 : 0; });
// True when the page asks for the work to be stored now (it was hidden);
// web_work_stored tells it the store is done.
EM_JS(int, web_store_work_asked, (), { return Module.course.storeWorkAsked ? 1 : 0; });
EM_JS(void, web_work_stored, (), { Module.course.workStored(); });
// Hands over the screen as 320 x 200 RGBA bytes; the page keeps a copy and
// draws it again by itself when the canvas is resized.
EM_JS(void, web_present, (const unsigned char* rgba, int size), {
  Module.course.present(HEAPU8.subarray(rgba, rgba + size));
});
EM_JS(void, web_beep, (double seconds, double frequency_hz), { Module.course.beep(seconds, frequency_hz); });
// A write of the course, kept at once in the page's synchronous storage and
// stored in the background: `size` bytes at `offset`, or (offset -1) the
// whole file as it is now.
EM_JS(void, web_wrote, (const char* name, double offset, const unsigned char* data, int size), {
  Module.course.wrote(UTF8ToString(name), offset, offset < 0 ? null : HEAPU8.subarray(data, data + size));
});
EM_JS(void, web_printed_page, (const char* text, int size), {
  Module.course.printedPage(UTF8ToString(text, size));
});

namespace platform {

namespace {

constexpr double bell_seconds = 0.15;
constexpr double bell_frequency_hz = 800;
constexpr int key_name_size = 32;

class WebPlatform : public CoursePlatform {
 public:
  WebPlatform(const CommonConfig& config, std::string start_program, StoreWorkNow store_work_now)
      : CoursePlatform(config), running_program_(std::move(start_program)), store_work_now_(std::move(store_work_now)) {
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
      store_work_if_asked();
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
      store_work_if_asked();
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

  // Every write is kept by the page the moment it is made, so that a page
  // left at any time loses nothing written before.
  int write_at(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> data) override {
    const int code = CoursePlatform::write_at(name, offset, data);
    if (code == error::ok) {
      const std::string file(name);
      web_wrote(file.c_str(), static_cast<double>(offset), data.data(), static_cast<int>(data.size()));
    }
    return code;
  }
  int write_text_file(std::string_view name, std::string_view text) override {
    const int code = CoursePlatform::write_text_file(name, text);
    if (code == error::ok) {
      const std::string file(name);
      web_wrote(file.c_str(), -1, nullptr, 0);
    }
    return code;
  }

  // The other tabs of the page share the records: the lock is taken across
  // them, and the file is read again as they left it, before the lookup or
  // save goes on.
  int lock_record_file(std::string_view name) override {
    if (!is_plain_file_name(name)) return error::bad_file_name_64;
    const std::string file(name);
    if (const int code = web_lock_file(file.c_str()); code != error::ok) return code;
    const int code = CoursePlatform::lock_record_file(name);
    if (code != error::ok) web_unlock_file(file.c_str());
    return code;
  }
  void unlock_record_file(std::string_view name) override {
    CoursePlatform::unlock_record_file(name);
    const std::string file(name);
    web_unlock_file(file.c_str());
  }

  // The program the course runs now: the first, then each one handed over to.
  std::string take_hand_over() override {
    std::string next = CoursePlatform::take_hand_over();
    if (!next.empty()) running_program_ = next;
    return next;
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

  void store_work_if_asked() {
    if (web_store_work_asked() == 0) return;
    if (store_work_now_) store_work_now_(running_program_);
    web_work_stored();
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
      const Key key =
          key_from_typed_name(std::string_view(name.data(), static_cast<std::size_t>(size))).value_or(Key());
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
  std::string running_program_;
  StoreWorkNow store_work_now_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace

std::unique_ptr<CoursePlatform> make_web_platform(const CommonConfig& config, std::string start_program,
                                                  StoreWorkNow store_work_now) {
  return std::make_unique<WebPlatform>(config, std::move(start_program), std::move(store_work_now));
}

}  // namespace platform
