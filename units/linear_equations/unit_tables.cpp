#include "units/linear_equations/unit_tables.h"

#include "units/linear_equations/print_rules.h"
#include "units/linear_equations/spoken_forms.h"

#include "shared/course_catalogue.h"

namespace linear_equations {

const std::array<std::string, 22> lesson_texts{
    "",
    "The answer is:",
    "Enter the answer.",
    "(You may use pencil and paper to calculate your answer.)",
    "Enter the final answer only.",
    "The correct answer is:",
    "Multiply each number inside the parentheses by ",
    "Subtract ",
    " from each side and combine the variables.",
    "Combine like terms.",
    "Divide each side of the equation by ",
    "Write an equation.",
    "Simplify and solve:",
    "Now solve it!",
    "Graph:",
    "->",
    "Plot the point.",
    "Record the coordinates.",
    "Draw a line.",
    "Graph through the points.",
    "Draw a line through the points.",
    "I'll plot the point.",
};

const std::string& lesson_text(int number) { return lesson_texts.at(static_cast<std::size_t>(number)); }

shell::Unit unit_data() {
  using shell::PraisePlacement;
  shell::Unit unit(course::unit_row(unit_key), unit_title_x);
  const shell::PanelSet& panels = shell::standard_panels;
  unit.lesson_panels[1] = {panels.upper, panels.lower};
  unit.lesson_panels[2] = {panels.upper, panels.lower};
  unit.lesson_panels[3] = {panels.left, panels.right};
  unit.lesson_panels[4] = {panels.upper, panels.lower};
  unit.praise_rules = {
      // The graphing lesson sets the place itself before it praises.
      {3, shell::all_modes, PraisePlacement::at_text_position, 0, 0, {}},
      {2, shell::modes(2), PraisePlacement::from_column, 21, 5, {}},
      {0, shell::modes(1, 2), PraisePlacement::centred, 21, 0, {}},
      {0, shell::modes(3, 4), PraisePlacement::centred, 19, 0, {}},
  };
  unit.spoken_forms = spoken_forms();
  unit.print_rules = print_rules();
  return unit;
}

}  // namespace linear_equations
