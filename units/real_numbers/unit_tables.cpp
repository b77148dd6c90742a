// The Real Numbers unit's texts as data and the unit record made from its
// catalogue row.
#include "units/real_numbers/unit_tables.h"

#include "units/real_numbers/print_rules.h"
#include "units/real_numbers/spoken_forms.h"

#include <optional>
#include <vector>

#include "shared/course_catalogue.h"

namespace real_numbers {

const std::array<std::string_view, 10> lesson_texts{
    "",
    N_("Plot the first point:"),
    N_("Your answer:"),
    N_("Enter the answer:"),
    N_("Multiply:"),
    N_("Divide:"),
    N_("The distance of a number from 0 is its absolute value."),
    N_("The answer is :"),
    N_("Multiply the equation by {1}."),
    N_("Add {1} to each side."),
};

std::string_view lesson_text(const course::SharedState& shared, int number) {
  return course::tr(shared, lesson_texts.at(static_cast<std::size_t>(number)));
}

namespace {
// Lesson 3's panels sit 4 pixels lower between them, to leave room for the
// fraction in the upper one.
constexpr shell::Panel rational_upper_panel{{5, 32, 312, 79}, {7, 34, 310, 77}, 1, false};
constexpr shell::Panel rational_lower_panel{{25, 81, 295, 174}, {27, 83, 292, 172}, 2, true};
}  // namespace

shell::Unit unit_data() {
  shell::Unit unit(course::unit_row(unit_key), unit_title_x);

  const std::vector<shell::Panel> standard{shell::standard_panels.upper, shell::standard_panels.lower};
  unit.lesson_panels[lesson_add_subtract] = standard;
  unit.lesson_panels[lesson_absolute_value] = standard;
  unit.lesson_panels[lesson_rational] = {rational_upper_panel, rational_lower_panel};
  // Lesson 2 draws its own two-column frame.
  unit.lesson_panels[lesson_multiply_divide] = {};

  unit.praise_rules = {
      {lesson_multiply_divide, shell::all_modes, shell::PraisePlacement::from_column, 19, 3, std::nullopt},
      {lesson_rational, shell::all_modes, shell::PraisePlacement::centred, 21, 0, std::nullopt},
      {0, shell::all_modes, shell::PraisePlacement::centred, 18, 0, std::nullopt},
  };
  // Intentionally keeps keys typed ahead: this unit does not drain the
  // keyboard before a problem.
  unit.discard_keys_before_problem = false;
  unit.spoken_forms = spoken_forms();
  unit.print_rules = print_rules();
  return unit;
}

}  // namespace real_numbers
