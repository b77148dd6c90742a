// The one interface through which the course's programs reach the machine:
// screen, keyboard, clock, bell, speech, printer, files, program hand-over,
// the course's events and the run trace. A program receives it by
// reference; there is no global.
//
// Each backend in platform/backends/ serves it: headless (scripted keys, a
// virtual clock on which every pause elapses at once, no sound), the window
// (SDL: real keys, wall clock, sound) and the web page. Files, printer,
// trace and failure injection are common to all (course_platform.h);
// platform/README.md says what a new backend must keep.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/course_events.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/raster/text.h"
#include "platform/services/read_aloud.h"
#include "platform/services/speech.h"

namespace platform {

// Thrown out of a key wait or pause when the student closes the window or
// the process is asked to stop (SIGTERM, SIGINT). The course runner catches
// it, stores the student's work and ends with status 0.
struct QuitRequested : std::runtime_error {
  QuitRequested() : std::runtime_error("quit requested") {}
};
// Thrown in headless runs when the program waits for a key and the key
// script is used up: the run ends with status 0.
struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("key script used up") {}
};

// Thrown by a program whose error has no handling of its own (for example
// the start-up program meeting a missing menu program): the course runner
// reports it on the standard error stream and ends with a non-zero status.
struct ProgramFailed : std::runtime_error {
  ProgramFailed(int error_code, const std::string& what) : std::runtime_error(what), code(error_code) {}
  int code;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // ---- Display -------------------------------------------------------
  // The screen and its text cursor. Drawing is plain code on its buffer
  // (platform/draw.h, platform/text.h); the window backend presents the
  // buffer whenever the program waits and the buffer has changed.
  virtual Display& display() = 0;

  // ---- Keyboard ------------------------------------------------------
  // Next typed key, or "" when none is waiting; never blocks. Headless:
  // only keys already typed (a script key is typed when the program next
  // waits, so a drain of pending keys never eats one).
  virtual Key poll_key() = 0;
  // Blocks until a key is typed and returns it. Traces "wait-key" and
  // "key". Headless: takes the next script key (advancing the virtual
  // clock to its <At:S> time); throws ScriptEnded when none is left.
  // Window: waits on events without spinning; throws QuitRequested when
  // the window closes or a stop signal arrives.
  // Returns an empty key when a trap handler ran during the wait, so the
  // caller can look at what the handler set (a redo or navigation request)
  // and wait again if nothing concerns it.
  virtual Key wait_key() = 0;
  // Key event trapping: while a key's trap is enabled, typing it runs the
  // trap handler (with the key) instead of queuing it; the key is never
  // delivered, but it is traced as "key" all the same. The handler runs
  // only inside poll_key, wait_key and wait_seconds, i.e. between two
  // program steps. A disabled key is delivered as an ordinary key. A key
  // typed (queued) while its trap was disabled stays an ordinary key. A key
  // read takes keys in the order typed and stops at a trapped one: keys
  // typed after it come on a later read, once the program has seen what
  // the handler set.
  virtual void set_trap_handler(std::function<void(const Key&)> handler) = 0;
  virtual void enable_trap(const Key& key, bool enabled) = 0;

  // ---- Clock ---------------------------------------------------------
  // Seconds since midnight, fractional (headless: virtual time of day,
  // starting at --clock-start). Wraps to 0 at 86400.
  virtual double seconds_since_midnight() = 0;
  // Lets `seconds` of time pass without reading keys: keys typed meanwhile
  // stay queued, trapped keys run their handler. Headless: the virtual
  // clock advances at once. Window: waits on events, presenting the screen.
  virtual void wait_seconds(double seconds) = 0;
  // Seed for the program's random numbers: --seed when given, otherwise
  // drawn from the clock.
  virtual std::uint32_t random_seed() = 0;
  // The local calendar date and time of day, "YYYY-MM-DD HH:MM:SS", for
  // what a teacher reads later (the activity log). Headless: the
  // --clock-date day (2000-01-01 unless given) at the virtual time of day,
  // a day later for every midnight the virtual clock passes. Platforms
  // without a calendar (test doubles) may keep the default, "".
  virtual std::string local_date_time() { return {}; }

  // ---- Bell ----------------------------------------------------------
  // A short beep that never blocks; traces "bell". Headless: trace only.
  virtual void bell() = 0;

  // ---- Speech --------------------------------------------------------
  // The speech service: speak(words) starts one utterance (cutting off the
  // one before) and never blocks, stop() ends it, is_speaking() tells.
  // Fires the speech event (traced as "speech" with "words") for every
  // utterance and traces "speech-stop" when speech in progress is stopped.
  // Headless: nothing is heard; the words take their time on the virtual
  // clock. Window: the native synthesiser on the sound device, silent
  // without either. Page: the browser's speech synthesis.
  virtual Speech& speech() = 0;
  // Reading the screen aloud (platform/services/read_aloud.h). The platform
  // takes the read-aloud key (F2) itself: it never reaches a program, and a
  // trap cannot claim it. The course tells it the problem's words, the
  // request, new screens and corrections.
  virtual ReadAloud& read_aloud() = 0;

  // ---- Printer (first parallel port) ---------------------------------
  // One line of at most 80 columns (longer lines are cut), or a form feed.
  // Returns 0 or a printer error code (24, 25, 27, 57). Traces "print".
  virtual int print_line(std::string_view line) = 0;
  virtual int print_form_feed() = 0;

  // ---- Files (in the data directory) ---------------------------------
  // Names are plain file names inside the data directory; a name holding a
  // path separator or ".." fails with 64 (bad file name). All calls return
  // 0 or an error code (53 not found, 70 permission denied, 71 not ready,
  // 61 disk full, 57 device I/O, ...).
  //
  // Opens a file for record access, creating it empty when missing ("open").
  virtual int open_record_file(std::string_view name) = 0;
  // Size of a file in bytes; 53 when missing ("open").
  virtual int file_size(std::string_view name, std::uint64_t& size) = 0;
  // Reads up to out.size() bytes from `offset` into `out`; `bytes_read` may
  // be short at the end of the file ("read").
  virtual int read_at(std::string_view name, std::uint64_t offset, std::span<std::uint8_t> out,
                      std::size_t& bytes_read) = 0;
  // Writes `data` at `offset` in one positioned write and flushes it to the
  // disk before returning ("write").
  virtual int write_at(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> data) = 0;
  // Replaces a sequential text file with `text` ("open" then "write").
  virtual int write_text_file(std::string_view name, std::string_view text) = 0;
  // Reads a whole file; 53 when missing ("open" then "read").
  virtual int read_whole_file(std::string_view name, std::vector<std::uint8_t>& out) = 0;
  // Takes the advisory lock on a record file (creating it empty when
  // missing) for one read-modify-write that other courses on the same data
  // directory must not interleave with: a lookup that may append, a save.
  // Until unlock_record_file, this course's calls on that file keep to the
  // locked file, and another course's lock_record_file on it waits. A lock
  // that cannot be had within a few seconds returns 70 (as a file another
  // user holds); other failures return their file codes ("lock").
  // Platforms without a shared data directory (test doubles) may keep the
  // default, which locks nothing.
  virtual int lock_record_file(std::string_view name) {
    (void)name;
    return 0;
  }
  // Releases the lock lock_record_file took; a name not locked is ignored.
  virtual void unlock_record_file(std::string_view name) { (void)name; }
  // As write_at into a file this course holds locked, but flushed to the
  // disk only after unlock_record_file has let the lock go, so that the
  // next course's read-modify-write of the file does not wait for this
  // one's disk ("write"). The data counts as stored only once
  // flush_record_file returns 0. The default writes and flushes at once.
  virtual int write_at_unflushed(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> data) {
    return write_at(name, offset, data);
  }
  // 0 once everything write_at_unflushed wrote into the file is on the
  // disk (flushed now if the file is still locked, else at its unlock),
  // or the flush's error code ("write"). The default has nothing to flush.
  virtual int flush_record_file(std::string_view name) {
    (void)name;
    return 0;
  }

  // Whether the course may create and replace files in its data directory:
  // 0, or the code a write there would meet (70 for a read-only directory
  // or file system), with last_failure() telling why. Writes nothing.
  virtual int check_data_directory_writable() { return 0; }

  // ---- Failures and the person running the course --------------------
  // What the most recent call that returned an error code tried: the
  // operation, the file's path (the data directory as given, joined with
  // the name) or the program's name, and the system's reason (its errno
  // text; for a --fail injected failure, the code's meaning marked as
  // injected). All fields empty while nothing has failed, or on a platform
  // that keeps no record.
  virtual FailureDetail last_failure() const { return {}; }
  // One line for the person who started the course, not for the student:
  // standard error on the desktop (the page's console in a browser). Never
  // shown on the course's screen. `line` holds no line break.
  virtual void tell_user(std::string_view line) { (void)line; }

  // ---- Program hand-over ---------------------------------------------
  // Asks that the named program (matched without regard to case) start
  // afresh once the running program returns from its entry. Returns 0, or
  // 53 when no program answers to the name. Traces "handover".
  virtual int hand_over(std::string_view program_name) = 0;

  // ---- Course runner side (not for programs) -------------------------
  // The name that the last successful hand_over asked for, cleared by
  // taking it; "" when the running program asked for none.
  virtual std::string take_hand_over() { return {}; }
  // Which program names exist; hand_over refuses others with 53. Without a
  // lookup every name is accepted (tests that run one program alone).
  virtual void set_program_lookup(std::function<bool(std::string_view)> program_exists) { (void)program_exists; }

  // ---- Course events and the trace ----------------------------------
  // The hub of the course's typed events (platform/course_events.h): the
  // programs fire them there, observers added there follow the run. The
  // run trace is one of its observers and writes each event as a line.
  virtual CourseEvents& events() = 0;
  // Appends one JSON Lines event (with "t" and "event") to the run trace
  // when one was asked for; does nothing otherwise. For what only the
  // trace's readers care about (keys, waits, pauses, files, hand-overs);
  // what the course itself follows goes through events().
  virtual void trace(std::string_view event, std::vector<TraceField> fields = {}) = 0;
};

}  // namespace platform
