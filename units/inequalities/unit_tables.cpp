// The unit's tables as data and the unit record.
#include "units/inequalities/unit_tables.h"

#include "units/inequalities/print_rules.h"
#include "units/inequalities/spoken_forms.h"

#include "shared/course_catalogue.h"
#include "shared/messages.h"

namespace inequalities {

// The order must match sign_greater and sign_less, and reversed_sign relies on it: 1 gives 2 and 2
// gives 1.
const std::array<std::string_view, 3> sign_texts{"", ">", "<"};

// The position is the entry's number in namespace text, so an insertion in the middle shifts the
// later ones. Unit words follow the sign: 12 + 1 is cameras, 12 + 2 is miles.
const std::array<std::string_view, 17> lesson_texts{
    "",
    N_("Add {1} to each side of the inequality."),
    N_("Now divide by {1}."),
    N_("(When you divide by a negative number, reverse the inequality.)"),
    N_("The correct answer is {1}"),
    N_("Solve both inequalities:"),
    N_("Now combine them!"),
    N_("The solution set is greater than {1}."),
    N_("The solution set is less than {1}."),
    N_("The solution set is between {1} and {2}."),
    N_("The solution set is empty."),
    N_("Write the inequality."),
    N_("Combine like terms."),
    N_("cameras"),
    N_("miles"),
    N_("The correct answer is {1} {2}."),
    N_("How many {1}?"),
};

// The dollar signs belong to the message, so the amounts are filled in without one. The Spanish
// screens test searches the English story for " a week plus $".
const std::array<Story, 3> stories{{
    {""},
    {N_("{1} rents a car for ${2} a week plus ${3} a mile. How far can she travel for less than ${4}?")},
    {N_("{1} earns ${2} a week plus ${3} for each camera she sells. How many cameras must she sell in a week to "
        "earn at least ${4}?")},
}};

// Both stories say "she", so a new name must suit that pronoun.
const std::array<std::string_view, 6> story_names{"", "Ann", "Lisa", "Mary", "Jean", "Joy"};

// An index outside the table, negative ones included, throws std::out_of_range.
const std::string_view& sign_text(int sign) { return sign_texts.at(static_cast<std::size_t>(sign)); }

std::string lesson_text(int number) { return std::string(lesson_texts.at(static_cast<std::size_t>(number))); }

std::string_view lesson_text(course::Language language, int number) {
  return course::tr(language, lesson_texts.at(static_cast<std::size_t>(number)));
}

// Translation comes before filling, because the catalogue's key is the text with its places still
// open.
std::string lesson_text(course::Language language, int number, std::initializer_list<std::string_view> values) {
  return course::format_message(lesson_text(language, number), values);
}

shell::Unit unit_data() {
  using shell::PraisePlacement;
  shell::Unit unit(course::unit_row(unit_key));
  // The problem trace names the program as the course's deliverables do.
  unit.unit_title_x = 137;
  unit.use_panels_in_every_lesson({upper_panel, lower_panel});
  // Lesson 2 prints its solution-set sentence from row 20, so its praise goes to row 12, in the
  // upper lines cleared beforehand.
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
