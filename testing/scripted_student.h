// A scripted student for whole course runs on the headless backend: the
// course's headless student (runner/headless_student.h), which types the
// plan's keys, every expected answer and the space bar at pauses, with the
// tests' own choices on top: answers typed wrong as a policy decides, exact
// keys for the next answers, and the screens shown at space-bar pauses.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/raster/text.h"
#include "runner/headless_student.h"
#include "testing/trace_lines.h"

namespace course {

class ScriptedStudent : public HeadlessStudent {
 public:
  // Whether the answers of the problem with this ordinal (0 for the first
  // problem of the run, counted by the navigation keys typed) are right.
  using AnswerPolicy = std::function<bool(int problem_ordinal)>;

  ScriptedStudent() {
    answer_with([this](const AnswerWait& wait) {
      if (!typed_answers_.empty()) {
        std::string keys = typed_answers_.front();
        typed_answers_.pop_front();
        return keys;
      }
      return policy_(problems_navigated()) ? typed_text(wait.expected) : wrong_answer(wait.expected, wait.max_length);
    });
    on_space_bar_wait(
        [this] { pause_screens_.push_back(platform::decode_text_grid(attached_platform().display().pixels())); });
  }

  void answer_policy(AnswerPolicy policy) { policy_ = std::move(policy); }
  // Exact keys (script notation) for the next answers, before the policy applies.
  void typed_answers(std::vector<std::string> answers) {
    typed_answers_.insert(typed_answers_.end(), answers.begin(), answers.end());
  }

  // The text grid each time the space bar was waited for, in order.
  const std::vector<std::vector<std::string>>& pause_screens() const { return pause_screens_; }

 private:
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
    return static_cast<int>(wrong.size()) < max_length ? typed_text(wrong) + " <Enter>" : typed_text(wrong);
  }

  std::deque<std::string> typed_answers_;
  AnswerPolicy policy_ = [](int) { return true; };
  std::vector<std::vector<std::string>> pause_screens_;
};

}  // namespace course
