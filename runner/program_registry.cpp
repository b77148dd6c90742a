/*
 * Joins the catalogue's rows to the entry functions of the built units and finds and runs programs
 * from the result. The join happens once, on first use, and later lookups share that table. A name
 * is resolved to a catalogue row first and then to the program holding that row.
 */
#include "runner/program_registry.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "menu/volume_menu.h"
#include "startup/startup_program.h"

namespace course {

std::vector<ProgramInfo> join_programs(std::span<const CatalogueRow> rows, const BuiltUnits& units) {
  // The loop below walks rows only, so a built unit without one would be dropped silently if not
  // caught here.
  for (const UnitEntry& entry : units.entries) {
    const bool has_row = std::ranges::any_of(
        rows, [&](const CatalogueRow& row) { return row.kind == ProgramKind::unit && row.unit_key == entry.unit_key; });
    if (!has_row)
      throw std::logic_error("the unit \"" + std::string(entry.unit_key) + "\" is built but has no catalogue row");
  }
  std::vector<ProgramInfo> programs;
  for (const CatalogueRow& row : rows) {
    // Keeps the row's address, so the rows must outlive the returned vector.
    ProgramInfo info{&row, nullptr, nullptr};
    if (row.kind == ProgramKind::unit) {
      const auto entry = std::ranges::find(units.entries, row.unit_key, &UnitEntry::unit_key);
      if (entry == units.entries.end()) {
        if (units.whole_course)
          throw std::logic_error("the catalogue's unit \"" + std::string(row.unit_key) + "\" (" +
                                 std::string(row.name) + ") has no code");
        continue;
      }
      info.unit_run = entry->run;
      info.unit_data = entry->unit_data;
    }
    programs.push_back(info);
  }
  return programs;
}

void ProgramInfo::run(platform::Platform& platform, SharedState& shared, RecordStore& store) const {
  switch (row->kind) {
    case ProgramKind::startup: startup::run(platform, shared, volume()); break;
    case ProgramKind::volume_menu: menu::run(platform, shared, store, volume()); break;
    // unit_run is set for unit rows only; the other kinds leave it null.
    case ProgramKind::unit: unit_run(platform, shared); break;
  }
}

std::span<const ProgramInfo> course_programs() {
  // If the join throws, the static stays uninitialized and the next call tries again.
  static const std::vector<ProgramInfo> programs = join_programs(course_catalogue(), built_units());
  return programs;
}

const ProgramInfo* find_program(std::string_view name) {
  const CatalogueRow* row = find_catalogue_row(name);
  // An unknown name returns before the table is built, so a join error shows only for names with a
  // row.
  if (row == nullptr) return nullptr;
  for (const ProgramInfo& program : course_programs())
    if (program.row == row) return &program;
  // Reached when the catalogue has the unit but this build does not.
  return nullptr;
}

}  // namespace course
