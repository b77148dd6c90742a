// The two builds of the volume menu differ only in this data: which units of
// the progress matrix they show, their contents entries, where the contents
// screen puts its texts, which unit programs they start and how the title box
// looks after the report. Everything else of the menu is shared code. The
// units of a volume (names, slots, titles, report names) come from the
// course catalogue; the screen layout of each volume is kept here.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "shared/course_catalogue.h"
#include "shared/messages.h"

namespace menu {

using course::lessons_per_unit;

// The five report names of one unit: four lessons, then the unit test.
using LessonNames = std::array<std::string_view, lessons_per_unit + 1>;

struct VolumeData {
  std::string_view program_name;  // the name the units hand back to
  int first_unit;                 // progress-matrix unit of the first entry
  int unit_count;                 // entries 1..unit_count are units
  // All entries of the contents screen, units first; the unit entries are
  // also the unit headings of the progress report. In English, as the
  // catalogue holds them: the screens translate them where they draw them.
  std::vector<std::string_view> contents_items;
  std::vector<LessonNames> lesson_names;        // one row per unit
  std::vector<std::string_view> unit_programs;  // started by entries 1..unit_count
  std::string_view contents_heading;  // row 6, column 12 (English; translated where drawn)
  int contents_title_row;             // row of "CONTENTS" (column 20)
  int first_entry_row;
  int title_base_x;                   // centre base of the captured unit title
  bool redraw_title_after_report;     // refill the title box when the report ends

  int entry_count() const { return static_cast<int>(contents_items.size()); }
  int report_entry() const { return unit_count + 1; }
  int exit_entry() const { return unit_count + 2; }
  int entry_row(int entry) const { return first_entry_row + 2 * (entry - 1); }
  // Row of the choice prompt (column 10).
  int choice_prompt_row() const { return entry_row(entry_count()) + 2; }
};

// The contents screen's prompt, "Your choice? (1-<entries>) ", in `language`.
std::string choice_prompt(const VolumeData& volume, course::Language language);

const VolumeData& volume_one();
const VolumeData& volume_two();
const VolumeData& volume_data(int volume);  // 1 or 2

}  // namespace menu
