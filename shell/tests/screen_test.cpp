// Screen furniture whose placement depends on state: the status box digits,
// the bottom bar's effect on F10, the lesson title's centring and panels.
#include <gtest/gtest.h>

#include "platform/raster/draw.h"
#include "shell/answer_entry.h"
#include "shell/navigation.h"
#include "shell/screen.h"
#include "testing/shell_fixture.h"

namespace shell {
namespace {

using testing::ShellFixture;

// The box border makes the first cell undecodable, so rows are searched.
TEST(StatusBox, DigitsFollowTheLessonPosition) {
  ShellFixture f("", 2, 0);
  draw_status_box(*f.platform);
  // The mode menu before a mode is chosen: lesson filled in, mode and
  // problem digits read 0.
  f.state->position.problem_number = 0;
  update_status_box(*f.state);
  EXPECT_NE(f.text_grid()[1].find("C2 P0"), std::string::npos);
  EXPECT_NE(f.text_grid()[2].find("M0   "), std::string::npos);
  f.state->position.current_mode = 3;
  f.state->position.problem_number = 7;
  update_status_box(*f.state);
  EXPECT_NE(f.text_grid()[1].find("C2 P7"), std::string::npos);
  EXPECT_NE(f.text_grid()[2].find("M3   "), std::string::npos);
  // In the unit test: no problem digit, the item number beside the mode.
  f.state->position.current_mode = 4;
  f.state->position.test_item = 12;
  update_status_box(*f.state);
  EXPECT_NE(f.text_grid()[1].find("C2 P "), std::string::npos);
  EXPECT_NE(f.text_grid()[2].find("M4 12"), std::string::npos);
  f.state->position.test_item = 3;  // a later test starting over
  update_status_box(*f.state);
  EXPECT_NE(f.text_grid()[2].find("M4 3 "), std::string::npos);
}

TEST(BottomBar, ClearingItTurnsF10Off) {
  ShellFixture f("<F10>");
  install_key_handlers(*f.state);
  f.platform->enable_trap(platform::key_f10, true);
  clear_bottom_bar(*f.platform);
  EXPECT_EQ(f.platform->wait_key(), platform::key_f10);  // an ordinary key now
  EXPECT_EQ(f.state->position.nav_request, NavRequest::none);
  EXPECT_EQ(f.fb().pixel(2, 176), 1);
  EXPECT_EQ(f.fb().pixel(317, 197), 3);
}

TEST(LessonTitle, CapturedFromTheTextAndCentredOnTheTitleBox) {
  ShellFixture f("");
  auto& text = f.state->text;
  text.text_row = 10;
  text.text_column = 14;
  f.platform->display().print_at(10, 14, "Solving");  // 7 cells, 56 pixels
  capture_lesson_title(*f.platform, f.shared, text, 7);
  EXPECT_EQ(f.shared.images.lesson_title.width_pixels(), 56);
  EXPECT_EQ(f.shared.images.lesson_title.height(), 8);
  draw_title_box(*f.platform);
  put_lesson_title(*f.platform, f.shared, 17);
  // x = 185 - 55 div 2 = 158: the first column of the title starts there.
  const auto& fb = f.fb();
  bool inked_left_of_start = false, inked_at_start = false;
  for (int y = 17; y < 25; ++y) {
    inked_left_of_start = inked_left_of_start || fb.pixel(157, y) != 3;
    for (int x = 158; x < 166; ++x) inked_at_start = inked_at_start || fb.pixel(x, y) != 3;
  }
  EXPECT_FALSE(inked_left_of_start);
  EXPECT_TRUE(inked_at_start);
}

TEST(Panels, FrameAndClearedInside) {
  ShellFixture f("");
  platform::fill_box(f.fb(), 0, 0, 319, 199, 3);
  draw_panel(*f.platform, standard_panels.lower);
  EXPECT_EQ(f.fb().pixel(25, 77), 2);
  EXPECT_EQ(f.fb().pixel(26, 78), 2);
  EXPECT_EQ(f.fb().pixel(27, 79), 0);
  EXPECT_EQ(f.fb().pixel(292, 172), 0);
  EXPECT_EQ(f.fb().pixel(293, 172), 3);  // between the frame and the cleared inside
  EXPECT_EQ(f.fb().pixel(295, 174), 2);
}

}  // namespace
}  // namespace shell
