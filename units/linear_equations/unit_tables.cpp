/*
 * Holds the wording of the unit's lessons and assembles the record the shell runs. Lessons look
 * texts up by number: the English entry serves as the key, course::tr turns it into the course's
 * language, and only then is a value put into its place. unit_data() joins the panels and praise
 * positions set here with the spoken forms and print rules built elsewhere in the unit.
 */
#include "units/linear_equations/unit_tables.h"

#include "units/linear_equations/print_rules.h"
#include "units/linear_equations/spoken_forms.h"

#include "shared/course_catalogue.h"
#include "shared/messages.h"

namespace linear_equations {

// The position of an entry is its number in namespace text, so inserting or moving one means
// renumbering those constants.
const std::array<std::string, 21> lesson_texts{
    "",
    N_("The answer is:"),
    N_("Enter the answer."),
    N_("(You may use pencil and paper to calculate your answer.)"),
    N_("Enter the final answer only."),
    N_("The correct answer is:"),
    N_("Multiply each number inside the parentheses by {1}."),
    N_("Subtract {1} from each side and combine the variables."),
    N_("Combine like terms."),
    N_("Divide each side of the equation by {1}."),
    N_("Write an equation."),
    N_("Simplify and solve:"),
    N_("Now solve it!"),
    N_("Graph:"),
    "->",
    N_("Plot the point."),
    N_("Record the coordinates."),
    N_("Draw a line."),
    N_("Graph through the points."),
    N_("Draw a line through the points."),
    N_("I'll plot the point."),
};

// at() throws std::out_of_range for a number above 20, and for a negative one too, which the cast
// turns into a huge index.
const std::string& lesson_text(int number) { return lesson_texts.at(static_cast<std::size_t>(number)); }

std::string_view lesson_text(const course::SharedState& shared, int number) {
  return course::tr(shared, lesson_text(number));
}

// In English, number 9 with the value "5" gives "Divide each side of the equation by 5."
std::string lesson_text(const course::SharedState& shared, int number, std::string_view value) {
  return course::format_message(lesson_text(shared, number), {value});
}

shell::Unit unit_data() {
  using shell::PraisePlacement;
  shell::Unit unit(course::unit_row(unit_key), unit_title_x);
  const shell::PanelSet& panels = shell::standard_panels;
  unit.lesson_panels[1] = {panels.upper, panels.lower};
  unit.lesson_panels[2] = {panels.upper, panels.lower};
  unit.lesson_panels[3] = {panels.left, panels.right};
  unit.lesson_panels[4] = {panels.upper, panels.lower};
  // The rows that name a lesson stand ahead of the rows with 0, whose modes overlap theirs.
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
