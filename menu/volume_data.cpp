// The data of the two volume menus: the units from the course catalogue,
// the screen layout of each volume.
#include "menu/volume_data.h"

#include "shared/messages.h"

namespace menu {

namespace {

// Where a volume's contents screen puts its texts and how its title box
// looks after the report.
struct VolumeLayout {
  // A view only, so it has to refer to text that outlives the table; both volumes pass string
  // literals.
  std::string_view contents_heading;
  int contents_title_row;
  int first_entry_row;
  int title_base_x;
  bool redraw_title_after_report;
};

// Copies the layout and takes the unit fields from the catalogue, so they start out empty here.
VolumeData make_volume(int volume, const VolumeLayout& layout) {
  VolumeData data{
      .program_name = course::volume_program_row(course::ProgramKind::volume_menu, volume).name,
      .first_unit = 0,
      .unit_count = 0,
      .contents_items = {},
      .lesson_names = {},
      .unit_programs = {},
      .contents_heading = layout.contents_heading,
      .contents_title_row = layout.contents_title_row,
      .first_entry_row = layout.first_entry_row,
      .title_base_x = layout.title_base_x,
      .redraw_title_after_report = layout.redraw_title_after_report,
  };
  const std::vector<const course::CatalogueRow*> units = course::volume_units(volume);
  // front() needs at least one unit in the volume.
  data.first_unit = units.front()->slot;
  data.unit_count = static_cast<int>(units.size());
  // The three lists grow together, so index n - 1 belongs to entry n in each of them.
  for (const course::CatalogueRow* unit : units) {
    data.contents_items.push_back(unit->title);
    LessonNames names;
    // Item 0 of the catalogue row is skipped; items 1 to 5 are the four lessons and the unit test.
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = unit->contents_items[i + 1];
    data.lesson_names.push_back(names);
    data.unit_programs.push_back(unit->name);
  }
  // These two must follow the units in this order, because report_entry() and exit_entry() are
  // worked out as unit_count + 1 and + 2.
  data.contents_items.push_back(N_("Progress Report"));
  data.contents_items.push_back(N_("Exit Program"));
  return data;
}

}  // namespace

// The text is translated with its {1} still in place, and only then is the number filled in:
// volume 1 has 3 + 2 entries and shows "(1-5)".
std::string choice_prompt(const VolumeData& volume, course::Language language) {
  // The keys the contents screen takes: one for each of its entries.
  return course::format_message(course::tr(language, "Your choice? (1-{1}) "), {std::to_string(volume.entry_count())});
}

const VolumeData& volume_one() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const VolumeData data = make_volume(1, {.contents_heading = N_("Algebra 1 - Volume 1.1"),
                                                 .contents_title_row = 8,
                                                 .first_entry_row = 10,
                                                 .title_base_x = 167,
                                                 .redraw_title_after_report = true});
  return data;
}

const VolumeData& volume_two() {
  // Six entries from row 9 put the last one on row 19 and the prompt on row 21.
  static const VolumeData data = make_volume(2, {.contents_heading = N_("Algebra 1 - Volume 1.2"),
                                                 .contents_title_row = 7,
                                                 .first_entry_row = 9,
                                                 .title_base_x = 164,
                                                 .redraw_title_after_report = false});
  return data;
}

// Any number other than 1 gives volume 2.
const VolumeData& volume_data(int volume) { return volume == 1 ? volume_one() : volume_two(); }

}  // namespace menu
