// What the lessons of the unit share: the answer field length, the lower
// panel cleared and the practice hints of lessons 1 and 2.
#include "shell/lesson_screen.h"
#include "shell/screen.h"
#include "units/factoring_monomials/lessons.h"
#include "units/factoring_monomials/unit_tables.h"

namespace factoring_monomials {

int length_plus_one(const std::string& text) { return static_cast<int>(text.size()) + 1; }

void clear_lower_panel(shell::ShellState& shell) { shell::draw_panel(shell.platform, lower_panel); }

void show_practice_hints(shell::ShellState& shell) {
  shell::print_centred_at(shell, 13, lesson_text(text::alphabetize));
  shell.text.text_column = 3;
  shell.text.wrap_width = 34;
  shell::print_wrapped_from(shell, 16, lesson_text(text::final_answer));
  shell::print_wrapped_from(shell, 20, lesson_text(text::pencil_and_paper));
}

}  // namespace factoring_monomials
