// The data of the two volume menus.
#include "menu/volume_data.h"

namespace menu {

namespace {

// Intentionally "Linear Equations " with a trailing blank: it is the text the
// menu prints, captures as the unit title and uses as the report heading.
constexpr std::string_view volume_one_items[] = {
    "Real Numbers", "Variables", "Linear Equations ", "Progress Report", "Exit Program",
};
constexpr LessonNames volume_one_lessons[] = {
    {"Add/Subtract Variables", "Multiply/Divide Integers", "Rational Numbers", "Absolute Value",
     "Real Numbers Test"},
    {"Combining Like Terms", "Simplifying Expressions", "Evaluating Expressions", "Writing Expressions",
     "Variables Test"},
    {"Solving Equations", "Simplifying Equations", "Graphing Equations", "Word Problems",
     "Linear Equations Test"},
};
constexpr std::string_view volume_one_programs[] = {"tamri11", "tamri12", "tamri13"};

constexpr std::string_view volume_two_items[] = {
    "Inequalities", "Factoring Monomials", "Polynomials", "Problem Solving", "Progress Report", "Exit Program",
};
constexpr LessonNames volume_two_lessons[] = {
    {"Solving Inequalities", "Combining Inequalities", "Absolute Value", "Word Problems", "Inequalities Test"},
    {"Multiply/Divide Exponents", "Powers of Exponents", "Missing Factors", "Finding the GCF",
     "Factoring Monomials Test"},
    {"Simplifying Polynomials", "Combining Polynomials", "Multiplying Polynomials", "Degree of a Monomial",
     "Polynomials Test"},
    {"Age Problems", "Distance Problems", "Coin Problems", "Integer Problems", "Problem Solving Test"},
};
constexpr std::string_view volume_two_programs[] = {"tamri14", "tamri15", "tamri16", "tamri17"};

const VolumeData volume_one_data{
    .program_name = "VESKO1",
    .first_unit = 1,
    .unit_count = 3,
    .contents_items = volume_one_items,
    .lesson_names = volume_one_lessons,
    .unit_programs = volume_one_programs,
    .contents_heading = "Algebra 1 - Volume 1.1",
    .contents_title_row = 8,
    .first_entry_row = 10,
    .choice_prompt = "Your choice? (1-5) ",
    .title_base_x = 167,
    .redraw_title_after_report = true,
};

const VolumeData volume_two_data{
    .program_name = "VESKO2",
    .first_unit = 4,
    .unit_count = 4,
    .contents_items = volume_two_items,
    .lesson_names = volume_two_lessons,
    .unit_programs = volume_two_programs,
    .contents_heading = "Algebra 1 - Volume 1.2",
    .contents_title_row = 7,
    .first_entry_row = 9,
    .choice_prompt = "Your choice? (1-6) ",
    .title_base_x = 164,
    .redraw_title_after_report = false,
};

}  // namespace

const VolumeData& volume_one() { return volume_one_data; }
const VolumeData& volume_two() { return volume_two_data; }

}  // namespace menu
