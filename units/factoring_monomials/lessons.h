// The four lessons of the Factoring Monomials unit, as the screens the shell
// runs for one problem of each mode. Each captures its problem by reference
// (the program's problem variables, drawn anew before every problem). Each
// screen starts with the renderer's superscript mode off (the shell's
// doing); within a screen, a formula that starts with a coefficient after
// one that left the mode on is preceded by switching it off.
#pragma once

#include <string>

#include "shell/shell_state.h"
#include "shell/unit.h"
#include "units/factoring_monomials/answer_rules.h"
#include "units/factoring_monomials/problems.h"

namespace factoring_monomials {

shell::LessonScreens multiply_divide_lesson(const MonomialProblem& problem);
shell::LessonScreens powers_lesson(const MonomialProblem& problem);
shell::LessonScreens missing_factor_lesson(const MonomialProblem& problem);
shell::LessonScreens gcf_lesson(const GcfProblem& problem);

// Where the worked rows of lessons 1 and 2 stand: x 100, rows 18 apart
// from y 95 (row i = 1..3).
inline constexpr int worked_row_x = 100;
constexpr int worked_row_y(int i) { return 95 + 18 * (i - 1); }

// The worked rows of lessons 1 and 2, row i = 1..3 at (worked_row_x,
// worked_row_y(i)): its left side up to and including "=", and its answer;
// and what the worked screens show before the rows (the rule's heading)
// and after them (the whole answer beside the problem).
struct WorkedRows {
  std::string (*left)(const MonomialProblem& problem, int i);
  std::string (*answer)(const MonomialProblem& problem, int i);
  void (*show_heading)(shell::ShellState& shell, const MonomialProblem& problem);
  void (*show_answer)(shell::ShellState& shell, const MonomialProblem& problem);
};
// Every row whole, with a space-bar pause after rows 1 and 2 when
// with_pauses.
void draw_worked_rows(shell::ShellState& shell, const MonomialProblem& p, const WorkedRows& rows, bool with_pauses);
// The screens of lessons 1 and 2 on `problem`: its own problem and practice
// screens; the demonstration (the heading, every row whole with pauses, the
// answer) and the examples with help (the heading, every row's left side
// with its answer read as a glyph step at the pen, the answer) by `rows`,
// which lives as long as the program.
shell::LessonScreens worked_rows_lesson(const MonomialProblem& problem, const WorkedRows& rows,
                                        void (*show_problem)(shell::ShellState&, const MonomialProblem&),
                                        void (*final_answer)(shell::UnitProgram&, const MonomialProblem&));

// The answer field of a text: its length and one spare key.
int length_plus_one(const std::string& text);
// Where a formula drawn beside a heading printed at `column` goes: at `x`,
// or 8 pixels past a longer (translated) heading's end.
int x_after_heading(int column, std::string_view heading, int x);
// The column for a heading on the rows of formulas that start at `x`: at
// `column`, or to the left of it where a longer (translated) heading would
// reach within 4 pixels of them (never left of column 2).
int column_before_formulas(int column, std::string_view heading, int x);
// Draws the lower panel again, empty.
void clear_lower_panel(shell::ShellState& shell);
// The start of the practice screens of lessons 1 and 2: prints
// "(Alphabetize the variables.)" centred on row 13 and, from column 3 in
// lines of 34, "Enter the final answer." from row 16 and the
// pencil-and-paper hint from row 20; the answers that decide the praise
// start here (problem_score := 0).
void begin_practice(shell::ShellState& shell);

}  // namespace factoring_monomials
