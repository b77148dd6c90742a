/*
 * Carries the services a backend builds on: a call that opens, reads, writes or locks a named file
 * checks the name, then asks for an injected failure, and reaches the file store last. A failure
 * on that path returns its code and leaves the detail in last_failure_, which printing and
 * hand-over share. Typed keys go to read-aloud, to the trap handler or into a queue that the
 * backend's key wait empties. Screens, speech and successful actions are reported to the trace,
 * which the constructor must set up before anything is traced. The free functions at the top
 * supply clock and date values.
 */
#include "platform/backends/course_platform.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cctype>
#include <ctime>
#include <stdexcept>
#include <utility>

#include "platform/raster/png_writer.h"
#include "platform/services/stop_signals.h"

namespace platform {

std::chrono::steady_clock::time_point pause_deadline(double seconds) {
  using clock = std::chrono::steady_clock;
  // The finite check comes before the cast because turning NaN or infinity into integer clock
  // ticks is undefined; such lengths, like negative ones, become a pause of 0.
  return clock::now() +
         std::chrono::duration_cast<clock::duration>(
             std::chrono::duration<double>(std::isfinite(seconds) && seconds > 0 ? seconds : 0.0));
}

double local_seconds_since_midnight() {
  // One clock reading supplies both the whole second and the fraction, so the two cannot come from
  // different seconds.
  const auto now = std::chrono::system_clock::now();
  const std::time_t whole = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&whole, &local);
  const double fraction = std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(whole)).count();
  // At 14:30:15.25 this gives 50400 + 1800 + 15 + 0.25 = 52215.25.
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
  // The lower bound catches a slightly negative fraction at midnight, possible where to_time_t
  // rounds up. The remainder keeps the result below 86400 even when a leap second makes tm_sec 60:
  // 23:59:60 becomes 0.
  return std::fmod(std::max(seconds, 0.0), 86400.0);
}

std::string calendar_text(long long day, double seconds) {
  using namespace std::chrono;
  const year_month_day date{sys_days{days{day}}};
  // The clamp keeps the text within one day: 3725.9 is cut to 3725 and prints as 01:02:05, while
  // 86400 prints as 23:59:59 and does not roll over to the next date.
  const long long whole = std::clamp(static_cast<long long>(seconds), 0LL, 86399LL);
  char text[80];  // room for any year the calendar can hold
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), whole / 3600,
                whole / 60 % 60, whole % 60);
  return text;
}

std::string local_date_time_now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::string date_written_today() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
    char* end = nullptr;
    const long long seconds = std::strtoll(epoch, &end, 10);
    // The whole value must be a number that is not negative; "12x" or "-5" falls through to the
    // local date. Division by 86400 gives the day, so 86400 itself yields 1970-01-02, and the
    // first ten characters drop the time.
    if (*end == '\0' && seconds >= 0) return calendar_text(seconds / 86400, 0).substr(0, 10);
  }
  return local_date_time_now().substr(0, 10);
}

long long milliseconds_until(std::chrono::steady_clock::time_point deadline) {
  // The cast cuts towards zero, so with 0.9 ms left the result is already 0, slightly ahead of the
  // deadline.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? left.count() : 0;
}

namespace {

std::filesystem::path printer_file_of(const CommonConfig& config) {
  return config.printer_file.empty() ? config.data_dir / "LPT1.TXT" : config.printer_file;
}

std::vector<std::string> printer_command_of(const CommonConfig& config) {
  // An empty list stands for "no command", which leaves the pages going to the printer file.
  if (config.printer_command.empty()) return {};
  return split_command_line(config.printer_command);
}

}  // namespace

bool read_aloud_from_environment() {
  const char* value = std::getenv("ALGEBRA_READ_ALOUD");
  if (value == nullptr) return false;
  std::string asked(value);
  // The detour through unsigned char is needed because tolower is undefined for negative char
  // values, which bytes above 127 can be.
  for (char& ch : asked) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return asked == "1" || asked == "yes" || asked == "true" || asked == "on";
}

CoursePlatform::CoursePlatform(const CommonConfig& config)
    : files_(config.data_dir),
      printer_(printer_file_of(config), printer_command_of(config)),
      seed_(config.seed),
      message_stream_(config.message_stream),
      keep_told_lines_(config.trace_in_memory),
      told_printer_file_(!config.tell_printer_file),
      read_aloud_(traced_speech_, config.read_aloud) {
  // Entries are parsed before the trace file is opened, so a bad one throws while there is no open
  // file to close; the destructor does not run for a constructor that throws.
  for (const std::string& entry : config.failures) failures_.add(parse_injected_failure(entry));
  std::FILE* stream = config.trace_stream;
  if (config.trace_path == "-") {
    stream = stdout;
  } else if (!config.trace_path.empty()) {
    // Not inherited by a printer command ("e": close on exec).
    owned_trace_file_ = std::fopen(config.trace_path.c_str(), "we");
    if (owned_trace_file_ == nullptr)
      throw std::runtime_error("cannot write the trace file " + config.trace_path.string() + ": " +
                               std::strerror(errno));
    stream = owned_trace_file_;
  }
  // The clock is passed as a callable because trace_seconds is pure virtual here: it may be called
  // only once the backend's own part of the object exists.
  trace_ = std::make_unique<TraceWriter>(stream, config.trace_in_memory, [this] { return trace_seconds(); });
  events_.add(*trace_);
  events_.add(read_aloud_follows_screens_);
}

CoursePlatform::~CoursePlatform() {
  // Standard output and a stream given in the config are never stored in owned_trace_file_, so
  // they stay open for their owners.
  if (owned_trace_file_ != nullptr) std::fclose(owned_trace_file_);
}

// A configured seed makes runs repeatable. Otherwise the result is the milliseconds since
// midnight, below 86,400,000 and so within 32 bits: 52215.25 seconds gives 52215250.
std::uint32_t CoursePlatform::random_seed() {
  if (seed_) return *seed_;
  // Like the course always did: from the time of day.
  return static_cast<std::uint32_t>(std::fmod(seconds_since_midnight(), 86400.0) * 1000.0);
}

int CoursePlatform::print_line(std::string_view line) {
  // The injected failure is taken before the printer is touched, so a failed line is neither
  // printed nor traced.
  if (const int code = failures_.take("print", "LPT1")) return injected(code, "print", "LPT1");
  if (const int code = from_printer(printer_.print_line(line))) return code;
  tell_where_printing_goes();
  trace("print", {{"line", std::string(line.substr(0, printer_columns))}});
  return error::ok;
}

int CoursePlatform::print_form_feed() {
  // Uses the same operation and name as print_line, so a failure entry for printing applies to
  // form feeds too.
  if (const int code = failures_.take("print", "LPT1")) return injected(code, "print", "LPT1");
  if (const int code = from_printer(printer_.form_feed())) return code;
  tell_where_printing_goes();
  trace("print", {{"line", std::string("\f")}});
  return error::ok;
}

void CoursePlatform::tell_where_printing_goes() {
  const std::filesystem::path file = printer_.output_file();
  // An empty path means there is no output file to name; the flag then stays unset.
  if (told_printer_file_ || file.empty()) return;
  told_printer_file_ = true;
  std::error_code ignored;
  // The error_code overload does not throw; on failure it returns an empty path, and the message
  // falls back to the path as configured.
  const std::filesystem::path absolute = std::filesystem::absolute(file, ignored).lexically_normal();
  const std::string shown = absolute.empty() ? file.string() : absolute.string();
  tell_user("the printer writes to the file " + shown + " (--printer-command sends the pages to a command instead)");
  trace("printer-file", {{"path", shown}});
}

int CoursePlatform::open_record_file(std::string_view name) {
  // Checking the name first means a refused name does not use up an injected failure. The other
  // calls by name keep this order.
  if (!is_plain_file_name(name)) return refused_name("open", name);
  if (const int code = failures_.take("open", name)) return injected(code, "open", name);
  return from_files(files_.open_record_file(name));
}

int CoursePlatform::file_size(std::string_view name, std::uint64_t& size) {
  if (!is_plain_file_name(name)) return refused_name("open", name);
  // A size query counts as an "open" for failure injection, so an entry for "open" can strike here
  // as well.
  if (const int code = failures_.take("open", name)) return injected(code, "open", name);
  return from_files(files_.file_size(name, size));
}

int CoursePlatform::read_at(std::string_view name, std::uint64_t offset, std::span<std::uint8_t> out,
                            std::size_t& bytes_read) {
  // Cleared before the checks, so a refused or injected failure also reports zero bytes.
  bytes_read = 0;
  if (!is_plain_file_name(name)) return refused_name("read", name);
  if (const int code = failures_.take("read", name)) return injected(code, "read", name);
  return from_files(files_.read_at(name, offset, out, bytes_read));
}

int CoursePlatform::write_at(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> data) {
  if (!is_plain_file_name(name)) return refused_name("write", name);
  if (const int code = failures_.take("write", name)) return injected(code, "write", name);
  return from_files(files_.write_at(name, offset, data));
}

int CoursePlatform::lock_record_file(std::string_view name) {
  if (!is_plain_file_name(name)) return refused_name("lock", name);
  if (const int code = failures_.take("lock", name)) return injected(code, "lock", name);
  return from_files(files_.lock_record_file(name));
}

void CoursePlatform::unlock_record_file(std::string_view name) { files_.unlock_record_file(name); }

int CoursePlatform::write_record_unflushed(std::string_view name, std::uint64_t offset,
                                           std::span<const std::uint8_t> data) {
  if (!is_plain_file_name(name)) return refused_name("write", name);
  if (const int code = failures_.take("write", name)) return injected(code, "write", name);
  return from_files(files_.write_at_unflushed(name, offset, data));
}

int CoursePlatform::record_file_flushed(std::string_view name) {
  // No injected failure is taken here: the unflushed write before it has already asked for one
  // under "write".
  if (!is_plain_file_name(name)) return refused_name("write", name);
  return from_files(files_.flushed(name));
}

int CoursePlatform::write_text_file(std::string_view name, std::string_view text) {
  if (!is_plain_file_name(name)) return refused_name("write", name);
  // Writing a whole file stands for two steps, so either an "open" or a "write" entry can make it
  // fail; "open" is asked first, and a hit there leaves the "write" entry untouched.
  if (const int code = failures_.take("open", name)) return injected(code, "open", name);
  if (const int code = failures_.take("write", name)) return injected(code, "write", name);
  return from_files(files_.write_text_file(name, text));
}

int CoursePlatform::read_whole_file(std::string_view name, std::vector<std::uint8_t>& out) {
  if (!is_plain_file_name(name)) return refused_name("read", name);
  if (const int code = failures_.take("open", name)) return injected(code, "open", name);
  if (const int code = failures_.take("read", name)) return injected(code, "read", name);
  return from_files(files_.read_whole_file(name, out));
}

int CoursePlatform::check_data_directory_writable() { return from_files(files_.check_directory_writable()); }

int CoursePlatform::from_files(int code) {
  // Success leaves the old detail in place, so last_failure() describes the latest failed call,
  // not necessarily the latest call.
  if (code != error::ok) last_failure_ = files_.last_failure();
  return code;
}

int CoursePlatform::from_printer(int code) {
  if (code != error::ok) last_failure_ = printer_.last_failure();
  return code;
}

int CoursePlatform::refused_name(std::string_view operation, std::string_view name) {
  last_failure_ = {std::string(operation), std::string(name), "not a plain file name in the data directory"};
  return error::bad_file_name_64;
}

int CoursePlatform::injected(int code, std::string_view operation, std::string_view name) {
  // The reported path depends on the operation: the printer's destination, the bare program name,
  // or the file's display path.
  const std::string path = operation == "print"   ? printer_.destination()
                           : operation == "start" ? std::string(name)
                                                  : files_.display_path(name);
  last_failure_ = {std::string(operation), path, error_meaning(code) + " (injected by --fail)"};
  return code;
}

void CoursePlatform::tell_user(std::string_view line) {
  if (keep_told_lines_) told_lines_.emplace_back(line);
  if (message_stream_ == nullptr) return;
  // The precision is needed because a string_view need not end in a null byte.
  std::fprintf(message_stream_, "algebra: %.*s\n", static_cast<int>(line.size()), line.data());
  std::fflush(message_stream_);
}

// Nothing is started here: the name is stored until take_hand_over collects it, so the calling
// program must return after success, as run_volume_menu does. Without a lookup function any name
// is accepted, and a failure leaves an earlier request unchanged.
int CoursePlatform::hand_over(std::string_view program_name) {
  if (const int code = failures_.take("handover", program_name)) return injected(code, "start", program_name);
  if (program_exists_ && !program_exists_(program_name)) {
    last_failure_ = {"start", std::string(program_name), "no program of the course has that name"};
    return error::file_not_found;
  }
  pending_hand_over_ = std::string(program_name);
  trace("handover", {{"name", pending_hand_over_}});
  return error::ok;
}

// Reading also clears the request, so a second call returns an empty string.
std::string CoursePlatform::take_hand_over() { return std::exchange(pending_hand_over_, std::string()); }

void CoursePlatform::trace(std::string_view event, std::vector<TraceField> fields) { trace_->write(event, fields); }

int CoursePlatform::write_screenshot(const std::filesystem::path& png_path) {
  return write_png(png_path.string(), display_.pixels());
}

int CoursePlatform::write_screen_text(const std::filesystem::path& text_path) {
  std::string text;
  for (const std::string& line : decode_text_grid(display_.pixels())) {
    text += line;
    text += '\n';
  }
  return write_file_at_path(text_path, text);
}

bool CoursePlatform::deliver_typed_key(const Key& key) {
  // The two read-aloud keys are handled before trapping and queueing, so the course never receives
  // them. They return false as a queued key does; a caller must therefore ask has_queued_key()
  // before taking a key.
  if (key == key_read_aloud) {
    read_aloud_.key_pressed(display_);
    return false;
  }
  if (key == key_where_am_i) {
    read_aloud_.where_pressed();
    return false;
  }
  const auto trap = trap_enabled_.find(key);
  // A key whose trap is enabled while no handler is set is queued like any other.
  if (trap != trap_enabled_.end() && trap->second && trap_handler_) {
    trace("key", {{"key", key_name(key)}, {"trapped", true}});
    // A copy, so a handler that replaces the handler cannot pull the one
    // running out from under itself.
    const auto handler = trap_handler_;
    handler(key);
    return true;
  }
  typed_keys_.push_back(key);
  return false;
}

Key CoursePlatform::take_queued_key() {
  // The queue must not be empty, since front() on an empty deque is undefined. The key is traced
  // here and not when typed, so the trace shows when the program took it.
  Key key = std::move(typed_keys_.front());
  typed_keys_.pop_front();
  trace("key", {{"key", key_name(key)}});
  return key;
}

void CoursePlatform::begin_key_wait() {
  trace("wait-key");
  read_aloud_.key_wait(display_);
}

void CoursePlatform::set_speech_engine(std::unique_ptr<Speech> engine) {
  speech_engine_->stop();
  // A null engine is replaced by the silent one, because TracedSpeech uses the pointer without
  // checking it.
  speech_engine_ = engine ? std::move(engine) : std::make_unique<SilentSpeech>();
  // A language chosen earlier reached only the previous engine, so it is passed on to the new one.
  if (speech_language_ != SpeechLanguage::english) speech_engine_->set_language(speech_language_);
}

void CoursePlatform::TracedSpeech::speak(std::string_view words) {
  owner_.events_.speech(words);
  owner_.speech_engine_->speak(words);
}

void CoursePlatform::TracedSpeech::stop() {
  // The trace records a stop only when speech was under way, but the engine is told to stop in
  // either case.
  if (owner_.speech_engine_->is_speaking()) owner_.trace("speech-stop");
  owner_.speech_engine_->stop();
}

void CoursePlatform::throw_if_stop_requested() {
  // The exception unwinds out of the wait to whoever must act on it; save_returned_work, for
  // instance, catches it to store the unit's work and then rethrows.
  if (stop_requested()) throw QuitRequested();
}

}  // namespace platform
