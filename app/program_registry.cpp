/*
 * Joins the rows of the course catalogue to the code that runs them. The list is built once, on
 * the first call of course_programs, and lives until the program ends. A lookup goes from the name
 * to a catalogue row and from there to the entry holding that row's address, so both must see the
 * same row objects. Running an entry then dispatches on the row's kind.
 */
#include "app/program_registry.h"

#include "menu/volume_menu.h"
#include "startup/startup_program.h"

namespace course {

namespace {

std::vector<ProgramInfo> make_programs() {
  std::vector<ProgramInfo> programs;
  for (const CatalogueRow& row : course_catalogue()) {
    ProgramInfo info{&row, nullptr};
    if (row.kind == ProgramKind::unit) {
      for (const UnitEntry& entry : unit_entries())
        if (entry.unit_key == row.unit_key) info.unit_run = entry.run;
      // A unit without an entry function is left out, so run never calls a null unit_run, and
      // find_program answers nullptr for it although the catalogue has its row.
      if (info.unit_run == nullptr) continue;
    }
    programs.push_back(info);
  }
  return programs;
}

}  // namespace

void ProgramInfo::run(platform::Platform& platform, SharedState& shared) const {
  switch (row->kind) {
    case ProgramKind::startup: startup::run(platform, shared, volume()); break;
    case ProgramKind::volume_menu: menu::run(platform, shared, volume()); break;
    case ProgramKind::unit: unit_run(platform, shared); break;
  }
}

std::span<const ProgramInfo> course_programs() {
  static const std::vector<ProgramInfo> programs = make_programs();
  return programs;
}

const ProgramInfo* find_program(std::string_view name) {
  const CatalogueRow* row = find_catalogue_row(name);
  if (row == nullptr) return nullptr;
  for (const ProgramInfo& program : course_programs())
    if (program.row == row) return &program;
  return nullptr;
}

}  // namespace course
