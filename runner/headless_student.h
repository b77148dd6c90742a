// A student at the keyboard of a headless course run. The keys of the menus
// and the navigation bar come from a plan; whenever the program waits in an
// answer reader the student types an answer (the expected one, unless told
// otherwise), and whenever it waits for the space bar the student presses
// it. The keys go through the headless backend's "more keys" stream, one
// line each time the program has used up what was typed, so every decision
// sees the run so far. The worksheets let it work a lesson in Practice to
// collect the problems the course poses and the answers it accepts; the
// tests' scripted student (testing/scripted_student.h) adds wrong answers
// and typed keys on top of it. A header on the platform alone, so that a
// test of the shell can drive a run without the runner's library.
#pragma once

#include <deque>
#include <functional>
#include <istream>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_platform.h"
#include "platform/course_events.h"

namespace course {

// The keys, in script notation, that type `text`.
inline std::string typed_text(const std::string& text) { return "\"" + text + "\""; }

class HeadlessStudent : private platform::CourseObserver {
 public:
  // An answer reader waiting for the student.
  struct AnswerWait {
    std::string expected;  // the answer the reader takes as right
    int max_length = 1;    // the field's length
  };
  // The keys (script notation) the student types for an answer.
  using Answerer = std::function<std::string(const AnswerWait&)>;

  HeadlessStudent();
  HeadlessStudent(const HeadlessStudent&) = delete;
  HeadlessStudent& operator=(const HeadlessStudent&) = delete;

  // The stream to hand to HeadlessConfig::more_keys.
  std::istream* keys() { return &stream_; }
  // The platform whose course the student follows (by its events); before
  // the run starts. The student must outlive the platform's run:
  // intentionally it stays an observer to the end (the platform, made
  // after the student, goes first).
  void attach(platform::HeadlessPlatform& platform) {
    platform_ = &platform;
    platform.events().add(*this);
  }
  platform::HeadlessPlatform& attached_platform() const { return *platform_; }

  // Menu and navigation keys, in script notation ("1", "<Left>", ...).
  void plan(std::vector<std::string> keys) { plan_.insert(plan_.end(), keys.begin(), keys.end()); }
  // What the student types for each answer; by default the expected one.
  void answer_with(Answerer answerer) { answerer_ = std::move(answerer); }
  // Called whenever an answer reader waits, before the student types, with
  // the expected answer; the screen shows the problem as the student sees it.
  void on_answer_wait(std::function<void(const std::string& expected)> watcher) { answer_watcher_ = std::move(watcher); }
  // Called whenever the program starts waiting for the space bar.
  void on_space_bar_wait(std::function<void()> watcher) { space_watcher_ = std::move(watcher); }

  // The navigation keys (<Left>, <Right>) of the plan typed so far.
  int problems_navigated() const { return navigated_; }

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(HeadlessStudent& student) : student_(student) {}

   protected:
    int_type underflow() override;

   private:
    HeadlessStudent& student_;
    std::string line_;
  };

  // The next line of keys: an answer, the space bar or the plan's next key;
  // "" when the plan is used up.
  std::string next_line();
  // What the program waits for, as the course's events tell it.
  void answer_awaited(std::string_view kind, std::string_view expected, int max_length) override;
  void answer_judged(bool right, std::string_view expected, std::string_view typed) override;
  void space_bar_awaited() override;
  void space_bar_pressed() override;

  Buffer buffer_;
  std::istream stream_;
  platform::HeadlessPlatform* platform_ = nullptr;
  std::deque<std::string> plan_;
  Answerer answerer_;
  std::function<void(const std::string&)> answer_watcher_;
  std::function<void()> space_watcher_;
  bool answer_pending_ = false;
  bool space_pending_ = false;
  AnswerWait answer_wait_;
  int navigated_ = 0;
};

inline HeadlessStudent::HeadlessStudent()
    : buffer_(*this), stream_(&buffer_), answerer_([](const AnswerWait& wait) { return typed_text(wait.expected); }) {}

inline HeadlessStudent::Buffer::int_type HeadlessStudent::Buffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  line_ = student_.next_line();
  if (line_.empty()) return traits_type::eof();
  line_ += '\n';
  setg(line_.data(), line_.data(), line_.data() + line_.size());
  return traits_type::to_int_type(*gptr());
}

// A typed line (a name) is the plan's to type, not an answer's.
inline void HeadlessStudent::answer_awaited(std::string_view kind, std::string_view expected, int max_length) {
  if (kind == "line") return;
  answer_pending_ = true;
  answer_wait_ = {std::string(expected), max_length};
}

inline void HeadlessStudent::answer_judged(bool, std::string_view, std::string_view) { answer_pending_ = false; }

inline void HeadlessStudent::space_bar_awaited() {
  space_pending_ = true;
  if (space_watcher_) space_watcher_();
}

// Other keys are discarded by the pause, which goes on waiting; a space
// typed by a script ends it as well as the student's own.
inline void HeadlessStudent::space_bar_pressed() { space_pending_ = false; }

inline std::string HeadlessStudent::next_line() {
  if (answer_pending_) {
    answer_pending_ = false;  // typed once; the reader's judged event follows
    if (answer_watcher_) answer_watcher_(answer_wait_.expected);
    return answerer_(answer_wait_);
  }
  if (space_pending_) {
    space_pending_ = false;
    return "<Space>";
  }
  if (plan_.empty()) return {};
  std::string key = plan_.front();
  plan_.pop_front();
  if (key == "<Left>" || key == "<Right>") ++navigated_;
  return key.front() == '<' ? key : typed_text(key);
}

}  // namespace course
