// The headless backend: no window and no sound; keys come from a key script
// (key_script.h) and time is virtual: every pause and wait elapses at once.
//
// A script key is typed only when the program waits for a key (wait_key)
// and nothing typed is left, so a poll or a drain of pending keys never
// eats it. Keys after <At:S> are instead typed when the virtual clock
// reaches second S of the run, in whatever wait, pause or poll the program
// is in then (a wait_key with nothing typed jumps the clock to S). When the
// script is used up and the program waits for a key, wait_key throws
// ScriptEnded and the run ends.
#pragma once

#include <deque>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>

#include "platform/backends/course_platform.h"
#include "platform/services/key_script.h"

namespace platform {

struct HeadlessConfig : CommonConfig {
  std::string key_script;                  // script text
  std::istream* more_keys = nullptr;       // --keys -: read a line each time the script is used up
  double clock_start_seconds = 36000;      // time of day when the run begins
  long long clock_date_day = 10957;        // the day the run begins, in days since 1970-01-01 (2000-01-01)
  std::filesystem::path shot_dir;          // where <Shot:NAME> writes; empty: the data directory
};

class HeadlessPlatform : public CoursePlatform {
 public:
  // Throws KeyScriptError for a bad script, and as CoursePlatform does.
  explicit HeadlessPlatform(const HeadlessConfig& config);

  Key poll_key() override;
  Key wait_key() override;
  double seconds_since_midnight() override;
  std::string local_date_time() override;
  void wait_seconds(double seconds) override;
  void bell() override;

  // Virtual seconds since the run began.
  double virtual_seconds() const { return now_seconds_; }

 protected:
  double trace_seconds() override { return now_seconds_; }

 private:
  struct Step {
    bool is_shot = false;
    Key key;
    std::string shot_name;
    std::optional<double> at_seconds;  // typed at this virtual second, not at a wait
  };
  void append_script(std::string_view text);
  // Reads one more line of --keys - into the script; false at its end.
  bool read_more_script();
  // Types the timed steps that are due; true when a trap handler ran. With
  // `one_program_step` (key reads) it types nothing while a key is waiting
  // and stops after the first key or trapped key, so a key typed after a
  // trapped one reaches the program only once it has seen what the handler
  // set (a pause types them all: keys stay queued, handlers run in order).
  bool type_due_steps(bool one_program_step);
  // Carries out one step taken off the script; true when a trap handler ran.
  bool perform(const Step& step);
  void take_shot(const std::string& name);

  std::deque<Step> script_;
  std::optional<double> current_at_seconds_;
  std::istream* more_keys_;
  double clock_start_seconds_;
  long long clock_date_day_;
  double now_seconds_ = 0;
  std::filesystem::path shot_dir_;
  long empty_polls_ = 0;
};

}  // namespace platform
