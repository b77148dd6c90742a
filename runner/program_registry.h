// The programs of the course, by name: the course catalogue's rows joined to
// the code that runs them. A program is an entry that runs from its
// beginning; it ends by returning, after a successful hand-over when the
// course goes on, or without one when the course ends.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "shared/course_catalogue.h"
#include "shared/record_store.h"
#include "shared/shared_state.h"

namespace shell {
struct Unit;
}

namespace course {

using UnitRun = void (*)(platform::Platform&, SharedState&);
// A unit's record as it hands it the shell, its data alone (no rules,
// generator or lessons): what the teachers' tools read of a unit.
using UnitData = shell::Unit (*)();

// A unit built into the program: its key, its entry <key>::run and its
// record <key>::unit_data.
struct UnitEntry {
  std::string_view unit_key;
  UnitRun run;
  UnitData unit_data = nullptr;
};
// The units built into this program, made by the build from the unit list
// (add_course_program_table): every unit of the course (whole_course), or,
// in a unit's own tests, that unit alone.
struct BuiltUnits {
  std::span<const UnitEntry> entries;
  bool whole_course;
};
BuiltUnits built_units();

struct ProgramInfo {
  const CatalogueRow* row;
  UnitRun unit_run;  // units: the unit's entry
  UnitData unit_data = nullptr;  // units: the unit's record

  // As the hand-overs spell it; matched without regard to case.
  std::string_view name() const { return row->name; }
  // Fills the shared tables and images itself.
  bool is_startup() const { return row->kind == ProgramKind::startup; }
  // A unit program: its work is saved when the course is closed.
  bool is_unit() const { return row->kind == ProgramKind::unit; }
  // 1 or 2: whose course title the shared images carry.
  int volume() const { return row->volume; }
  // Runs the program from its beginning; the volume menus keep the records
  // in `store` (a unit's work reaches them only through its volume menu).
  void run(platform::Platform& platform, SharedState& shared, RecordStore& store) const;
};

// The catalogue's rows joined to the code of the built units. Throws
// std::logic_error, naming the unit, when a built unit has no catalogue row
// or, for the whole course, a catalogue unit has no code: a course built so
// does not start. Without the whole course, a unit that is not built is
// left out (a hand-over to it fails as to a missing program).
std::vector<ProgramInfo> join_programs(std::span<const CatalogueRow> rows, const BuiltUnits& units);

// The programs that can run: the course catalogue joined to built_units();
// throws as join_programs does.
std::span<const ProgramInfo> course_programs();
// The program answering to `name` without regard to case, or nullptr.
const ProgramInfo* find_program(std::string_view name);

}  // namespace course
