// Lesson 3, "Graphing Equations": the y values at x = 0 and x = 1 go into a
// small table, the two points are plotted on the grid and the line of the
// equation is drawn through them.
#include <algorithm>

#include "platform/raster/draw.h"
#include "shared/messages.h"
#include "shell/answer_entry.h"
#include "shell/lesson_flow.h"
#include "shell/navigation.h"
#include "shell/praise.h"
#include "shell/screen.h"
#include "shell/text_layout.h"
#include "shell/lesson_screen.h"
#include "units/linear_equations/lessons.h"
#include "units/linear_equations/unit_tables.h"

namespace linear_equations {

namespace {

// Texts in the left panel.
constexpr int panel_column = 3;
// Text printed through panel_text wraps inside columns 3 to 18, clear of the grid.
constexpr int panel_width = 16;
constexpr int first_table_row = 12;
// The points the table asks for: x = 0 and x = 1.
constexpr std::array<int, 2> asked_points{2, 4};
// The value a student's point is plotted at is capped so it stays on the grid.
constexpr int highest_plotted_y = 10;

void panel_text(shell::ShellState& shell, int row, std::string_view text) {
  print_wrapped_at(shell, row, panel_column, panel_width, text);
}

// Prints `text` so that its last character is at `last_column`.
void print_right_aligned(shell::ShellState& shell, int row, int last_column, const std::string& text) {
  // The + 1 makes last_column inclusive: "-3" ending at column 16 starts at 16 + 1 - 2 = 15.
  print_at(shell, row, last_column + 1 - static_cast<int>(text.size()), text);
}

// The y of a point typed into the table, right-aligned to column 16.
void read_y_answer(shell::ShellState& shell, const GraphPoint& point, int row) {
  // The field is exactly as long as the expected text, so -4 gets two cells from column 15 and 5
  // gets one at column 16. The result of the read is dropped here; the callers judge both answers
  // together through problem_score.
  const std::string y_text = plain_text(point.y);
  const int length = static_cast<int>(y_text.size());
  read_text_step(shell, y_text, row, 17 - length, length);
}

// The task under the grid, in the right panel from row 21, column 20.
std::string_view find_two_points(const shell::ShellState& shell) { return course::tr(shell.shared, "Find two points."); }
// Measured on the translated text that the problem screen printed, so blanking fits the language
// in use.
int find_two_points_length(const shell::ShellState& shell) { return static_cast<int>(find_two_points(shell).size()); }

// Clears the message area below the table. The modes call it between steps; the second message of
// a step goes in at row 20, under the first, without clearing.
void clear_panel_strip(shell::ShellState& shell) { shell::clear_strip(shell.platform, 7, 120, 138, 172); }

// The rules are tied to the text rows, which are 8 pixels high: row 12 fills y 88 to 95, between
// the rules at 84 and 100, and row 14 fills 104 to 111, between 100 and 115. Moving
// first_table_row or the row step of 2 means moving these lines too.
void draw_table(shell::ShellState& shell) {
  auto& fb = shell.platform.display().pixels();
  print_at(shell, 10, 11, "x");
  print_at(shell, 10, 16, "y");
  for (int x : {66, 101, 136}) platform::draw_line(fb, x, 70, x, 116, 1);
  platform::fill_box(fb, 66, 68, 136, 69, 1);
  platform::fill_box(fb, 66, 82, 136, 84, 1);
  platform::draw_line(fb, 66, 100, 136, 100, 1);
  platform::draw_line(fb, 66, 116, 136, 116, 1);
  platform::fill_box(fb, 66, 115, 136, 116, 1);
}

// Fills in both table rows itself, waiting for the space bar after each point. For y=3x-4 the
// messages give x=0, y=-4 and then x=1, y=-1.
void demonstrate(shell::ShellState& shell, const GraphingProblem& p) {
  int row = first_table_row;
  for (int index : asked_points) {
    const GraphPoint& point = p.points[static_cast<std::size_t>(index)];
    panel_text(shell, 17,
               course::format_message(course::tr(shell.shared, "If x={1} then y={2}."),
                                      {plain_text(point.x), plain_text(point.y)}));
    print_at(shell, row, 5, lesson_text(text::arrow));
    print_right_aligned(shell, row, 12, plain_text(point.x));
    print_right_aligned(shell, row, 16, plain_text(point.y));
    shell.platform.bell();
    plot_point(shell, point.pixel_x(), point.pixel_y());
    shell::pause_for_space_bar(shell.platform, shell.shared.images);
    // The arrow marks only the row in work, so it goes before the next row gets its own.
    blank_at(shell, row, 5, 2);
    clear_panel_strip(shell);
    row += 2;
  }
  blank_at(shell, 21, 20, find_two_points_length(shell));
  panel_text(shell, 19, lesson_text(shell.shared, text::graph_through_points));
  draw_graph_line(shell, p);
}

// The student types each y, but the point plotted is the correct one whatever was typed, so the
// line drawn at the end passes through both points.
void with_help(shell::UnitProgram& program, const GraphingProblem& p) {
  shell::ShellState& shell = program.shell;
  // The score has to start at 0 here, because the praise below depends on it being exactly 2 after
  // the two answers.
  shell.position.problem_score = 0;
  int row = first_table_row;
  for (int index : asked_points) {
    const GraphPoint& point = p.points[static_cast<std::size_t>(index)];
    clear_panel_strip(shell);
    panel_text(shell, 17, lesson_text(shell.shared, text::record_coordinates));
    print_at(shell, row, 5, lesson_text(text::arrow));
    print_at(shell, row, 11, plain_text(point.x));
    read_y_answer(shell, point, row);
    blank_at(shell, row, 5, 2);
    panel_text(shell, 20, lesson_text(shell.shared, text::plot_for_you));
    shell.platform.bell();
    plot_point(shell, point.pixel_x(), point.pixel_y());
    shell::pause_for_space_bar(shell.platform, shell.shared.images);
    row += 2;
  }
  clear_panel_strip(shell);
  panel_text(shell, 17, lesson_text(shell.shared, text::draw_line_through_points));
  shell::delay(shell.platform, shell.text);
  draw_graph_line(shell, p);
  blank_at(shell, 21, 20, find_two_points_length(shell) + 1);
  if (shell.position.problem_score == 2) {
    // Puts the praise where the task stood, which has just been blanked. With fewer than two right
    // answers nothing is printed there.
    shell.text.text_row = 21;
    shell.text.text_column = 20;
    shell.text.wrap_width = 21;
    shell::show_praise(program);
  }
}

// Unlike the helped mode, this one plots the student's own values, while the line is the true one.
// A wrong answer therefore shows as a point beside the line.
void final_answer(shell::UnitProgram& program, const GraphingProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.position.problem_score = 0;
  int row = first_table_row;
  for (std::size_t i = 0; i < asked_points.size(); ++i) {
    const GraphPoint& point = p.points[static_cast<std::size_t>(asked_points[i])];
    clear_panel_strip(shell);
    panel_text(shell, 17, lesson_text(shell.shared, text::record_coordinates));
    print_at(shell, row, 5, lesson_text(text::arrow));
    print_right_aligned(shell, row, 12, plain_text(point.x));
    read_y_answer(shell, point, row);
    // A field of two cells, as for -4, also accepts 99, which uncapped would be plotted at 101 -
    // 396 = -295, above the screen. The expected values here stay below 10, so a capped point
    // cannot land on the line by accident.
    const long typed = std::min<long>(shell::numeric_value(shell.answer.typed_answer), highest_plotted_y);
    blank_at(shell, row, 5, 2);
    panel_text(shell, 20, lesson_text(shell.shared, text::plot_for_you));
    // The same scale as GraphPoint::pixel_y, applied to the typed value: 2 gives 101 - 8 = 93.
    plot_point(shell, point.pixel_x(), 101 - 4 * static_cast<int>(typed));
    // This mode goes on by itself after 2 seconds, then 1, instead of waiting for the space bar.
    shell.text.delay_seconds = i == 0 ? 2 : 1;
    shell::delay(shell.platform, shell.text);
    row += 2;
  }
  clear_panel_strip(shell);
  panel_text(shell, 18, course::tr(shell.shared, "I'll draw the line."));
  draw_graph_line(shell, p);
  shell::clear_strip(shell.platform, 145, 152, 310, 172);
  shell.text.text_row = 20;
  shell.text.text_column = 20;
  shell.text.wrap_width = 20;
  shell.text.line_step = 1;
  if (shell.position.problem_score == 2) {
    shell::show_praise(program);
  } else {
    print_wrapped_from(shell, 20, course::tr(shell.shared, "Your points are not on the line."));
  }
}

}  // namespace

// The axes cross at (226, 101), one pixel right of GraphPoint's origin, because a plotted point is
// three pixels wide and its middle column is pixel_x + 1.
void draw_graph_grid(shell::ShellState& shell) {
  auto& fb = shell.platform.display().pixels();
  print_at(shell, 14, 36, "+3");
  print_at(shell, 18, 30, "-10");
  platform::fill_box(fb, 226, 40, 226, 159, 3);
  platform::fill_box(fb, 156, 101, 302, 101, 3);
  // Ticks 20 pixels apart are 5 units of y, so 81 is +5 and 141 is -10, beside its label.
  for (int y : {101, 81, 61, 41, 121, 141}) platform::draw_line(fb, 224, y, 228, y, 1);
  // Here 20 pixels are one unit: 166 is x = -3 and 286 is x = 3.
  for (int x = 166; x <= 286; x += 20) platform::draw_line(fb, x, 99, x, 103, 1);
}

void plot_point(shell::ShellState& shell, int pixel_x, int pixel_y) {
  platform::fill_box(shell.platform.display().pixels(), pixel_x, pixel_y - 1, pixel_x + 2, pixel_y + 1, 2);
}

void draw_graph_line(shell::ShellState& shell, const GraphingProblem& p) {
  auto& fb = shell.platform.display().pixels();
  // Points 1 and 3 lie at x = -3 and x = 3, so the line spans the whole grid and covers the asked
  // points between them. Nothing is clipped here; draw_graphing_problem rejects equations whose
  // end points leave the grid.
  const GraphPoint& from = p.points[1];
  const GraphPoint& to = p.points[3];
  for (int j = 1; j <= 2; ++j)
    platform::draw_line(fb, from.pixel_x() + j, from.pixel_y(), to.pixel_x() + j, to.pixel_y(), 1);
}

shell::LessonScreens graphing_lesson(const GraphingProblem& p) {
  return {
      .problem =
          [&p](shell::UnitProgram& program) {
            // The other modes build on this screen: they fill the table, plot on the grid and
            // remove the task line printed here.
            shell::ShellState& shell = program.shell;
            print_at(shell, 6, 3, lesson_text(shell.shared, text::graph));
            print_at(shell, 7, 5, p.equation);
            draw_graph_grid(shell);
            draw_table(shell);
            print_at(shell, 21, 20, find_two_points(shell));
          },
      .demonstration = [&p](shell::UnitProgram& program) { demonstrate(program.shell, p); },
      .with_help = [&p](shell::UnitProgram& program) { with_help(program, p); },
      .final_answer = [&p](shell::UnitProgram& program) { final_answer(program, p); },
  };
}

}  // namespace linear_equations
