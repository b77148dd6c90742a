// Typed events of the course, for whatever follows a run as it happens:
// the run trace writes them as its lines, the classroom server keeps from
// them where each student is, the worksheet maker takes the problems it
// prints. Observers read the events' values, never the trace's text, so a
// change of the trace's wording breaks none of them.
//
// The platform owns one hub (Platform::events()); the programs fire the
// events through it on their own thread, and every observer added sees each
// event at once, in the order observers were added.
#pragma once

#include <string_view>
#include <vector>

#include "platform/trace_field.h"

namespace platform {

class CourseObserver {
 public:
  virtual ~CourseObserver() = default;

  // A program of the course starts at its beginning: the first one of the
  // run, and each one a hand-over names. `name` as the course's program
  // list spells it ("startup", "VESKO1", "tamri11", ...).
  virtual void program_started(std::string_view name) { (void)name; }
  // A new screen begins (a menu, a cleared work area, a prompt that is
  // read out by itself): what was said about the screen before is stale.
  virtual void screen_shown() {}
  // A problem is put on the screen: the unit's program (in capitals), the
  // current lesson (1..4) and mode (1..3, 4 the unit test), and the unit's
  // problem record under its field names ("a", "answer_text", ...).
  virtual void problem_posed(std::string_view program, int lesson, int mode, const std::vector<TraceField>& fields) {
    (void)program;
    (void)lesson;
    (void)mode;
    (void)fields;
  }
  // An answer entry starts waiting for the student's keys: its kind
  // ("glyph", "text", "step", "line" ...), the text it expects ("" for a
  // line, which takes any text) and the most keys it takes.
  virtual void answer_awaited(std::string_view kind, std::string_view expected, int max_length) {
    (void)kind;
    (void)expected;
    (void)max_length;
  }
  // The program waits for the space bar (the bar's space-bar picture is up),
  // and the space bar has ended that wait.
  virtual void space_bar_awaited() {}
  virtual void space_bar_pressed() {}
  // An answer entry (an answer, a step, a typed line such as a name) has
  // been judged once: whether it is right, the text the reader expected
  // ("" for a line, which takes any text) and what the student typed.
  virtual void answer_judged(bool right, std::string_view expected, std::string_view typed) {
    (void)right;
    (void)expected;
    (void)typed;
  }
  // The student leaves the unit `program` by its contents menu's last
  // item; the hand-back to its volume menu follows.
  virtual void unit_left(std::string_view program) { (void)program; }
  // The speech service starts saying `words` (cutting off what it said).
  virtual void speech(std::string_view words) { (void)words; }
};

// Passes every event on to the observers added, in the order they were
// added. Observers are added and removed between events, never from inside
// one; an observer must be removed before it goes (ObserverAdded does).
class CourseEvents final : public CourseObserver {
 public:
  void add(CourseObserver& observer) { observers_.push_back(&observer); }
  // Removes `observer` (nothing when it was not added).
  void remove(const CourseObserver& observer);

  void program_started(std::string_view name) override;
  void screen_shown() override;
  void problem_posed(std::string_view program, int lesson, int mode, const std::vector<TraceField>& fields) override;
  void answer_awaited(std::string_view kind, std::string_view expected, int max_length) override;
  void space_bar_awaited() override;
  void space_bar_pressed() override;
  void answer_judged(bool right, std::string_view expected, std::string_view typed) override;
  void unit_left(std::string_view program) override;
  void speech(std::string_view words) override;

 private:
  std::vector<CourseObserver*> observers_;
};

// An observer added to a hub for the lifetime of this object.
class ObserverAdded {
 public:
  ObserverAdded(CourseEvents& events, CourseObserver& observer) : events_(events), observer_(observer) {
    events_.add(observer_);
  }
  ~ObserverAdded() { events_.remove(observer_); }
  ObserverAdded(const ObserverAdded&) = delete;
  ObserverAdded& operator=(const ObserverAdded&) = delete;

 private:
  CourseEvents& events_;
  CourseObserver& observer_;
};

}  // namespace platform
