// What both backends share: the screen buffer, files in the data directory,
// the printer, program hand-over requests, the course's events and the run
// trace, failure injection, key trapping and reading aloud. A backend adds
// keys, clock, presenting, the bell and its speech engine.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/failure_injection.h"
#include "platform/services/file_store.h"
#include "platform/platform.h"
#include "platform/services/printer.h"
#include "platform/services/trace_writer.h"

namespace platform {

// The steady-clock moment a pause of `seconds` ends (now for a length that
// is negative or not finite): on the steady clock, so a pause across
// midnight or a change of the system time still lasts as long as it should.
std::chrono::steady_clock::time_point pause_deadline(double seconds);
// Whole milliseconds from now to `deadline`, 0 when it has passed.
long long milliseconds_until(std::chrono::steady_clock::time_point deadline);
// The local wall-clock time of day in seconds, 0 to just under 86400, for
// the backends that keep real time.
double local_seconds_since_midnight();
// "YYYY-MM-DD HH:MM:SS" of the local wall clock.
std::string local_date_time_now();
// "YYYY-MM-DD": the day a file a teacher keeps is written on. The local
// date, or with SOURCE_DATE_EPOCH set (seconds since 1970) that moment's
// UTC date, so the same input gives the same file.
std::string date_written_today();
// "YYYY-MM-DD HH:MM:SS" of `day` (days since 1970-01-01) at `seconds` past
// midnight (whole seconds kept).
std::string calendar_text(long long day, double seconds);

struct CommonConfig {
  std::filesystem::path data_dir = ".";  // where the course's files live
  std::vector<std::string> failures;     // --fail entries "OP:NAME:CODE[:COUNT]"
  std::filesystem::path printer_file;    // --printer; empty: LPT1.TXT in the data directory
  std::string printer_command;           // --printer-command "CMD ARGS"; overrides the file
  std::filesystem::path trace_path;      // --trace; "-" is standard output; empty: none
  std::FILE* trace_stream = nullptr;     // a stream to trace to when trace_path is empty
  bool trace_in_memory = false;          // keep trace lines for trace_lines() (and told lines for told_lines())
  std::FILE* message_stream = stderr;    // where tell_user writes; nullptr: nowhere
  bool tell_printer_file = true;         // name the printer file once; off where pages go elsewhere (the page's downloads)
  std::optional<std::uint32_t> seed;     // --seed
  bool read_aloud = false;               // --read-aloud: say each new screen and correction by itself
};

// Whether the course reads aloud by itself without being asked on the
// command line: ALGEBRA_READ_ALOUD set to 1, yes, true or on.
bool read_aloud_from_environment();

class CoursePlatform : public Platform {
 public:
  // Throws std::invalid_argument for a bad failure entry or printer
  // command, std::runtime_error when the trace file cannot be opened.
  explicit CoursePlatform(const CommonConfig& config);
  ~CoursePlatform() override;

  Display& display() override { return display_; }
  void set_trap_handler(std::function<void(const Key&)> handler) override { trap_handler_ = std::move(handler); }
  void enable_trap(const Key& key, bool enabled) override { trap_enabled_[key] = enabled; }
  std::uint32_t random_seed() override;
  std::string local_date_time() override { return local_date_time_now(); }

  int print_line(std::string_view line) override;
  int print_form_feed() override;

  int open_record_file(std::string_view name) override;
  int file_size(std::string_view name, std::uint64_t& size) override;
  int read_at(std::string_view name, std::uint64_t offset, std::span<std::uint8_t> out,
              std::size_t& bytes_read) override;
  int write_at(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> data) override;
  int write_text_file(std::string_view name, std::string_view text) override;
  int read_whole_file(std::string_view name, std::vector<std::uint8_t>& out) override;
  int lock_record_file(std::string_view name) override;
  void unlock_record_file(std::string_view name) override;
  int check_data_directory_writable() override;

  FailureDetail last_failure() const override { return last_failure_; }
  void tell_user(std::string_view line) override;
  // What tell_user said so far (only when trace_in_memory was asked for).
  const std::vector<std::string>& told_lines() const { return told_lines_; }

  int hand_over(std::string_view program_name) override;
  std::string take_hand_over() override;
  void set_program_lookup(std::function<bool(std::string_view)> program_exists) override {
    program_exists_ = std::move(program_exists);
  }

  Speech& speech() override { return traced_speech_; }
  ReadAloud& read_aloud() override { return read_aloud_; }

  // The hub starts with the trace writer as its first observer, and the
  // read-aloud service, which forgets a screen's words at a new screen.
  CourseEvents& events() override { return events_; }
  void trace(std::string_view event, std::vector<TraceField> fields = {}) override;
  // The trace lines so far (only when trace_in_memory was asked for).
  const std::vector<std::string>& trace_lines() const { return trace_->lines(); }

  const std::filesystem::path& data_dir() const { return files_.directory(); }
  // Screen dumps: the screen as a 320 x 200 PNG, and the decoded 25 x 40
  // text grid as 25 UTF-8 lines. 0 or an error code.
  int write_screenshot(const std::filesystem::path& png_path);
  int write_screen_text(const std::filesystem::path& text_path);

 protected:
  // Seconds since the run began, for the trace's "t".
  virtual double trace_seconds() = 0;

  // A key just typed: when its trap is enabled the key is traced and the
  // handler runs (returns true); otherwise the key is queued (false).
  bool deliver_typed_key(const Key& key);
  bool has_queued_key() const { return !typed_keys_.empty(); }
  // The oldest queued key, traced as "key".
  Key take_queued_key();
  // Throws QuitRequested once a stop signal has arrived.
  static void throw_if_stop_requested();
  // The start of every key wait: traces "wait-key" and lets a new screen be
  // read aloud.
  void begin_key_wait();
  // The backend's synthesiser; until one is set, speech is silent.
  void set_speech_engine(std::unique_ptr<Speech> engine);
  // For a backend whose courses share a directory busily (a classroom
  // server): write_at_unflushed and flush_record_file over the file store's
  // flush at unlock. Other backends keep the defaults, which flush at once.
  int write_record_unflushed(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> data);
  int record_file_flushed(std::string_view name);

 private:
  // A call's code on the way out: a failure of the file store or the
  // printer is remembered with its detail for last_failure().
  int from_files(int code);
  int from_printer(int code);
  // A failure before the call reached the files: a name that is not plain,
  // or one that --fail injects.
  int refused_name(std::string_view operation, std::string_view name);
  int injected(int code, std::string_view operation, std::string_view name);
  // Says once per run where printed pages go when they go to a file.
  void tell_where_printing_goes();

  Display display_;
  FileStore files_;
  Printer printer_;
  FailureTable failures_;
  CourseEvents events_;
  std::FILE* owned_trace_file_ = nullptr;
  std::unique_ptr<TraceWriter> trace_;
  std::optional<std::uint32_t> seed_;
  std::function<void(const Key&)> trap_handler_;
  std::map<Key, bool> trap_enabled_;
  std::deque<Key> typed_keys_;
  std::function<bool(std::string_view)> program_exists_;
  std::string pending_hand_over_;
  FailureDetail last_failure_;
  std::FILE* message_stream_ = nullptr;
  bool keep_told_lines_ = false;
  std::vector<std::string> told_lines_;
  bool told_printer_file_ = false;  // also set from the start when the file is not to be named

  // Every utterance fired as the speech event and every stop traced, then
  // handed to the backend's engine.
  class TracedSpeech : public Speech {
   public:
    explicit TracedSpeech(CoursePlatform& owner) : owner_(owner) {}
    void speak(std::string_view words) override;
    void stop() override;
    bool is_speaking() override { return owner_.speech_engine_->is_speaking(); }
    // Kept for an engine set later too.
    void set_language(SpeechLanguage language) override {
      owner_.speech_language_ = language;
      owner_.speech_engine_->set_language(language);
    }

   private:
    CoursePlatform& owner_;
  };
  std::unique_ptr<Speech> speech_engine_ = std::make_unique<SilentSpeech>();
  SpeechLanguage speech_language_ = SpeechLanguage::english;
  TracedSpeech traced_speech_{*this};
  ReadAloud read_aloud_;

  // A new screen (or program) is a new screen for reading aloud.
  class ReadAloudFollowsScreens final : public CourseObserver {
   public:
    explicit ReadAloudFollowsScreens(ReadAloud& read_aloud) : read_aloud_(read_aloud) {}
    void program_started(std::string_view) override { read_aloud_.program_started(); }
    void screen_shown() override { read_aloud_.new_screen(); }
    void answer_awaited(std::string_view, std::string_view, int) override { read_aloud_.answer_awaited(true); }
    void answer_judged(bool, std::string_view, std::string_view) override { read_aloud_.answer_awaited(false); }

   private:
    ReadAloud& read_aloud_;
  };
  ReadAloudFollowsScreens read_aloud_follows_screens_{read_aloud_};
};

}  // namespace platform
