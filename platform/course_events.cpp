/*
 * Fans each course event out to the observers in the hub's list, synchronously and in list order,
 * so the program goes on only when the last observer has returned. The hub holds bare pointers and
 * owns none of them.
 */
#include "platform/course_events.h"

#include <algorithm>

namespace platform {

// Compares addresses, not contents, and drops every entry for the observer, even if it was added
// twice.
void CourseEvents::remove(const CourseObserver& observer) { std::erase(observers_, &observer); }

void CourseEvents::program_started(std::string_view name) {
  // Adding or removing an observer inside a handler would change the vector under this loop and
  // invalidate its iterators.
  for (CourseObserver* observer : observers_) observer->program_started(name);
}

void CourseEvents::screen_shown() {
  for (CourseObserver* observer : observers_) observer->screen_shown();
}

void CourseEvents::problem_posed(std::string_view program, int lesson, int mode,
                                 const std::vector<TraceField>& fields) {
  // The same views and field list reach each observer uncopied; one that needs them after the call
  // must copy them.
  for (CourseObserver* observer : observers_) observer->problem_posed(program, lesson, mode, fields);
}

void CourseEvents::answer_awaited(std::string_view kind, std::string_view expected, int max_length) {
  for (CourseObserver* observer : observers_) observer->answer_awaited(kind, expected, max_length);
}

void CourseEvents::space_bar_awaited() {
  for (CourseObserver* observer : observers_) observer->space_bar_awaited();
}

void CourseEvents::space_bar_pressed() {
  for (CourseObserver* observer : observers_) observer->space_bar_pressed();
}

void CourseEvents::answer_judged(bool right, std::string_view expected, std::string_view typed) {
  for (CourseObserver* observer : observers_) observer->answer_judged(right, expected, typed);
}

void CourseEvents::unit_left(std::string_view program) {
  for (CourseObserver* observer : observers_) observer->unit_left(program);
}

void CourseEvents::speech(std::string_view words) {
  for (CourseObserver* observer : observers_) observer->speech(words);
}

}  // namespace platform
