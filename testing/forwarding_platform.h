// A Platform that forwards every call to another one, for tests that watch
// or bend a few calls (count file reads, make the clock run during image
// building) on top of the headless backend.
#pragma once

#include "platform/platform.h"

namespace course::testing_support {

// Passes each call straight to the wrapped platform and hands its result back unchanged, adding no
// state beyond the reference to it. A test derives from this and overrides just the calls it wants
// to watch or bend; the rest keep the behaviour of the wrapped platform. Calls that the wrapped
// platform makes on itself do not come back through this object, so an override sees only calls
// made through the wrapper.
struct ForwardingPlatform : platform::Platform {
  explicit ForwardingPlatform(platform::Platform& inner) : inner(inner) {}
  // Held by reference and not owned, so the wrapped platform must outlive this object.
  platform::Platform& inner;

  // Hands out the wrapped platform's own display, so drawing on it bypasses this wrapper.
  platform::Display& display() override { return inner.display(); }
  platform::Key poll_key() override { return inner.poll_key(); }
  platform::Key wait_key() override { return inner.wait_key(); }
  void set_trap_handler(std::function<void(const platform::Key&)> h) override { inner.set_trap_handler(std::move(h)); }
  void enable_trap(const platform::Key& key, bool enabled) override { inner.enable_trap(key, enabled); }
  // Independent of wait_seconds: an override that bends the clock here leaves waiting to the
  // wrapped platform.
  double seconds_since_midnight() override { return inner.seconds_since_midnight(); }
  void wait_seconds(double seconds) override { inner.wait_seconds(seconds); }
  std::uint32_t random_seed() override { return inner.random_seed(); }
  std::string local_date_time() override { return inner.local_date_time(); }
  void bell() override { inner.bell(); }
  platform::Speech& speech() override { return inner.speech(); }
  platform::ReadAloud& read_aloud() override { return inner.read_aloud(); }
  int print_line(std::string_view line) override { return inner.print_line(line); }
  int print_form_feed() override { return inner.print_form_feed(); }
  int open_record_file(std::string_view name) override { return inner.open_record_file(name); }
  int file_size(std::string_view name, std::uint64_t& size) override { return inner.file_size(name, size); }
  int read_at(std::string_view name, std::uint64_t offset, std::span<std::uint8_t> out,
              std::size_t& bytes_read) override {
    return inner.read_at(name, offset, out, bytes_read);
  }
  int write_at(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> data) override {
    return inner.write_at(name, offset, data);
  }
  int write_text_file(std::string_view name, std::string_view text) override {
    return inner.write_text_file(name, text);
  }
  // Does not go through read_at, so a test that counts file reads must override both.
  int read_whole_file(std::string_view name, std::vector<std::uint8_t>& out) override {
    return inner.read_whole_file(name, out);
  }
  int lock_record_file(std::string_view name) override { return inner.lock_record_file(name); }
  void unlock_record_file(std::string_view name) override { inner.unlock_record_file(name); }
  int check_data_directory_writable() override { return inner.check_data_directory_writable(); }
  // Reports the wrapped platform's failure; an override that makes up an error code of its own is
  // not reflected here.
  platform::FailureDetail last_failure() const override { return inner.last_failure(); }
  void tell_user(std::string_view line) override { inner.tell_user(line); }
  int hand_over(std::string_view name) override { return inner.hand_over(name); }
  std::string take_hand_over() override { return inner.take_hand_over(); }
  void set_program_lookup(std::function<bool(std::string_view)> exists) override {
    inner.set_program_lookup(std::move(exists));
  }
  platform::CourseEvents& events() override { return inner.events(); }
  void trace(std::string_view event, std::vector<platform::TraceField> fields) override {
    // The fields are moved on, so an override that inspects them must do so before forwarding.
    inner.trace(event, std::move(fields));
  }
};

}  // namespace course::testing_support
