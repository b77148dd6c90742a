#include "units/problem_solving/unit_tables.h"

#include "units/problem_solving/print_rules.h"
#include "units/problem_solving/spoken_forms.h"

#include "shared/course_catalogue.h"
#include "shared/messages.h"

namespace problem_solving {

const std::array<std::string_view, 17> lesson_texts{
    "",
    N_("Combine like terms."),
    N_("Use a pencil and paper to calculate your answer."),
    N_("Enter the final answer only."),
    N_("Define the variables:"),
    N_("The correct answer is {1} hours."),
    N_("Now write the equation."),
    N_("Look at the correct answer:"),
    N_("Solve the equation:"),
    "John's",
    "Jack's",
    "Adam's",
    "Matt's",
    "Bob's",
    "Ray's",
    "Jim's",
    "Phil's",
};

const std::array<std::string_view, 6> integer_labels{"", "1", "2", "3", "4", "5"};

const std::array<std::string_view, 6> coin_names{"",          N_("half dollars"), N_("quarters"),
                                                 N_("dimes"), N_("nickels"),      N_("pennies")};
const std::array<std::string_view, 6> coin_labels{"",          N_("Half dollars"), N_("Quarters"),
                                                  N_("Dimes"), N_("Nickels"),      N_("Pennies")};
const std::array<std::string_view, 6> coin_value_texts{"", ".50", ".25", ".10", ".05", ".01"};
const std::array<int, 6> coin_cents{0, 50, 25, 10, 5, 1};

// An index outside the table throws std::out_of_range, a negative one too, because the cast turns
// it into a huge number.
std::string_view lesson_text(int number) { return lesson_texts.at(static_cast<std::size_t>(number)); }

std::string_view lesson_text(const course::SharedState& shared, int number) {
  return course::tr(shared, lesson_text(number));
}

shell::Unit unit_data() {
  using shell::PraisePlacement;
  shell::Unit unit(course::unit_row(unit_key), unit_title_x);
  unit.use_panels_in_every_lesson({upper_panel, lower_panel});
  // Mode 1 never praises, nor does mode 2 of the integer lesson.
  unit.praise_rules = {
      {lesson_distance, shell::modes(2), PraisePlacement::centred, 11, 0, distance_praise_strip},
      {lesson_coin, shell::modes(2), PraisePlacement::centred, 16, 0, {}},
      {0, shell::all_modes, PraisePlacement::centred, 20, 0, {}},
  };
  unit.space_bar_pause_beeps = true;
  // A failed hand-back (a disk not ready, a missing menu program) must not
  // end the course and lose this visit's counts: the shell's handler shows
  // the message and tries again after the space bar.
  unit.installs_error_handler = true;
  unit.spoken_forms = spoken_forms();
  unit.print_rules = print_rules();
  return unit;
}

}  // namespace problem_solving
