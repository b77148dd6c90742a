// The sign-in's capitalising rule, the error messages and the two volume
// tables.
#include <gtest/gtest.h>

#include "menu/error_messages.h"
#include "menu/name_capitalising.h"
#include "menu/volume_data.h"

namespace menu {
namespace {

TEST(CapitaliseName, Cases) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  const Case cases[] = {
      {"mARY", "Mary"},
      {"SMITH", "Smith"},
      {"j", "j"},          // one character stays as typed
      {"J", "J"},
      {"jo", "Jo"},
      {"o'NEIL", "O'neil"},
      {"'ann", "'ann"},    // an apostrophe or digit first stays
      {"2PAC", "2pac"},
      {"van DYKE ", "Van dyke "},  // inner and trailing blanks are part of the name
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(capitalise_name(c.typed), c.stored) << "typed: " << c.typed;
}

TEST(MenuErrorMessage, ByCode) {
  for (int code : {24, 25, 27}) EXPECT_EQ(error_message(code), "Please check your printer.") << code;
  for (int code : {70, 71}) EXPECT_EQ(error_message(code), "Remove write-protect tab and close disk drive.") << code;
  EXPECT_EQ(error_message(53),
            "Error # 53 has occurred.  Please contact Veltharn Software with this information.  You may want to "
            "try re-booting the system.");
  EXPECT_EQ(error_message(61).substr(0, 25), "Error # 61 has occurred. ");
}

TEST(MenuVolumeData, ScreenPositionsFollowTheEntries) {
  // The choice prompt sits two rows below the last entry in both builds.
  EXPECT_EQ(volume_one().choice_prompt_row(), 20);
  EXPECT_EQ(volume_two().choice_prompt_row(), 21);
  EXPECT_EQ(volume_one().contents_items[static_cast<std::size_t>(volume_one().exit_entry() - 1)], "Exit Program");
  EXPECT_EQ(volume_two().contents_items[static_cast<std::size_t>(volume_two().report_entry() - 1)],
            "Progress Report");
  for (const VolumeData* volume : {&volume_one(), &volume_two()}) {
    EXPECT_EQ(volume->unit_programs.size(), static_cast<std::size_t>(volume->unit_count));
    EXPECT_EQ(volume->lesson_names.size(), static_cast<std::size_t>(volume->unit_count));
    EXPECT_EQ(volume->entry_count(), volume->unit_count + 2);
  }
}

}  // namespace
}  // namespace menu
