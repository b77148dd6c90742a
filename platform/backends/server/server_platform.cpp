#include "platform/backends/server/server_platform.h"

#include <algorithm>
#include <utility>

#include "platform/services/speech.h"

// Marks the notices for the message catalogue, as the course's texts are
// marked (shared/messages.h); the server gives their words (set_notice_words).
#ifndef N_
#define N_(text) text
#endif

namespace platform {

// The student's page says the words with the browser's speech synthesis
// ("speak WORDS"; "speak " alone stops it), in the voice of the course's
// language: "voice es" goes before each Spanish utterance, so a page that
// connects again mid-course still has it. The server cannot hear the page,
// so the words count as being said for as long as they take at a reading
// pace, as in a headless run, which lets a second read-aloud key stop them.
class ServerPlatform::PageSpeech : public Speech {
 public:
  explicit PageSpeech(ServerPlatform& platform)
      : platform_(platform), timing_([&platform] { return platform.trace_seconds(); }) {}
  void speak(std::string_view words) override {
    timing_.speak(words);
    send(words);
  }
  void stop() override {
    timing_.stop();
    send({});
  }
  bool is_speaking() override { return timing_.is_speaking(); }
  void set_language(SpeechLanguage language) override { language_ = language; }

 private:
  void send(std::string_view words) {
    auto page = platform_.current_page();
    if (!page) return;
    if (language_ != SpeechLanguage::english && !words.empty())
      page->send_text("voice " + std::string(speech_language_code(language_)));
    page->send_text("speak " + std::string(words));
  }
  SpeechLanguage language_ = SpeechLanguage::english;
  ServerPlatform& platform_;
  TimedSilentSpeech timing_;
};

ServerPlatform::ServerPlatform(const ServerCourseConfig& config)
    : CoursePlatform(config),
      grace_seconds_(config.grace_seconds),
      keys_per_second_(config.keys_per_second),
      key_burst_(config.key_burst),
      max_queued_keys_(config.max_queued_keys),
      record_locks_(config.record_locks),
      key_tokens_(config.key_burst) {
  set_speech_engine(std::make_unique<PageSpeech>(*this));
  events().add(place_);
}

void ServerPlatform::CoursePlace::program_started(std::string_view name) {
  *this = CoursePlace{};
  program_name = std::string(name);
}

void ServerPlatform::CoursePlace::problem_posed(std::string_view /*program*/, int problem_lesson, int problem_mode,
                                                const std::vector<TraceField>& /*fields*/) {
  // A unit test's items come from every lesson; a test of twenty items
  // that is over makes way for the next.
  const bool same_run = problem_mode == mode && (mode == 4 ? test_items_posed < 20 : problem_lesson == lesson);
  if (!same_run) {
    wrong_in_a_row = 0;
    test_items_posed = 0;
  }
  lesson = problem_lesson;
  mode = problem_mode;
  if (mode == 4) ++test_items_posed;
  problem_wrong = false;
  in_answer = false;
}

void ServerPlatform::CoursePlace::answer_awaited(std::string_view /*kind*/, std::string_view /*expected*/,
                                                 int /*max_length*/) {
  // A menu's or the sign-in's typed line is not a problem's.
  in_answer = lesson != 0;
}

void ServerPlatform::CoursePlace::answer_judged(bool right, std::string_view /*expected*/, std::string_view /*typed*/) {
  in_answer = false;
  // Only final answers are scored; a step of "Examples with help" is
  // corrected in place.
  if (mode != 3 && mode != 4) return;
  if (!right && !problem_wrong) ++wrong_in_a_row;
  if (right && !problem_wrong) wrong_in_a_row = 0;
  problem_wrong = problem_wrong || !right;
}

void ServerPlatform::set_checkpoint(std::function<bool()> checkpoint) { checkpoint_ = std::move(checkpoint); }
void ServerPlatform::set_wait_observer(std::function<void()> observer) { wait_observer_ = std::move(observer); }

// ---- The network's side ------------------------------------------------

std::shared_ptr<StudentPage> ServerPlatform::attach(std::shared_ptr<StudentPage> page) {
  std::shared_ptr<StudentPage> replaced;
  {
    std::lock_guard lock(mutex_);
    replaced = std::exchange(page_, std::move(page));
    page_is_new_ = true;
    // Keys typed into the page that was lost are not the new page's.
    arrived_.clear();
  }
  wake_.notify_all();
  return replaced;
}

bool ServerPlatform::detach(const StudentPage* page) {
  {
    std::lock_guard lock(mutex_);
    if (page_.get() != page || page_ == nullptr) return false;
    page_.reset();
    lost_at_ = Clock::now();
    checkpoint_due_ = true;
  }
  wake_.notify_all();
  return true;
}

KeyVerdict ServerPlatform::type_key(const StudentPage* page, std::string_view name) {
  const std::optional<Key> key = key_from_typed_name(name);
  if (!key) return KeyVerdict::unknown;
  {
    std::lock_guard lock(mutex_);
    if (page_.get() != page || page == nullptr) return KeyVerdict::not_attached;
    // A bucket of keys refilled at the sustained rate: a student's fastest
    // typing and a held key's repeat stay inside it, a script's flood does not.
    const Clock::time_point now = Clock::now();
    key_tokens_ = std::min(key_burst_,
                           key_tokens_ + keys_per_second_ * std::chrono::duration<double>(now - tokens_at_).count());
    tokens_at_ = now;
    if (key_tokens_ < 1) return KeyVerdict::too_fast;
    key_tokens_ -= 1;
    if (arrived_.size() >= max_queued_keys_) return KeyVerdict::dropped;
    arrived_.push_back(*key);
    key_at_ = now;
  }
  wake_.notify_all();
  return KeyVerdict::taken;
}

double ServerPlatform::seconds_since_key() {
  std::lock_guard lock(mutex_);
  return std::chrono::duration<double>(Clock::now() - key_at_).count();
}

void ServerPlatform::add_watcher(std::shared_ptr<StudentPage> watcher) {
  {
    std::lock_guard lock(mutex_);
    new_watchers_.push_back(std::move(watcher));
  }
  wake_.notify_all();
}

void ServerPlatform::remove_watcher(const StudentPage* watcher) {
  {
    std::lock_guard lock(mutex_);
    const auto same = [watcher](const std::shared_ptr<StudentPage>& held) { return held.get() == watcher; };
    std::erase_if(watchers_, same);
    std::erase_if(new_watchers_, same);
  }
  // The course tells its page when the last one went.
  wake_.notify_all();
}

void ServerPlatform::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
}

void ServerPlatform::tell_page(std::string text) {
  if (auto page = current_page()) page->send_text(std::move(text));
}

void ServerPlatform::release_page() {
  std::vector<std::shared_ptr<StudentPage>> watchers;
  {
    std::lock_guard lock(mutex_);
    page_.reset();
    watchers = std::exchange(watchers_, {});
    for (auto& watcher : new_watchers_) watchers.push_back(std::move(watcher));
    new_watchers_.clear();
  }
  for (const auto& watcher : watchers) watcher->send_text("ended");
}

// ---- The course's side -------------------------------------------------

std::shared_ptr<StudentPage> ServerPlatform::current_page() {
  std::lock_guard lock(mutex_);
  return page_;
}

void ServerPlatform::check_connection() {
  bool run_checkpoint = false;
  const Clock::time_point now = Clock::now();
  {
    std::lock_guard lock(mutex_);
    if (stopping_) throw QuitRequested();
    if (page_ == nullptr && std::chrono::duration<double>(now - lost_at_).count() >= grace_seconds_)
      throw QuitRequested();
    const bool retry_due = checkpoint_retry_at_ && now >= *checkpoint_retry_at_;
    run_checkpoint = (std::exchange(checkpoint_due_, false) || retry_due) && page_ == nullptr;
    if (page_ != nullptr) checkpoint_retry_at_.reset();
  }
  if (run_checkpoint && checkpoint_) {
    checkpoint_retry_at_.reset();
    if (checkpoint_()) {
      typed_since_checkpoint_ = false;
    } else {
      // Not stored (a full disk): the work stays in memory and is tried again.
      checkpoint_retry_at_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(checkpoint_retry_seconds));
    }
  }
}

bool ServerPlatform::take_arrived_keys(bool one_program_step) {
  bool trap_ran = false;
  while (!(one_program_step && has_queued_key())) {
    Key key;
    {
      std::lock_guard lock(mutex_);
      if (arrived_.empty()) break;
      key = std::move(arrived_.front());
      arrived_.pop_front();
    }
    typed_since_checkpoint_ = true;
    trap_ran = deliver_typed_key(key) || trap_ran;
    if (one_program_step && trap_ran) break;
  }
  return trap_ran;
}

void ServerPlatform::present_if_changed() {
  std::shared_ptr<StudentPage> page;
  bool whole = false;
  std::vector<std::shared_ptr<StudentPage>> watchers;
  std::vector<std::shared_ptr<StudentPage>> fresh;
  bool watched = false;
  {
    std::lock_guard lock(mutex_);
    page = page_;
    whole = page_is_new_ && page_ != nullptr;
    if (page_ != nullptr) page_is_new_ = false;
    watchers = watchers_;
    fresh = std::exchange(new_watchers_, {});
    watchers_.insert(watchers_.end(), fresh.begin(), fresh.end());
    watched = !watchers_.empty();
  }
  if (page != nullptr && (whole ? watched : watched != told_watched_))
    page->send_text(watched ? "watched 1" : "watched 0");
  if (page != nullptr) told_watched_ = watched;
  if (page == nullptr && !watched) return;
  const Framebuffer& fb = display().pixels();
  if (whole || !shown_ || fb.generation() != shown_generation_) {
    if (whole) shown_.reset();
    std::string update = encoder_.update(shown_, fb.pixels());
    shown_ = fb.pixels();
    shown_generation_ = fb.generation();
    if (!update.empty()) {
      for (const auto& watcher : watchers) watcher->send_screen(update);
      if (page != nullptr) page->send_screen(std::move(update));
    }
  }
  // A new watcher starts from the whole screen, the others' updates follow on from it.
  if (!fresh.empty()) {
    const std::string screen = encoder_.update(std::nullopt, fb.pixels());
    for (const auto& watcher : fresh) watcher->send_screen(screen);
  }
  if (whole && !notice_.empty()) page->send_text("notice " + notice_);
}

void ServerPlatform::sleep_until(std::optional<Clock::time_point> deadline) {
  std::unique_lock lock(mutex_);
  // While the page is lost, wake in time to end the course when the grace
  // period is over.
  if (page_ == nullptr && !stopping_) {
    auto wake_at = lost_at_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(grace_seconds_));
    if (checkpoint_retry_at_) wake_at = std::min(wake_at, *checkpoint_retry_at_);
    deadline = deadline ? std::min(*deadline, wake_at) : wake_at;
  }
  const bool new_page = (page_is_new_ && page_ != nullptr) || !new_watchers_.empty();
  auto ready = [&] {
    return stopping_ || !arrived_.empty() || checkpoint_due_ || (page_is_new_ && page_ != nullptr) ||
           !new_watchers_.empty() || (page_ != nullptr && watchers_.empty() == told_watched_);
  };
  if (new_page) return;
  if (deadline)
    wake_.wait_until(lock, *deadline, ready);
  else
    wake_.wait(lock, ready);
}

Key ServerPlatform::poll_key() {
  check_connection();
  const bool trap_ran = take_arrived_keys(true);
  present_if_changed();
  if (trap_ran) return {};
  if (has_queued_key()) return take_queued_key();
  return {};
}

Key ServerPlatform::wait_key() {
  CoursePlatform::trace("wait-key");
  if (wait_observer_) wait_observer_();
  bool told_waiting = false;
  for (;;) {
    check_connection();
    const bool trap_ran = take_arrived_keys(true);
    if (trap_ran) return {};
    if (has_queued_key()) return take_queued_key();
    const bool was_new = [&] {
      std::lock_guard lock(mutex_);
      return page_is_new_;
    }();
    present_if_changed();
    // The page learns that the course waits for a key (its scripted and
    // test clients type the next key then), again after a reconnection.
    if (!told_waiting || was_new) {
      if (auto page = current_page()) {
        page->send_text("wait");
        told_waiting = true;
      }
    }
    sleep_until(std::nullopt);
  }
}

void ServerPlatform::wait_seconds(double seconds) {
  const auto deadline = pause_deadline(seconds);
  for (;;) {
    check_connection();
    take_arrived_keys(false);
    present_if_changed();
    if (Clock::now() >= deadline) return;
    sleep_until(deadline);
  }
}

template <class Step>
int ServerPlatform::with_room(bool writes, Step&& step) {
  int code = step();
  const Clock::time_point give_up = pause_deadline(descriptor_wait_seconds);
  auto pause = std::chrono::milliseconds(10);
  while (code == error::too_many_files && Clock::now() < give_up) {
    {
      std::unique_lock lock(mutex_);
      if (wake_.wait_for(lock, pause, [this] { return stopping_; })) break;
    }
    pause = std::min(pause * 2, std::chrono::milliseconds(200));
    code = step();
  }
  if (code == error::disk_full) {
    notice_of_room_ = true;
    tell_notice(N_("The server's disk is full, so your work cannot be stored just now. It is kept: press the space "
                   "bar to try again in a while."));
  } else if (code == error::too_many_files) {
    notice_of_room_ = false;
    tell_notice(N_("The server is too busy to open your records just now. Your work is kept: press the space bar to "
                   "try again."));
  } else if (code == error::ok && !notice_.empty() && (writes || !notice_of_room_)) {
    tell_notice({});
  }
  return code;
}

void ServerPlatform::records_store_answered(int code) {
  if (code == error::disk_not_ready) {
    notice_of_store_ = true;
    tell_notice(N_("The records database cannot be reached just now. Your work is kept and will be stored: press "
                   "the space bar to try again in a moment."));
  } else if (code == error::ok && notice_of_store_) {
    notice_of_store_ = false;
    tell_notice({});
  }
}

void ServerPlatform::set_notice_words(std::function<std::string(std::string_view english)> words) {
  notice_words_ = std::move(words);
}

void ServerPlatform::tell_notice(std::string_view english) {
  std::string notice = english.empty() || !notice_words_ ? std::string(english) : notice_words_(english);
  if (notice == notice_) return;
  notice_ = std::move(notice);
  if (auto page = current_page()) page->send_text("notice " + notice_);
}

int ServerPlatform::open_record_file(std::string_view name) {
  return with_room(false, [&] { return CoursePlatform::open_record_file(name); });
}

int ServerPlatform::file_size(std::string_view name, std::uint64_t& size) {
  return with_room(false, [&] { return CoursePlatform::file_size(name, size); });
}

int ServerPlatform::read_at(std::string_view name, std::uint64_t offset, std::span<std::uint8_t> out,
                            std::size_t& bytes_read) {
  return with_room(false, [&] { return CoursePlatform::read_at(name, offset, out, bytes_read); });
}

int ServerPlatform::write_at(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> data) {
  return with_room(true, [&] { return CoursePlatform::write_at(name, offset, data); });
}

int ServerPlatform::write_text_file(std::string_view name, std::string_view text) {
  return with_room(true, [&] { return CoursePlatform::write_text_file(name, text); });
}

int ServerPlatform::read_whole_file(std::string_view name, std::vector<std::uint8_t>& out) {
  return with_room(false, [&] { return CoursePlatform::read_whole_file(name, out); });
}

int ServerPlatform::write_at_unflushed(std::string_view name, std::uint64_t offset,
                                       std::span<const std::uint8_t> data) {
  return with_room(true, [&] { return write_record_unflushed(name, offset, data); });
}

int ServerPlatform::flush_record_file(std::string_view name) {
  return with_room(true, [&] { return record_file_flushed(name); });
}

int ServerPlatform::lock_record_file(std::string_view name) {
  return with_room(false, [&] { return lock_once(name); });
}

int ServerPlatform::lock_once(std::string_view name) {
  // A file this course holds already is the file store's business (it
  // answers at once); the turn is taken once.
  if (record_locks_ == nullptr || queue_turns_.contains(name)) return CoursePlatform::lock_record_file(name);
  // Past the file store's own wait the file system's lock is asked for all
  // the same: its failure then says who holds the file.
  const auto wait = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(FileStore::lock_wait_seconds));
  const bool turn = record_locks_->acquire(name, Clock::now() + wait);
  const int code = CoursePlatform::lock_record_file(name);
  if (turn && code != error::ok) record_locks_->release(name);
  if (turn && code == error::ok) queue_turns_.emplace(name);
  return code;
}

void ServerPlatform::unlock_record_file(std::string_view name) {
  CoursePlatform::unlock_record_file(name);
  if (const auto held = queue_turns_.find(name); held != queue_turns_.end()) {
    queue_turns_.erase(held);
    record_locks_->release(name);
  }
}

double ServerPlatform::seconds_since_midnight() { return local_seconds_since_midnight(); }

void ServerPlatform::bell() {
  CoursePlatform::trace("bell");
  if (auto page = current_page()) page->send_text("bell");
}

double ServerPlatform::trace_seconds() { return std::chrono::duration<double>(Clock::now() - started_).count(); }

}  // namespace platform
