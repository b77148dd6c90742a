// The course catalogue: the one table of the course's programs. Every
// program of the course is a row here (its name as the hand-overs spell it,
// its kind and volume) and a unit's row also holds what the rest of the
// course knows of that unit: its progress slot, the volume menu it hands
// back to, its title on the volume menu and its own contents items, whose
// lesson and test names the progress report shows as well. The program table (app/), the
// volume menus and the units all read it; nothing else names a program.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace course {

enum class ProgramKind { startup, volume_menu, unit };

inline constexpr int lessons_per_unit = 4;

struct CatalogueRow {
  std::string_view name;  // as the hand-overs spell it; matched without regard to case
  ProgramKind kind;
  int volume;             // 1 or 2
  // Start-up programs: the volume menu they start; units: the volume menu
  // "Return to Algebra Menu" starts (spelt as the program hands over).
  std::string_view hands_over_to{};
  // Units only (empty or 0 for the other kinds):
  std::string_view unit_key{};     // the unit's folder under units/ and its namespace
  int slot = 0;                    // the unit's slot of the progress matrix (1..7)
  std::string_view title{};        // the unit's entry on its volume's contents screen
  // The unit's own contents menu, items 1..6 (index 0 unused): four
  // lessons, the unit test, the way back. The progress report names the
  // lessons and the test by items 1..5, so a teacher reads the same names
  // the student chose from.
  std::array<std::string_view, 7> contents_items{};
};

std::span<const CatalogueRow> course_catalogue();
// The row answering to `name` without regard to case, or nullptr.
const CatalogueRow* find_catalogue_row(std::string_view name);
// The row of the unit whose key is `unit_key`; throws std::out_of_range
// when the catalogue has none (a unit that is built must have its row).
const CatalogueRow& unit_row(std::string_view unit_key);
// The unit rows of `volume`, in slot order.
std::vector<const CatalogueRow*> volume_units(int volume);
// The row of the start-up program or the volume menu of `volume`; throws
// std::out_of_range when the catalogue has none.
const CatalogueRow& volume_program_row(ProgramKind kind, int volume);

}  // namespace course
