#include "shared/course_catalogue.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

namespace course {

namespace {

constexpr std::string_view back_to_menu = "Return to Algebra Menu";

// Intentionally "Linear Equations " with a trailing blank: it is the text the
// volume menu prints, captures as the unit title and uses as the report heading.
const CatalogueRow rows[] = {
    {.name = "TAMRI2", .kind = ProgramKind::startup, .volume = 2, .hands_over_to = "vesko2"},
    {.name = "TAMRI1", .kind = ProgramKind::startup, .volume = 1, .hands_over_to = "VESKO1"},
    {.name = "VESKO1", .kind = ProgramKind::volume_menu, .volume = 1},
    {.name = "VESKO2", .kind = ProgramKind::volume_menu, .volume = 2},
    {.name = "tamri11", .kind = ProgramKind::unit, .volume = 1, .hands_over_to = "VESKO1", .unit_key = "real_numbers", .slot = 1,
     .title = "Real Numbers",
     .contents_items = {"", "Add/Subtract Integers", "Multiply/Divide Integers", "Rational Numbers",
                        "Absolute Value", "Real Numbers Test", back_to_menu}},
    {.name = "tamri12", .kind = ProgramKind::unit, .volume = 1, .hands_over_to = "VESKO1", .unit_key = "variables", .slot = 2,
     .title = "Variables",
     .contents_items = {"", "Combining Like Terms", "Simplifying Expressions", "Evaluating Expressions",
                        "Writing Expressions", "Variables Test", back_to_menu}},
    {.name = "tamri13", .kind = ProgramKind::unit, .volume = 1, .hands_over_to = "VESKO1", .unit_key = "linear_equations", .slot = 3,
     .title = "Linear Equations ",
     .contents_items = {"", "Solving Equations", "Simplifying Equations", "Graphing Equations", "Word Problems",
                        "Linear Equations Test", back_to_menu}},
    {.name = "tamri14", .kind = ProgramKind::unit, .volume = 2, .hands_over_to = "VESKO2", .unit_key = "inequalities", .slot = 4,
     .title = "Inequalities",
     .contents_items = {"", "Solving Inequalities", "Combining Inequalities", "Absolute Value", "Word Problems",
                        "Inequalities Test", back_to_menu}},
    {.name = "tamri15", .kind = ProgramKind::unit, .volume = 2, .hands_over_to = "VESKO2", .unit_key = "factoring_monomials", .slot = 5,
     .title = "Factoring Monomials",
     .contents_items = {"", "Multiply/Divide Exponents", "Powers of Exponents", "Missing Factors",
                        "Finding the GCF", "Factoring Monomials Test", back_to_menu}},
    {.name = "tamri16", .kind = ProgramKind::unit, .volume = 2, .hands_over_to = "VESKO2", .unit_key = "polynomials", .slot = 6,
     .title = "Polynomials",
     .contents_items = {"", "Simplify Polynomials", "Combining Polynomials", "Multiplying Polynomials",
                        "Degree of a Monomial", "Polynomials Test", back_to_menu}},
    {.name = "tamri17", .kind = ProgramKind::unit, .volume = 2, .hands_over_to = "VESKO2", .unit_key = "problem_solving", .slot = 7,
     .title = "Problem Solving",
     .contents_items = {"", "Age Problems", "Distance Problems", "Coin Problems", "Integer Problems",
                        "Problem Solving Test", back_to_menu}},
};

bool same_name(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::span<const CatalogueRow> course_catalogue() { return rows; }

const CatalogueRow* find_catalogue_row(std::string_view name) {
  for (const CatalogueRow& row : rows)
    if (same_name(row.name, name)) return &row;
  return nullptr;
}

const CatalogueRow& unit_row(std::string_view unit_key) {
  for (const CatalogueRow& row : rows)
    if (row.kind == ProgramKind::unit && row.unit_key == unit_key) return row;
  throw std::out_of_range("the course catalogue has no unit \"" + std::string(unit_key) + "\"");
}

std::vector<const CatalogueRow*> volume_units(int volume) {
  std::vector<const CatalogueRow*> units;
  for (const CatalogueRow& row : rows)
    if (row.kind == ProgramKind::unit && row.volume == volume) units.push_back(&row);
  std::ranges::sort(units, {}, &CatalogueRow::slot);
  return units;
}

const CatalogueRow& volume_program_row(ProgramKind kind, int volume) {
  for (const CatalogueRow& row : rows)
    if (row.kind == kind && row.volume == volume) return row;
  throw std::out_of_range("the course catalogue has no such program for volume " + std::to_string(volume));
}

}  // namespace course
