// A scripted student for whole course runs on the headless backend. The
// keys of the menus and the navigation bar come from a plan; whenever the
// program waits in an answer reader the student types the expected answer
// (or a wrong one, as the answer policy decides), and whenever it waits for
// the space bar the student presses it. The keys are fed through the
// headless backend's "more keys" stream, one line each time the program has
// used up what was typed, so every decision sees the run's trace so far.
// The tests drive units with it; the worksheet maker lets it work a lesson
// to collect the problems the course poses and the answers it accepts, which
// is why it is a header on the platform alone, needing nothing of the
// harness.
#pragma once

#include <deque>
#include <functional>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_platform.h"
#include "platform/raster/text.h"

namespace course {


// One field of a trace line ("expected", "kind", ...), as text; "" if absent.
inline std::string trace_field(const std::string& line, const std::string& name) {
  const std::string tag = "\"" + name + "\":";
  auto at = line.find(tag);
  if (at == std::string::npos) return {};
  at += tag.size();
  if (line[at] == '"') {
    std::string out;
    for (std::size_t i = at + 1; i < line.size() && line[i] != '"'; ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) ++i;
      out += line[i];
    }
    return out;
  }
  const auto end = line.find_first_of(",}", at);
  return line.substr(at, end - at);
}
inline std::string trace_event(const std::string& line) { return trace_field(line, "event"); }

class ScriptedStudent {
 public:
  // Whether the answers of the problem with this ordinal (0 for the first
  // problem of the run, counted by the navigation keys typed) are right.
  using AnswerPolicy = std::function<bool(int problem_ordinal)>;

  ScriptedStudent() : buffer_(*this), stream_(&buffer_) {}

  // The stream to hand to HeadlessConfig::more_keys.
  std::istream* keys() { return &stream_; }
  void attach(platform::HeadlessPlatform& platform) { platform_ = &platform; }

  // Menu and navigation keys, in script notation ("1", "<Left>", ...).
  void plan(std::vector<std::string> keys) { plan_.insert(plan_.end(), keys.begin(), keys.end()); }
  void answer_policy(AnswerPolicy policy) { policy_ = std::move(policy); }
  // Exact keys (script notation) for the next answers, before the policy applies.
  void typed_answers(std::vector<std::string> answers) {
    typed_answers_.insert(typed_answers_.end(), answers.begin(), answers.end());
  }

  // Called whenever an answer reader waits, before the student types, with
  // the expected answer; the screen shows the problem as the student sees it.
  void on_answer_wait(std::function<void(const std::string& expected)> watcher) { answer_watcher_ = std::move(watcher); }

  // The text grid each time the space bar was waited for, in order.
  const std::vector<std::vector<std::string>>& pause_screens() const { return pause_screens_; }
  int problems_navigated() const { return navigated_; }

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(ScriptedStudent& driver) : driver_(driver) {}

   protected:
    int_type underflow() override {
      if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
      line_ = driver_.next_line();
      if (line_.empty()) return traits_type::eof();
      line_ += '\n';
      setg(line_.data(), line_.data(), line_.data() + line_.size());
      return traits_type::to_int_type(*gptr());
    }

   private:
    ScriptedStudent& driver_;
    std::string line_;
  };

  static std::string quoted(const std::string& text) { return "\"" + text + "\""; }

  // A wrong answer that the unit's reader still takes key by key and that
  // ends the entry: the expected text with its first digit changed (1 to 2,
  // any other to 1), or else its first relation sign turned round, followed
  // by Enter when the field is longer; an expected text with neither is
  // answered by a single other digit.
  static std::string wrong_answer(const std::string& expected, int max_length) {
    std::string wrong = expected;
    const auto digit = wrong.find_first_of("0123456789");
    const auto sign = wrong.find_first_of("<>");
    if (digit != std::string::npos) {
      wrong[digit] = wrong[digit] == '1' ? '2' : '1';
    } else if (sign != std::string::npos) {
      wrong[sign] = wrong[sign] == '<' ? '>' : '<';
    } else {
      wrong = expected == "1" ? "2" : "1";
    }
    return static_cast<int>(wrong.size()) < max_length ? quoted(wrong) + " <Enter>" : quoted(wrong);
  }

  std::string next_line() {
    const auto& lines = platform_->trace_lines();
    for (; seen_ < lines.size(); ++seen_) {
      const std::string& line = lines[seen_];
      const std::string event = trace_event(line);
      if (event == "answer" && trace_field(line, "kind") != "line") {
        answer_pending_ = true;
        expected_ = trace_field(line, "expected");
        max_length_ = std::stoi(trace_field(line, "max"));
      } else if (event == "judged") {
        answer_pending_ = false;
      } else if (event == "pause" && trace_field(line, "seconds") == "space-bar") {
        space_pending_ = true;
        pause_screens_.push_back(platform::decode_text_grid(platform_->display().pixels()));
      } else if (event == "key" && trace_field(line, "key") == "<Space>") {
        // Other keys are discarded by the pause, which goes on waiting.
        space_pending_ = false;
      }
    }
    if (answer_pending_) {
      answer_pending_ = false;  // typed once; the reader's judged event follows
      if (answer_watcher_) answer_watcher_(expected_);
      if (!typed_answers_.empty()) {
        std::string keys = typed_answers_.front();
        typed_answers_.pop_front();
        return keys;
      }
      return policy_(navigated_) ? quoted(expected_) : wrong_answer(expected_, max_length_);
    }
    if (space_pending_) {
      space_pending_ = false;
      return "<Space>";
    }
    if (plan_.empty()) return {};
    std::string key = plan_.front();
    plan_.pop_front();
    if (key == "<Left>" || key == "<Right>") ++navigated_;
    return key.front() == '<' ? key : quoted(key);
  }

  Buffer buffer_;
  std::istream stream_;
  platform::HeadlessPlatform* platform_ = nullptr;
  std::deque<std::string> plan_;
  std::deque<std::string> typed_answers_;
  AnswerPolicy policy_ = [](int) { return true; };
  std::size_t seen_ = 0;
  bool answer_pending_ = false;
  bool space_pending_ = false;
  std::string expected_;
  int max_length_ = 1;
  int navigated_ = 0;
  std::vector<std::vector<std::string>> pause_screens_;
  std::function<void(const std::string&)> answer_watcher_;
};

}  // namespace course
