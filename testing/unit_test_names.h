// What every unit's tests take from the course's test support, named once:
// the key plans, the trace and screen readers, the matchers, and the run of
// the unit the test binary is built for (its program table holds that unit
// alone, and the build gives its key as COURSE_UNIT_KEY). A unit's test
// writes `using namespace course::unit_tests;` instead of its own list.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runner/program_registry.h"
#include "shared/course_catalogue.h"
#include "testing/course_run.h"
#include "testing/key_plans.h"
#include "testing/headless_run.h"
#include "testing/screen_cells.h"
#include "testing/spoken_checks.h"
#include "testing/unit_fixtures.h"

namespace course::unit_tests {

using course::testing::cells;
using course::testing::concat;
using course::testing::grid_row;
using course::testing::HeadlessResult;
using course::testing::HeadlessRun;
using course::testing::lesson_run;
using course::testing::number_field;
using course::testing::repeat;
using course::testing::rights;
using course::testing::run_headless;
using course::testing::screen_text;
using course::testing::text_field;
using course::testing::text_at;
using course::testing::texts_not_shown;
using course::testing::trace_field;
using course::testing::unit_test_run;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

#ifdef COURSE_UNIT_KEY
// The progress slot of the unit this test binary is built for.
inline int unit_slot() { return unit_row(COURSE_UNIT_KEY).slot; }

// The entry of the unit this test binary is built for.
inline UnitRun this_unit_run() {
  for (const UnitEntry& entry : built_units().entries)
    if (entry.unit_key == COURSE_UNIT_KEY) return entry.run;
  throw std::logic_error(std::string("the unit ") + COURSE_UNIT_KEY + " is not in this test binary's program table");
}

// This binary's unit program run alone by a scripted student, from its
// lesson menu (see course::testing::UnitProgramRun).
struct ProgramRun : course::testing::UnitProgramRun {
  explicit ProgramRun(std::vector<std::string> plan, std::uint32_t seed = 5, std::vector<std::string> failures = {})
      : UnitProgramRun(this_unit_run(), unit_row(COURSE_UNIT_KEY).slot, std::move(plan), seed, std::move(failures)) {}
};
#endif

}  // namespace course::unit_tests
