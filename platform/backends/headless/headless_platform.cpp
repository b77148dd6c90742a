/*
 * Runs a course without screen or keyboard, from a key script and a simulated clock. Script text
 * becomes steps in script_, keys or screen dumps, some bound to a second. poll_key, wait_key and
 * wait_seconds perform the steps and pass keys to the base class, which traps or queues them.
 * now_seconds_ moves forward just when the program waits, so no real time is spent.
 */
#include "platform/backends/headless/headless_platform.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace platform {

namespace {
// A program that keeps polling with no key left to come would never end; it
// counts as waiting for a key once it has polled this often in a row.
constexpr long endless_poll_limit = 1'000'000;
}  // namespace

HeadlessPlatform::HeadlessPlatform(const HeadlessConfig& config)
    : CoursePlatform(config),
      more_keys_(config.more_keys),
      clock_start_seconds_(config.clock_start_seconds),
      clock_date_day_(config.clock_date_day),
      shot_dir_(config.shot_dir.empty() ? config.data_dir : config.shot_dir) {
  // Not guarded here, so an error in the configured script ends the construction, unlike one in a
  // line read later.
  append_script(config.key_script);
  // The engine reads the simulated clock, so its timing follows now_seconds_ and not real time.
  set_speech_engine(std::make_unique<TimedSilentSpeech>([this] { return now_seconds_; }));
}

void HeadlessPlatform::append_script(std::string_view text) {
  for (const ScriptToken& token : parse_key_script(text)) {
    switch (token.kind) {
      case ScriptToken::Kind::at:
        // The second holds for the steps after it until the next such token. Being a member, it
        // also carries over to lines appended later.
        current_at_seconds_ = token.at_seconds;
        break;
      case ScriptToken::Kind::shot:
        script_.push_back({true, {}, token.shot_name, current_at_seconds_});
        break;
      case ScriptToken::Kind::key:
        script_.push_back({false, token.key, {}, current_at_seconds_});
        break;
    }
  }
}

bool HeadlessPlatform::read_more_script() {
  if (more_keys_ == nullptr) return false;
  std::string line;
  while (std::getline(*more_keys_, line)) {
    try {
      append_script(line);
    } catch (const KeyScriptError& e) {
      // A driver's typo must not end the run: say so and read on.
      std::fprintf(stderr, "algebra: %s (line ignored)\n", e.what());
      continue;
    }
    // A line that yields no step, such as a blank one, is not enough; reading goes on until there
    // is something to perform.
    if (!script_.empty()) return true;
  }
  // Reading may have ended because of a stop signal, which must be told apart from the end of the
  // input.
  throw_if_stop_requested();
  return false;
}

bool HeadlessPlatform::perform(const Step& step) {
  if (step.is_shot) {
    take_shot(step.shot_name);
    return false;
  }
  return deliver_typed_key(step.key);
}

bool HeadlessPlatform::type_due_steps(bool one_program_step) {
  bool trap_ran = false;
  // Steps run in script order: an untimed step at the front holds back timed ones behind it.
  while (!script_.empty() && script_.front().at_seconds && *script_.front().at_seconds <= now_seconds_) {
    // In this mode the program gets to react to one key before the next is typed; a pause passes
    // false and lets the due keys pile up in the queue.
    if (one_program_step && has_queued_key()) break;
    const Step step = script_.front();
    script_.pop_front();
    // perform stands on the left so that it runs even when a trap has already run.
    trap_ran = perform(step) || trap_ran;
    if (one_program_step && trap_ran) break;
  }
  return trap_ran;
}

Key HeadlessPlatform::poll_key() {
  throw_if_stop_requested();
  // An empty key after a trap returns control to the program. Untimed keys are not typed by
  // polling; they wait for wait_key.
  if (type_due_steps(true)) return {};
  if (has_queued_key()) {
    empty_polls_ = 0;
    return take_queued_key();
  }
  // Polls are counted just when neither the script nor the input stream can supply a key.
  if (script_.empty() && (more_keys_ == nullptr || !more_keys_->good()) && ++empty_polls_ >= endless_poll_limit)
    throw ScriptEnded();
  return {};
}

Key HeadlessPlatform::wait_key() {
  empty_polls_ = 0;
  begin_key_wait();
  for (;;) {
    throw_if_stop_requested();
    if (type_due_steps(true)) return {};
    if (has_queued_key()) return take_queued_key();
    if (script_.empty()) {
      if (read_more_script()) continue;
      throw ScriptEnded();
    }
    const Step& next = script_.front();
    if (next.at_seconds) {
      // Nothing else will happen before that second: jump to it.
      if (*next.at_seconds > now_seconds_) now_seconds_ = *next.at_seconds;
      continue;
    }
    const Step step = next;
    script_.pop_front();
    // A trapped key ends the wait with an empty key. After a screen dump or a queued key the loop
    // goes round again, and the latter is then returned.
    if (perform(step)) return {};
  }
}

double HeadlessPlatform::seconds_since_midnight() {
  const double time_of_day = std::fmod(clock_start_seconds_ + now_seconds_, 86400.0);
  // fmod keeps the sign, so a time before the starting midnight is shifted by a day: -10 becomes
  // 86390.
  return time_of_day < 0 ? time_of_day + 86400.0 : time_of_day;
}

std::string HeadlessPlatform::local_date_time() {
  // floor matches that shift: -10 seconds is day -1, and 86400 + 100 is day 1.
  const double days_passed = std::floor((clock_start_seconds_ + now_seconds_) / 86400.0);
  return calendar_text(clock_date_day_ + static_cast<long long>(days_passed), seconds_since_midnight());
}

void HeadlessPlatform::wait_seconds(double seconds) {
  throw_if_stop_requested();
  empty_polls_ = 0;
  // From second 10 a pause of 3 has target 13; a key due at 11 is typed with the clock at 11.
  const double target = now_seconds_ + (std::isfinite(seconds) && seconds > 0 ? seconds : 0.0);
  // Keys due during the pause are typed at their own second, so a trap
  // handler sees the clock as it was then.
  while (!script_.empty() && script_.front().at_seconds && *script_.front().at_seconds <= target) {
    if (*script_.front().at_seconds > now_seconds_) now_seconds_ = *script_.front().at_seconds;
    type_due_steps(false);
  }
  now_seconds_ = target;
}

void HeadlessPlatform::bell() { trace("bell"); }

void HeadlessPlatform::take_shot(const std::string& name) {
  const int png_code = write_screenshot(shot_dir_ / (name + ".png"));
  const int text_code = write_screen_text(shot_dir_ / (name + ".txt"));
  // A failed dump is reported and the run goes on. Both files are attempted, and the picture's
  // error is named first.
  if (png_code != 0 || text_code != 0)
    std::fprintf(stderr, "algebra: could not write the screen dump %s in %s (error %d)\n", name.c_str(),
                 shot_dir_.c_str(), png_code != 0 ? png_code : text_code);
}

}  // namespace platform
