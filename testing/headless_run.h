// Runs the whole course in-process on the headless backend, the way
// `algebra --headless` does, and hands back what a test looks at: exit
// status, trace events, the decoded text grid and the final pixels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raster/framebuffer.h"
#include "shared/messages.h"

namespace course::testing {

struct HeadlessRun {
  std::string start = "TAMRI2";         // --start
  std::string keys;                     // the key script text (--keys)
  std::uint32_t seed = 1;               // --seed
  double clock_start_seconds = 36000;   // --clock-start
  std::filesystem::path data_dir;       // empty: a fresh temporary directory
  std::vector<std::string> failures;    // --fail entries "OP:NAME:CODE[:COUNT]"
  std::filesystem::path printer_file;   // --printer; empty: LPT1.TXT in the data directory
  bool stop_at_handover = false;        // --stop-at-handover
  bool read_aloud = false;              // --read-aloud
  Language language = Language::english;  // --language
};

struct HeadlessResult {
  int exit_status = 0;
  std::vector<std::string> trace_lines;   // JSON Lines, as --trace writes them
  std::vector<std::string> screen_text;   // 25 lines, as --screen-text writes them
  platform::Framebuffer pixels;           // the screen when the run ended
  int overflowed_prints = 0;              // prints that ran past column 40 in the whole run
  // Where the run's files are. A directory the harness made itself (the run
  // named none) is removed when the last copy of this result goes away.
  std::filesystem::path data_dir;

  // Trace lines whose "event" is `event`, in order.
  std::vector<std::string> events(std::string_view event) const;
  // The screen text as one string, lines joined by '\n'.
  std::string screen() const;

  std::shared_ptr<const void> owned_data_dir;  // removes a harness-made data_dir
};

HeadlessResult run_headless(const HeadlessRun& run);

// A fresh, empty temporary directory for a test's data files; it is removed
// when the test process ends (a caller may remove it sooner).
std::filesystem::path make_temp_dir();

// A make_temp_dir directory removed with its files when the object goes,
// even after a test took away its write permission.
struct ScopedTempDir {
  ScopedTempDir() = default;
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;
  ~ScopedTempDir();
  std::filesystem::path path = make_temp_dir();
};

}  // namespace course::testing
