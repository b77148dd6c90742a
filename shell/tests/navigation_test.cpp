// The navigation bar, the arrow and F10 handlers, the space-bar pause and
// the line editor, driven by key scripts on the headless backend.
#include <gtest/gtest.h>

#include "shell/keys_input.h"
#include "shell/navigation.h"
#include "testing/shell_fixture.h"

namespace shell {
namespace {

using testing::ShellFixture;

// The stand-in label images are solid colour 3: put inverted or by
// exclusive-or on the colour-3 bar they show as colour 0.
bool label_shown(ShellFixture& f, int x1, int x2) {
  // Two rows are sampled, 185 and 192, and both ends of the range count. One pixel of another
  // colour fails the check, so x1 and x2 must be the label's exact edges or lie inside them. At
  // least in these tests the ranges are whole 8-pixel cells: 50 to 113 is 64 pixels, 155 to 274 is
  // 120.
  for (int x = x1; x <= x2; ++x)
    if (f.fb().pixel(x, 185) != 0 || f.fb().pixel(x, 192) != 0) return false;
  return true;
}
// Looks at a single pixel, so x has to be a column that the label in question would cover; colour
// 3 there means nothing was put over the bar.
bool bar_at(ShellFixture& f, int x) { return f.fb().pixel(x, 185) == 3; }

TEST(Navigation, ProblemNineShowsToMenuOnBothSides) {
  ShellFixture f("<Right>", 1, 3);
  f.state->position.problem_number = 9;
  // The handlers must be in place before the wait, because the scripted arrow acts through them
  // and they are what sets nav_request.
  install_key_handlers(*f.state);
  wait_navigation(*f.state);
  EXPECT_EQ(f.state->position.nav_request, NavRequest::back);
  EXPECT_TRUE(label_shown(f, 50, 113));
  EXPECT_TRUE(label_shown(f, 205, 268));
  EXPECT_TRUE(bar_at(f, 160));  // no "Another problem" label
  // Columns 160 and 270 both lie inside 155 to 274, the span the wide label takes for an earlier
  // problem, so bar colour near both ends rules that label out.
  EXPECT_TRUE(bar_at(f, 270));
  EXPECT_EQ(f.fb().pixel(10, 182), 0);  // the arrows
  EXPECT_EQ(f.fb().pixel(304, 195), 0);
}

TEST(Navigation, EarlierProblemsOfferAnotherProblem) {
  // The x comes before the arrow to show that an ordinary key neither ends the wait nor sets a
  // request.
  ShellFixture f("\"x\" <Right>", 1, 3);
  f.state->position.problem_number = 3;
  install_key_handlers(*f.state);
  wait_navigation(*f.state);
  EXPECT_EQ(f.state->position.nav_request, NavRequest::forward);
  EXPECT_TRUE(label_shown(f, 50, 113));
  EXPECT_TRUE(label_shown(f, 155, 274));
}

TEST(Navigation, F10WhileTheBarShowsDoesNothing) {
  ShellFixture f("<F10>", 1, 3);
  install_key_handlers(*f.state);
  f.platform->enable_trap(platform::key_f10, true);  // left on after a glyph answer
  f.state->position.nav_request = NavRequest::redo;  // and a request left over
  // With no arrow in the script the wait can end only by running out of keys, hence the exception.
  // The request then reads none, which takes two things: the leftover redo was cleared on entry,
  // and F10 did not set a new one although its trap had been switched on.
  EXPECT_THROW(wait_navigation(*f.state), platform::ScriptEnded);
  EXPECT_EQ(f.state->position.nav_request, NavRequest::none);
}

TEST(Navigation, ArrowsAreOffOutsideTheBar) {
  ShellFixture f("<Right> <Left>", 1, 3);
  install_key_handlers(*f.state);
  wait_navigation(*f.state);
  EXPECT_EQ(f.state->position.nav_request, NavRequest::forward);
  // The left arrow now arrives as a plain key.
  EXPECT_EQ(wait_key(*f.platform), platform::key_left);
  // In practice mode a live left-arrow trap would have changed the request to back, so an
  // unchanged forward shows that the key was read without running its handler.
  EXPECT_EQ(f.state->position.nav_request, NavRequest::forward);
}

TEST(Navigation, ArrowHandlers) {
  struct Case {
    const char* name;
    int mode, problem_number, test_item;
    // What the request must be after the left handler and then after the right one. In practice
    // the right arrow turns from forward to back at problem 9; in the test the left arrow gives
    // back at item 20 but forward at items 1 and 19.
    NavRequest left, right;
  };
  const std::vector<Case> cases = {
      {"practice, problem 1", 3, 1, 0, NavRequest::back, NavRequest::forward},
      {"practice, problem 8", 3, 8, 0, NavRequest::back, NavRequest::forward},
      {"practice, problem 9", 3, 9, 0, NavRequest::back, NavRequest::back},
      {"test, item 1", 4, 1, 1, NavRequest::forward, NavRequest::forward},
      {"test, item 19", 4, 1, 19, NavRequest::forward, NavRequest::forward},
      {"test, item 20", 4, 1, 20, NavRequest::back, NavRequest::forward},
  };
  for (const auto& c : cases) {
    // The key script is empty because the handlers are called directly. Both run on the same
    // state, left first, so the right handler's result replaces the one just checked.
    ShellFixture f("", 1, c.mode);
    f.state->position.problem_number = c.problem_number;
    f.state->position.test_item = c.test_item;
    on_left_arrow(*f.state);
    EXPECT_EQ(f.state->position.nav_request, c.left) << c.name;
    on_right_arrow(*f.state);
    EXPECT_EQ(f.state->position.nav_request, c.right) << c.name;
  }
}

TEST(Navigation, TestLabels) {
  ShellFixture f("<Left>", 2, 4);
  f.state->position.test_item = 20;
  install_key_handlers(*f.state);
  wait_navigation(*f.state);
  EXPECT_EQ(f.state->position.nav_request, NavRequest::back);
  EXPECT_TRUE(label_shown(f, 130, 193));
  // Column 100 is where the wide label of the second half begins. Bar colour here shows that item
  // 20 gets the narrow label, 130 to 193, instead of the one that item 7 gets at 100 to 219.
  EXPECT_TRUE(bar_at(f, 100));
  ShellFixture g("<Left>", 2, 4);
  g.state->position.test_item = 7;
  install_key_handlers(*g.state);
  wait_navigation(*g.state);
  EXPECT_EQ(g.state->position.nav_request, NavRequest::forward);
  EXPECT_TRUE(label_shown(g, 100, 219));
}

TEST(Pause, SpaceBarPauseDiscardsOtherKeys) {
  ShellFixture f("\"ab\" <Space> \"c\"");
  pause_for_space_bar(*f.platform, f.shared.images);
  // The pause takes a, b and the space and must stop there; had it read further, c would no longer
  // be waiting in the script.
  EXPECT_EQ(wait_key(*f.platform), "c");
  ASSERT_EQ(f.events("pause").size(), 1u);
  // For this pause the trace holds a quoted word in the seconds field, not a number as for a timed
  // delay.
  EXPECT_NE(f.events("pause")[0].find("\"seconds\":\"space-bar\""), std::string::npos);
  EXPECT_TRUE(f.events("bell").empty());
  EXPECT_TRUE(bar_at(f, 150));  // the bar is cleared again
}

TEST(Pause, BeepingPauseSoundsTheBellForEachOtherKey) {
  ShellFixture f("\"ab\" <Space>");
  pause_for_space_bar(*f.platform, f.shared.images, true);
  // The letters a and b ring once apiece, while the space that ends the pause is silent, so two
  // bells and not three.
  EXPECT_EQ(f.events("bell").size(), 2u);
}

TEST(Keys, ChoiceKeysIgnoreOrBeepAtKeysOutsideTheRange) {
  ShellFixture f("\"0793\" \"x9\" \"4\"");
  // 0, 7 and 9 fall outside 1 to 6 and are dropped without a sound; 3 is accepted and comes back
  // as the number 3, not as its character. The rest of the script stays for the next call.
  EXPECT_EQ(ask_choice_key(*f.platform, '1', '6'), 3);
  EXPECT_TRUE(f.events("bell").empty());
  EXPECT_EQ(ask_digit_key(*f.platform, '4'), 4);
  // Here x and 9 ring before the 4 is taken. The count covers the whole fixture, which is why the
  // silence of the first call is checked before this one.
  EXPECT_EQ(f.events("bell").size(), 2u);
}

TEST(LineEditor, KeysAndLimits) {
  struct Case {
    const char* name;
    const char* keys;
    int max_length;
    const char* allowed;
    const char* result;
  };
  // The letters typed by the arrows and F10 match the second byte of the PC's extended key codes:
  // 72 is H, 77 is M, 80 is P and 68 is D. Left arrow would be K by that rule but erases instead.
  // In the erasing case abcd shrinks to abc, ab and a, and z then makes az.
  const std::vector<Case> cases = {
      {"left arrow on an empty text does nothing", "<Left> \"ab\" <Enter>", 7, "", "ab"},
      {"up arrow types H, right M, down P", "\"a\" <Up> <Right> <Down> <Enter>", 7, "", "aHMP"},
      {"F10 types D", "<F10> <Enter>", 7, "", "D"},
      {"backspace, delete and left drop one each", "\"abcd\" <Backspace> <Delete> <Left> \"z\" <Enter>", 7, "",
       "az"},
      {"enter on an empty text is ignored", "<Enter> \"x\" <Enter>", 7, "", "x"},
      {"enter on blanks alone is ignored; they stay before a letter", "<Space> <Enter> \"x\" <Enter>", 7, "", " x"},
      {"at the maximum keys are ignored", "\"abcdefghij\" <Enter>", 7, "", "abcdefg"},
      {"default set refuses other characters", "\"O'Neil-Smith, Jr!\" <Enter>", 20, "", "O'Neil-Smith Jr"},
      {"an allowed set replaces the default", "\"a1b2\" <Enter>", 7, "12", "12"},
  };
  for (const auto& c : cases) {
    ShellFixture f(c.keys);
    // Rows and columns count from 1 here, while the text grid counts from 0, so the echo at row 5,
    // column 10 is read back from grid[4] at offset 9.
    f.platform->display().locate(5, 10);
    EXPECT_EQ(read_text_line(*f.platform, c.max_length, c.allowed, true), c.result) << c.name;
    // Compares just as many cells as the result has characters; whether erased cells behind it are
    // blank is left to the next test.
    EXPECT_EQ(f.text_grid()[4].substr(9, std::string(c.result).size()), c.result) << c.name;
  }
}

TEST(LineEditor, ErasingStepsBackOverTheEcho) {
  ShellFixture f("\"abc\" <Backspace> <Enter>");
  f.platform->display().locate(5, 10);
  EXPECT_EQ(read_text_line(*f.platform, 7, "", true), "ab");
  // The third cell must be blank again: erasing c has to remove it from the screen as well as from
  // the returned text.
  EXPECT_EQ(f.text_grid()[4].substr(9, 3), "ab ");
  ASSERT_EQ(f.events("answer").size(), 1u);
  EXPECT_NE(f.events("answer")[0].find("\"kind\":\"line\",\"expected\":\"\",\"max\":7"), std::string::npos);
}

TEST(LineEditor, WithoutEchoNothingIsPrinted) {
  ShellFixture f("\"ab\" <Backspace> <Enter>");
  f.platform->display().locate(5, 10);
  EXPECT_EQ(read_text_line(*f.platform, 7, "", false), "a");
  // All 40 cells of the row stay blank, although the backspace still edits the text from ab to a.
  EXPECT_EQ(f.text_grid()[4], std::string(40, ' '));
}

}  // namespace
}  // namespace shell
