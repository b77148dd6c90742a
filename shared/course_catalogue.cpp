/*
 * Builds one constant table of the course's programs and answers lookups in it. The start-up and
 * menu rows are written out by hand, and the unit list is included in the middle of the table,
 * where COURSE_UNIT turns each entry into a row. The lookups walk the table from the top and hand
 * out references or pointers to its rows, which stay valid for the whole run.
 */
#include "shared/course_catalogue.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "shared/messages.h"

// The unit list; the build may name another one for a test of its own
// (a throw-away unit's catalogue).
#ifndef COURSE_UNIT_LIST
#define COURSE_UNIT_LIST "shared/course_units.def"
#endif

namespace course {

namespace {

constexpr std::string_view back_to_menu = N_("Return to Algebra Menu");
// The volume menus as their programs are named; a unit hands back to its
// volume's menu under this spelling.
constexpr std::string_view volume_menu_names[] = {"", "VESKO1", "VESKO2"};

// unit_volume also indexes volume_menu_names, whose entry 0 is an empty filler: a unit of volume 2
// gets "VESKO2". The lower-case "vesko2" still finds that row, because find_catalogue_row ignores
// case.
const CatalogueRow rows[] = {
    {.name = "TAMRI2", .kind = ProgramKind::startup, .volume = 2, .hands_over_to = "vesko2"},
    {.name = "TAMRI1", .kind = ProgramKind::startup, .volume = 1, .hands_over_to = volume_menu_names[1]},
    {.name = volume_menu_names[1], .kind = ProgramKind::volume_menu, .volume = 1},
    {.name = volume_menu_names[2], .kind = ProgramKind::volume_menu, .volume = 2},
#define COURSE_UNIT(key, program, unit_volume, unit_slot, unit_title, lesson1, lesson2, lesson3, lesson4, test)  \
  {.name = program,                                                                                               \
   .kind = ProgramKind::unit,                                                                                     \
   .volume = unit_volume,                                                                                         \
   .hands_over_to = volume_menu_names[unit_volume],                                                               \
   .unit_key = #key,                                                                                              \
   .slot = unit_slot,                                                                                             \
   .title = unit_title,                                                                                           \
   .contents_items = {"", lesson1, lesson2, lesson3, lesson4, test, back_to_menu}},
#include COURSE_UNIT_LIST
#undef COURSE_UNIT
};

// Names of different lengths are unequal. The casts matter because std::tolower is undefined for a
// negative char other than EOF.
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

// Unlike a program name, the key must match in case. Testing the kind first keeps an empty key
// from matching a start-up or menu row, whose unit_key is empty.
const CatalogueRow& unit_row(std::string_view unit_key) {
  for (const CatalogueRow& row : rows)
    if (row.kind == ProgramKind::unit && row.unit_key == unit_key) return row;
  throw std::out_of_range("the course catalogue has no unit \"" + std::string(unit_key) + "\"");
}

std::vector<const CatalogueRow*> volume_units(int volume) {
  std::vector<const CatalogueRow*> units;
  for (const CatalogueRow& row : rows)
    if (row.kind == ProgramKind::unit && row.volume == volume) units.push_back(&row);
  // Sorting by slot frees the result from the order of the unit list; a volume without units gives
  // an empty vector.
  std::ranges::sort(units, {}, &CatalogueRow::slot);
  return units;
}

// The first match wins, so this suits the kinds with one row per volume; asked for a unit, it
// would give whichever the list names first.
const CatalogueRow& volume_program_row(ProgramKind kind, int volume) {
  for (const CatalogueRow& row : rows)
    if (row.kind == kind && row.volume == volume) return row;
  throw std::out_of_range("the course catalogue has no such program for volume " + std::to_string(volume));
}

}  // namespace course
