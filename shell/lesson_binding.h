// A lesson's screens made from its four step functions and the problem
// they show: each step is a function of the running program or of its
// shell state, and of the problem record, so a lesson file holds its steps
// and one line that hands them to the shell, not four lambdas of its own.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "shell/shell_state.h"
#include "shell/unit.h"

namespace shell {

namespace binding {

// Runs `step` for `program` on `problem`: with the whole program when the
// step takes it (it praises or reads the unit's error handler), otherwise
// with its shell state.
template <class Step, class Problem>
void run_step(const Step& step, UnitProgram& program, Problem& problem) {
  if constexpr (std::is_invocable_v<const Step&, UnitProgram&, Problem&>) {
    step(program, problem);
  } else {
    step(program.shell, problem);
  }
}

// The screen of `step` on the problem `held` points to (a plain pointer to
// the program's record, or a shared pointer to what a lesson's screens of
// one problem share); nullptr: no screen.
template <class Holder, class Step>
LessonScreen screen(Holder held, Step step) {
  if constexpr (std::is_same_v<Step, std::nullptr_t>) {
    return {};
  } else {
    return [held, step](UnitProgram& program) { run_step(step, program, *held); };
  }
}

// The four screens of one lesson on the problem `held` points to.
template <class Holder, class Show, class Demonstrate, class Help, class Final>
LessonScreens screens(const Holder& held, Show show, Demonstrate demonstrate, Help with_help, Final final_answer,
                      unsigned vertical_modes) {
  return {.problem = screen(held, show),
          .demonstration = screen(held, demonstrate),
          .with_help = screen(held, with_help),
          .final_answer = screen(held, final_answer),
          .vertical_modes = vertical_modes};
}

}  // namespace binding

// The screens of a lesson on `problem`, held by reference (the program's
// record, drawn anew before every problem). A step may be nullptr for a
// screen the lesson does not have.
template <class Problem, class Show, class Demonstrate, class Help, class Final>
LessonScreens lesson_screens(const Problem& problem, Show show, Demonstrate demonstrate, Help with_help,
                             Final final_answer, unsigned vertical_modes = 0) {
  return binding::screens(&problem, show, demonstrate, with_help, final_answer, vertical_modes);
}

// The same for steps that share working state of one problem (`shared`,
// which the screens keep alive) besides the record it refers to.
template <class Shared, class Show, class Demonstrate, class Help, class Final>
LessonScreens shared_lesson_screens(std::shared_ptr<Shared> shared, Show show, Demonstrate demonstrate, Help with_help,
                                    Final final_answer, unsigned vertical_modes = 0) {
  return binding::screens(shared, show, demonstrate, with_help, final_answer, vertical_modes);
}

}  // namespace shell
