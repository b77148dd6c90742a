// The screens lessons 2, "Combining Inequalities", and 3, "Absolute Value",
// share: two simple inequalities solved one after the other, solution 1
// drawn as a ray above the axis and solution 2 below it, one routine per
// mode. Lesson 2 then names the common solution set and marks it on the
// axis, lesson 3 (the two cases of one absolute-value inequality) may ask
// for an unreduced fraction; their opening screens are their own files.
#include "shell/lesson_binding.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "shell/screen.h"
#include "units/inequalities/lessons.h"
#include "units/inequalities/solution_set.h"
#include "units/inequalities/unit_tables.h"

namespace inequalities {

namespace {

bool combining(const Problem& p) { return p.lesson == 2; }

// The row of the first inequality and its solution; the second is 20 lower.
int first_row_y(const Problem& p) { return combining(p) ? 106 : 115; }

// Lesson 3 asks for a fractional boundary as the unreduced fraction.
void show_fraction_note(shell::ShellState& shell, const Problem& p) {
  if (combining(p) || p.fraction_note.empty()) return;
  clear_box(shell, message_area);
  shell::print_centred_at(shell, 21, course::tr(shell.shared, p.fraction_note));
  shell::pause(shell);
}

// The answer typed after the drawn letter: the sign and boundary of a solution.
bool read_rest_of(shell::ShellState& shell, const std::string& solution, int y) {
  const std::string rest = solution.substr(1);
  return shell::read_glyph_step(shell, rest, shell.pen.pen_x, y, static_cast<int>(rest.size()) + 1);
}

// Lesson 2: the sentence naming the common solution set and its segment.
// Returns whether the set is empty.
bool show_solution_set(shell::ShellState& shell, const Problem& p, const NumberLineState& line) {
  if (!combining(p)) return false;
  const SolutionSet set = solution_set(shell.shared.language, p.solution_sign_1, p.boundary_1, p.solution_sign_2,
                                       p.boundary_2, pixel_column(line.boundary_1_x), pixel_column(line.boundary_2_x));
  if (set.empty) {
    shell::print_centred_at(shell, 20, set.sentence);
    return true;
  }
  shell::print_wrapped_at(shell, 20, shell.text.text_column + 1, shell.text.wrap_width - 1, set.sentence);
  draw_solution_segment(shell.platform.display().pixels(), set.segment->first, set.segment->second);
  return false;
}

void demonstrate(shell::ShellState& shell, const Problem& p) {
  NumberLineState line = opening_line_state(p);
  const int y0 = first_row_y(p);
  shell::draw_formula(shell, p.P[2], 200, y0);
  draw_ray_1(shell, p, line);
  shell::pause_for_space(shell);
  show_fraction_note(shell, p);
  shell::draw_formula(shell, p.P[5], 200, y0 + 20);
  set_arrow_for_ray_2(line);
  draw_ray_2(shell, line);
  show_solution_set(shell, p, line);
}

void with_help(shell::UnitProgram& program, const Problem& p) {
  shell::ShellState& shell = program.shell;
  NumberLineState line = opening_line_state(p);
  const int y0 = first_row_y(p);
  shell.position.problem_score = 0;
  shell::draw_formula(shell, p.letter, 200, y0);
  read_rest_of(shell, p.P[2], y0);
  draw_ray_1(shell, p, line);
  shell::draw_formula(shell, p.letter, 200, y0 + 20);
  show_fraction_note(shell, p);
  read_rest_of(shell, p.P[5], y0 + 20);
  set_arrow_for_ray_2(line);
  draw_ray_2(shell, line);
  show_solution_set(shell, p, line);
  if (shell.position.problem_score == 2) {
    clear_box(shell, combining(p) ? upper_lines : message_area);
    shell::show_praise(program);
  }
}

void final_answer(shell::UnitProgram& program, const Problem& p) {
  shell::ShellState& shell = program.shell;
  NumberLineState line = opening_line_state(p);
  const int y0 = first_row_y(p);
  shell.position.problem_score = 0;
  shell::draw_formula(shell, p.letter, 160, y0);
  read_rest_of(shell, p.P[2], y0);
  shell::draw_formula(shell, p.letter, 160, y0 + 20);
  show_fraction_note(shell, p);
  read_rest_of(shell, p.P[5], y0 + 20);
  const bool both_right = shell.position.problem_score == 2;
  if (both_right) {
    draw_ray_1(shell, p, line);
  } else {
    // One wrong answer of the two is enough to be shown both solutions.
    shell.platform.bell();
    const int x = combining(p) ? 220 : 160;
    if (!combining(p)) shell::clear_strip(shell.platform, 160, 115, 304, 155);
    shell::draw_formula(shell, p.P[2], x, y0);
    draw_ray_1(shell, p, line);
    shell::pause(shell);
    shell::draw_formula(shell, p.P[5], x, y0 + 20);
  }
  set_arrow_for_ray_2(line);
  draw_ray_2(shell, line);
  const bool empty = show_solution_set(shell, p, line);
  if (both_right || (combining(p) && empty)) clear_box(shell, combining(p) ? upper_lines : message_area);
  if (both_right) shell::show_praise(program);
}

}  // namespace

shell::LessonScreens two_inequalities_lesson(const Problem& p, TwoInequalitiesOpening opening) {
  return shell::lesson_screens(p, opening, demonstrate, with_help, final_answer);
}

int two_inequalities_formula_x(const shell::ShellState& shell) { return shell.position.current_mode <= 2 ? 50 : 40; }

}  // namespace inequalities
