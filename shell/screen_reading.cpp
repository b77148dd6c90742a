#include "shell/screen_reading.h"

namespace shell {

namespace {

using platform::AreaReading;
using How = AreaReading::How;

// The status box's cells: its letters and digits are said as the place.
const AreaReading status_box{.cells = {1, 4, 1, 7}, .how = How::silent};

}  // namespace

platform::ScreenReading unit_screen_reading() {
  return {
      status_box,
      // The number line's labels on row 6 (shell/number_line.h).
      {.cells = {6, 6, 2, 39}, .how = How::described, .shows = "-10 0 10",
       .words = "A number line from negative 10 to 10."},
      // The graphing lesson's table: headers x and y, a row for each point.
      {.cells = {10, 15, 5, 17}, .how = How::table, .shows = "x y", .joiner = " is "},
      // The graphing lesson's grid, labelled at x = 3 and y = -10.
      {.cells = {14, 18, 19, 39}, .how = How::described, .shows = "+3 -10",
       .words = "A coordinate grid, the x axis marked at 3, the y axis at negative 10."},
  };
}

platform::ScreenReading results_screen_reading(std::string results_sentences) {
  platform::ScreenReading reading = unit_screen_reading();
  reading.push_back({.cells = {7, 15, 2, 39}, .how = How::described, .shows = "Tried Correct",
                     .words = std::move(results_sentences)});
  return reading;
}

std::string place_words(const LessonPosition& position, const course::SharedState& shared) {
  if (position.current_mode == 4) return "Unit test, item " + std::to_string(position.test_item) + ".";
  if (position.current_lesson < 1) return {};
  std::string words = "Lesson " + std::to_string(position.current_lesson);
  if (position.current_mode >= 1 && position.current_mode <= 3) {
    if (position.problem_number > 0) words += ", problem " + std::to_string(position.problem_number);
    words += ", " + shared.mode_names[static_cast<std::size_t>(position.current_mode)];
  }
  return words + ".";
}

}  // namespace shell
