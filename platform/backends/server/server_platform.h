// The classroom server's backend: one course per student connection, run on
// a thread of its own. Its screen goes to the student's page as updates of
// the changed rows (screen_update.h), the bell as a message; its keys come
// from the page's messages, handed in by the connection's network thread.
// The course's key waits block on a condition variable that a key, a
// (re)connection or the server's stop wakes, so an idle course runs nothing.
//
// A lost connection leaves the course waiting: the work of a running unit
// is stored at once (the checkpoint), and a new connection within the
// grace period takes the course up where it was. When the grace period
// passes, or the server stops, the course's next wait throws QuitRequested
// and the course ends as a closed window ends it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/course_platform.h"
#include "platform/backends/server/record_lock_queue.h"
#include "platform/backends/server/screen_update.h"

namespace platform {

// Where a course's output goes: the student's page. Called on the course's
// thread; an implementation queues the message for its connection and
// returns without waiting for the network.
class StudentPage {
 public:
  virtual ~StudentPage() = default;
  // A screen update (binary message).
  virtual void send_screen(std::string update) = 0;
  // A text message: "wait" (the course waits for a key), "bell", "speak
  // WORDS" (read aloud; no words: stop speaking).
  virtual void send_text(std::string text) = 0;
};

struct ServerCourseConfig : CommonConfig {
  double grace_seconds = 120;     // how long a course waits for its page to come back
  double keys_per_second = 40;    // sustained key rate a page may type
  double key_burst = 80;          // keys it may type at once beyond that rate
  std::size_t max_queued_keys = 64;  // keys not yet read; more are dropped
  // Shared by the courses of one server on one data directory; none: each
  // course asks the file system alone.
  std::shared_ptr<RecordLockQueue> record_locks;
};

enum class KeyVerdict {
  taken,      // queued for the course
  dropped,    // the course has this many keys unread; the key is left out
  unknown,    // no key of the course has that name
  too_fast,   // the page types faster than any student: the connection should go
  not_attached,  // another page took the course over
};

class ServerPlatform : public CoursePlatform {
 public:
  explicit ServerPlatform(const ServerCourseConfig& config);

  // ---- The course's side (its own thread) ----------------------------
  Key poll_key() override;
  Key wait_key() override;
  double seconds_since_midnight() override;
  void wait_seconds(double seconds) override;
  void bell() override;
  // The file's turn among this server's courses (RecordLockQueue), then
  // the file system's lock as every backend takes it.
  int lock_record_file(std::string_view name) override;
  void unlock_record_file(std::string_view name) override;
  // Flushed after the lock is let go, so that a hundred saves at once wait
  // for the disk side by side, not one after the other.
  int write_at_unflushed(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> data) override;
  int flush_record_file(std::string_view name) override;
  // The record files' steps as every backend takes them, except that a
  // step refused for want of descriptors (67) is tried again for a few
  // seconds first: the server's other courses let theirs go within
  // moments. A step that fails for lack of room (61) or of descriptors
  // tells the page ("notice WORDS"), which is told again (an empty notice)
  // once a step of that kind succeeds; the course's error handler retries
  // the step meanwhile, the work kept in memory.
  int open_record_file(std::string_view name) override;
  int file_size(std::string_view name, std::uint64_t& size) override;
  int read_at(std::string_view name, std::uint64_t offset, std::span<std::uint8_t> out,
              std::size_t& bytes_read) override;
  int write_at(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> data) override;
  int write_text_file(std::string_view name, std::string_view text) override;
  int read_whole_file(std::string_view name, std::vector<std::uint8_t>& out) override;

  // What a call of a records store that is not the platform's files (the
  // records database) answered, on the course's thread: 71 (the store
  // cannot be reached) tells the page that the work is kept and will be
  // stored; the next call answered 0 takes the notice back. Other codes
  // leave the notice as it is (the error handler shows them).
  void records_store_answered(int code);
  // The words of a notice in the course's language, from its English
  // (none: the English itself); set before the course runs. Called on the
  // course's thread, so it may read the course's state.
  void set_notice_words(std::function<std::string(std::string_view english)> words);

  // Runs on the course's thread when its page was lost, while the course
  // waits; the session stores a running unit's work there and returns
  // whether it was stored. One that was not is run again every
  // checkpoint_retry_seconds while the page stays away.
  void set_checkpoint(std::function<bool()> checkpoint);
  static constexpr double checkpoint_retry_seconds = 5;
  static constexpr double descriptor_wait_seconds = 3;
  // Runs on the course's thread each time it begins to wait for a key,
  // after every program and problem event has been seen: the session
  // publishes who is signed in and where.
  void set_wait_observer(std::function<void()> observer);
  // The running program's name and the last problem's lesson and mode (0
  // before the first problem of the program). Course's thread only.
  const std::string& program_name() const { return place_.program_name; }
  // False once the checkpoint ran, until the course takes another key: a
  // course that ends then has nothing newer to store, and storing its
  // matrix again could overwrite what the student did since in a newer
  // course (signed in again from a new tab).
  bool typed_since_checkpoint() const { return typed_since_checkpoint_; }
  int lesson() const { return place_.lesson; }
  int mode() const { return place_.mode; }
  // Problems of the running Practice run or unit test (modes 3 and 4)
  // judged wrong one after another, the latest last: a problem counts once,
  // at its first wrong answer; a right answer to a problem not yet wrong
  // ends the run, as does a new lesson, mode or program.
  int wrong_in_a_row() const { return place_.wrong_in_a_row; }
  // Items of the running unit test put on the screen so far.
  int test_items_posed() const { return place_.test_items_posed; }
  // An answer entry of a problem waits for the student's keys.
  bool in_answer() const { return place_.in_answer; }

  // ---- The network's side (any thread) -------------------------------
  // A page (new, or back after a loss): it is sent the whole screen next.
  // Returns the page it replaces, if any (another tab that had the course).
  std::shared_ptr<StudentPage> attach(std::shared_ptr<StudentPage> page);
  // The page is gone: the grace period starts. Only when `page` is still
  // the attached one (returns false otherwise).
  bool detach(const StudentPage* page);
  // A key that `page` typed, by its typed name (key_from_typed_name).
  KeyVerdict type_key(const StudentPage* page, std::string_view name);
  // Seconds since the attached page typed a key the course took (or,
  // before the first, since the course started).
  double seconds_since_key();
  // A read-only view of the screen (a teacher watching): sent the whole
  // screen next, then every update the page gets; it types nothing. While
  // one watches, the page is told "watched 1" ("watched 0" once none does).
  void add_watcher(std::shared_ptr<StudentPage> watcher);
  void remove_watcher(const StudentPage* watcher);
  // Ends the course at its next wait or pause (the server stops).
  void stop();
  // A text message to the attached page, if any ("ended" when the course is over).
  void tell_page(std::string text);
  // Lets go of the page and the watchers (each told "ended") once the
  // course has ended (their connections hold the course's session, so each
  // would keep the other alive).
  void release_page();

 protected:
  double trace_seconds() override;

 private:
  using Clock = std::chrono::steady_clock;
  // Moves keys that arrived into the course's queue and runs traps, as
  // the other backends do with their events; true when a trap handler ran.
  bool take_arrived_keys(bool one_program_step);
  // Throws QuitRequested when the server stops or the grace period is
  // over; runs the checkpoint once after a loss. Called with no lock held.
  void check_connection();
  // Sends what changed on the screen, or the whole screen to a new page.
  void present_if_changed();
  // Sleeps until something arrives or `deadline` passes.
  void sleep_until(std::optional<Clock::time_point> deadline);
  class PageSpeech;
  std::shared_ptr<StudentPage> current_page();
  // Runs a record file's step, again while it is refused for want of
  // descriptors (for a while), and tells the page of a lack of room.
  template <class Step>
  int with_room(bool writes, Step&& step);
  // Tells the page `english` in the course's language ("": the fault passed).
  void tell_notice(std::string_view english);
  int lock_once(std::string_view name);

  const double grace_seconds_;
  const double keys_per_second_;
  const double key_burst_;
  const std::size_t max_queued_keys_;
  const std::shared_ptr<RecordLockQueue> record_locks_;
  const Clock::time_point started_ = Clock::now();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Key> arrived_;            // typed, not yet taken by the course
  std::shared_ptr<StudentPage> page_;  // none while lost
  std::vector<std::shared_ptr<StudentPage>> watchers_;  // in step with the page's screen
  std::vector<std::shared_ptr<StudentPage>> new_watchers_;  // to be sent the whole screen
  Clock::time_point key_at_ = Clock::now();
  bool page_is_new_ = true;            // send the whole screen next
  bool checkpoint_due_ = false;        // lost, checkpoint not yet run
  bool stopping_ = false;
  Clock::time_point lost_at_{};
  double key_tokens_;
  Clock::time_point tokens_at_ = Clock::now();

  // The course's thread only.
  std::optional<Clock::time_point> checkpoint_retry_at_;  // a checkpoint that failed runs again then
  std::function<std::string(std::string_view)> notice_words_;
  std::string notice_;  // told to the page (again to a new one) until the fault passes
  bool notice_of_room_ = false;  // the notice is of a full disk (else of descriptors)
  bool notice_of_store_ = false;  // the notice is of the records database
  std::optional<ScreenPixels> shown_;
  ScreenUpdateEncoder encoder_;
  std::uint64_t shown_generation_ = 0;
  bool told_watched_ = false;  // the page was told that a teacher watches
  std::function<bool()> checkpoint_;
  std::function<void()> wait_observer_;
  bool typed_since_checkpoint_ = true;
  std::set<std::string, std::less<>> queue_turns_;  // files whose turn this course holds

  // Where the course is, from its events: the running program, the
  // lesson and mode of its last problem, and how that run goes.
  struct CoursePlace final : CourseObserver {
    void program_started(std::string_view name) override;
    void screen_shown() override { in_answer = false; }
    void problem_posed(std::string_view program, int problem_lesson, int problem_mode,
                       const std::vector<TraceField>& fields) override;
    void answer_awaited(std::string_view kind, std::string_view expected, int max_length) override;
    void answer_judged(bool right, std::string_view expected, std::string_view typed) override;
    std::string program_name;
    int lesson = 0;
    int mode = 0;
    int wrong_in_a_row = 0;
    int test_items_posed = 0;
    bool in_answer = false;
    bool problem_wrong = false;  // the last problem had a wrong answer
  };
  CoursePlace place_;
};

}  // namespace platform
