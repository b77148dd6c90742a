// The unit's tables as data and the unit record.
#include "units/inequalities/unit_tables.h"

#include "units/inequalities/print_rules.h"
#include "units/inequalities/spoken_forms.h"

#include "shared/course_catalogue.h"

namespace inequalities {

const std::array<std::string_view, 3> sign_texts{"", ">", "<"};

const std::array<std::string_view, 17> lesson_texts{
    "",
    "Add ",
    " to each side of the inequality.",
    "Now divide by ",
    "(When you divide by a negative number, reverse the inequality.)",
    "The correct answer is ",
    "Solve both inequalities:",
    "Now combine them!",
    "The solution set is ",
    "greater than ",
    "less than ",
    "between ",
    "Write the inequality.",
    "Combine like terms.",
    "Now solve it!",
    "cameras",
    "miles",
};

const std::array<Story, 3> stories{{
    {{"", "", ""}},
    {{" rents a car for $", " a week plus $", " a mile. How far can she travel for less than $"}},
    {{" earns $", " a week plus $",
      " for each camera she sells. How many cameras must she sell in a week to earn at least $"}},
}};

const std::array<std::string_view, 6> story_names{"", "Ann", "Lisa", "Mary", "Jean", "Joy"};

const std::string_view& sign_text(int sign) { return sign_texts.at(static_cast<std::size_t>(sign)); }

std::string lesson_text(int number) { return std::string(lesson_texts.at(static_cast<std::size_t>(number))); }

shell::Unit unit_data() {
  using shell::PraisePlacement;
  shell::Unit unit(course::unit_row(unit_key));
  // The problem trace names the program as the course's deliverables do.
  unit.unit_title_x = 137;
  unit.use_panels_in_every_lesson({upper_panel, lower_panel});
  unit.praise_rules = {
      {2, shell::all_modes, PraisePlacement::centred, 12, 0, {}},
      {4, shell::modes(2), PraisePlacement::centred, 12, 0, {}},
      {0, shell::all_modes, PraisePlacement::centred, 20, 0, {}},
  };
  // Keys typed ahead stay queued into the next problem.
  unit.discard_keys_before_problem = false;
  unit.spoken_forms = spoken_forms();
  unit.print_rules = print_rules();
  return unit;
}

}  // namespace inequalities
