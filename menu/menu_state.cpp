/*
 * Loads the state's one text layout with a message and its placing, then prints from it, so each
 * call overwrites the previous call's settings.
 */
#include "menu/menu_state.h"

#include <string>

#include "shell/text_layout.h"

namespace menu {

void print_wrapped_at(MenuState& state, int row, int column, int width, int line_step, std::string_view message) {
  state.text.wrap_text = std::string(message);
  state.text.text_row = row;
  state.text.text_column = column;
  state.text.wrap_width = width;
  state.text.line_step = line_step;
  shell::print_wrapped(state.platform, state.text);
}

}  // namespace menu
