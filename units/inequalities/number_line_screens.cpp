// The number-line state each lesson's opening screen sets, and the rays
// drawn from it, shared by lessons 1 to 3.
#include "shell/screen.h"
#include "units/inequalities/lessons.h"
#include "units/inequalities/unit_tables.h"

namespace inequalities {

NumberLineState opening_line_state(const Problem& p) {
  NumberLineState line;
  const auto ray_1_towards = [&line](bool right) {
    line.ray_1_end_x = right ? ray_right_end_x : ray_left_end_x;
    line.ray_arrow = right ? Arrow::right : Arrow::left;
  };
  switch (p.lesson) {
    case 2:
      line.ray_2_end_x = p.solution_sign_2 == sign_greater ? ray_right_end_x : ray_left_end_x;
      ray_1_towards(p.solution_sign_1 == sign_greater);
      line.boundary_1_x = value_x(p.boundary_1);
      line.boundary_2_x = value_x(p.boundary_2);
      break;
    case 3: {
      // Case 1 runs the way the posed sign points, case 2 the other way.
      const bool greater = p.posed_sign_1 == sign_greater;
      ray_1_towards(greater);
      line.ray_2_end_x = greater ? ray_left_end_x : ray_right_end_x;
      line.boundary_1_x = value_x(p.N[1]);
      line.boundary_2_x = value_x(p.N[10]);
      break;
    }
    default:
      ray_1_towards(p.solution_sign_1 == sign_greater);
      line.boundary_1_x = value_x(p.N[1]);
      break;
  }
  return line;
}

void set_arrow_for_ray_2(NumberLineState& line) {
  line.ray_arrow = line.ray_2_end_x == ray_right_end_x ? Arrow::right : Arrow::left;
}

void clear_box(shell::ShellState& shell, const shell::Box& box) {
  shell::clear_strip(shell.platform, box.x1, box.y1, box.x2, box.y2);
}

void draw_ray_1(shell::ShellState& shell, const Problem& p, const NumberLineState& line) {
  // In lesson 2 N2 is the coefficient of inequality 2 by now.
  draw_ray(shell.platform.display().pixels(), ray_1_shape(line, p.posed_sign_1, p.N[2] < 0));
}

void draw_ray_2(shell::ShellState& shell, const NumberLineState& line) {
  draw_ray(shell.platform.display().pixels(), ray_2_shape(line));
}

}  // namespace inequalities
