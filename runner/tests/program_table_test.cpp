// The program table: the catalogue's rows joined to the units the build put
// in, and refused when the two do not answer to each other.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runner/program_registry.h"

namespace course {
namespace {

// Does nothing when run; only its address matters, which the test compares with the joined
// program's unit_run.
void run_nothing(platform::Platform&, SharedState&) {}

// Two rows without a unit key and two with one. Their order matters, as the joined names are
// compared in sequence.
const CatalogueRow rows[] = {
    {.name = "START", .kind = ProgramKind::startup, .volume = 1, .hands_over_to = "MENU"},
    {.name = "MENU", .kind = ProgramKind::volume_menu, .volume = 1},
    {.name = "alpha1", .kind = ProgramKind::unit, .volume = 1, .hands_over_to = "MENU", .unit_key = "alpha", .slot = 1},
    {.name = "beta1", .kind = ProgramKind::unit, .volume = 1, .hands_over_to = "MENU", .unit_key = "beta", .slot = 2},
};

// With whole_course set, rows and entries must match both ways. Without it, unit rows lacking code
// are dropped, so beta alone gives START, MENU, beta1; an entry lacking a row is refused either
// way.
TEST(ProgramTable, JoinsRowsToBuiltUnitsOrRefusesNamingTheUnit) {
  struct Case {
    const char* name;
    std::vector<UnitEntry> entries;
    bool whole_course;
    std::vector<std::string> programs;  // empty: refused
    std::string refusal;                // part of the message
  };
  const Case cases[] = {
      {"every row with its code", {{"alpha", run_nothing}, {"beta", run_nothing}}, true,
       {"START", "MENU", "alpha1", "beta1"}, ""},
      {"a catalogue unit without code", {{"alpha", run_nothing}}, true, {}, "\"beta\" (beta1) has no code"},
      {"code without a catalogue row", {{"alpha", run_nothing}, {"beta", run_nothing}, {"gamma", run_nothing}}, true,
       {}, "\"gamma\" is built but has no catalogue row"},
      {"one unit's own table leaves the others out", {{"beta", run_nothing}}, false, {"START", "MENU", "beta1"}, ""},
      {"one unit's own table still needs its row", {{"gamma", run_nothing}}, false, {}, "\"gamma\" is built"},
  };
  for (const Case& c : cases) {
    const BuiltUnits units{c.entries, c.whole_course};
    if (c.programs.empty()) {
      // Only a std::logic_error counts as a refusal; a join that returns is reported here, and
      // another exception type fails the test by itself.
      try {
        join_programs(rows, units);
        ADD_FAILURE() << c.name << ": not refused";
      } catch (const std::logic_error& refusal) {
        EXPECT_THAT(refusal.what(), ::testing::HasSubstr(c.refusal)) << c.name;
      }
      continue;
    }
    std::vector<std::string> names;
    for (const ProgramInfo& program : join_programs(rows, units)) {
      names.emplace_back(program.name());
      // Start-up and menu rows are joined without unit code, so only units have a function to
      // compare.
      if (program.is_unit()) {
        EXPECT_EQ(program.unit_run, &run_nothing) << c.name;
      }
    }
    EXPECT_EQ(names, c.programs) << c.name;
  }
}

// Checks the real catalogue against the real build. The order of the units is free, but a missing,
// extra or doubled key fails; the equal sizes then show that the rows without a unit key were kept
// too.
TEST(ProgramTable, TheCourseIsBuiltWithEveryCatalogueUnit) {
  std::vector<std::string_view> catalogue_units;
  for (const CatalogueRow& row : course_catalogue())
    if (row.kind == ProgramKind::unit) catalogue_units.push_back(row.unit_key);
  std::vector<std::string_view> built;
  for (const UnitEntry& entry : built_units().entries) built.push_back(entry.unit_key);
  EXPECT_TRUE(built_units().whole_course);
  EXPECT_THAT(built, ::testing::UnorderedElementsAreArray(catalogue_units));
  EXPECT_EQ(course_programs().size(), course_catalogue().size());
}

}  // namespace
}  // namespace course
