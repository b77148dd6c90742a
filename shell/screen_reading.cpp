#include "shell/screen_reading.h"

#include "platform/raster/text.h"
#include "shared/messages.h"

namespace shell {

namespace {

using platform::AreaReading;
using How = AreaReading::How;

// The status box's cells: its letters and digits are said as the place.
const AreaReading status_box{.cells = {1, 4, 1, 7}, .how = How::silent};

// The place as screen text.
std::string place_in_screen_text(const LessonPosition& position, const course::SharedState& shared) {
  const auto number = [](int value) { return std::to_string(value); };
  if (position.current_mode == 4)
    return course::format_message(course::tr(shared, "Unit test, item {1}."), {number(position.test_item)});
  if (position.current_lesson < 1) return {};
  const std::string lesson = number(position.current_lesson);
  if (position.current_mode < 1 || position.current_mode > 3)
    return course::format_message(course::tr(shared, "Lesson {1}."), {lesson});
  const std::string& mode = shared.mode_names[static_cast<std::size_t>(position.current_mode)];
  if (position.problem_number > 0)
    return course::format_message(course::tr(shared, "Lesson {1}, problem {2}, {3}."),
                                  {lesson, number(position.problem_number), mode});
  return course::format_message(course::tr(shared, "Lesson {1}, {2}."), {lesson, mode});
}

}  // namespace

platform::ScreenReading unit_screen_reading(course::Language language) {
  return {
      status_box,
      // The number line's labels on row 6 (shell/number_line.h).
      {.cells = {6, 6, 2, 39}, .how = How::described, .shows = "-10 0 10",
       .words = std::string(course::tr_utf8(language, "A number line from negative 10 to 10."))},
      // The graphing lesson's table: headers x and y, a row for each point
      // (the joiner is ASCII in every language).
      {.cells = {10, 15, 5, 17}, .how = How::table, .shows = "x y",
       .joiner = std::string(course::trc(language, "a point's x and y", " is "))},
      // The graphing lesson's grid, labelled at x = 3 and y = -10.
      {.cells = {14, 18, 19, 39}, .how = How::described, .shows = "+3 -10",
       .words = std::string(
           course::tr_utf8(language, "A coordinate grid, the x axis marked at 3, the y axis at negative 10."))},
  };
}

platform::ScreenReading results_screen_reading(std::string results_sentences, course::Language language) {
  platform::ScreenReading reading = unit_screen_reading(language);
  // What the table's heading row shows, in the screen's words.
  const std::string shows = std::string(course::trc(language, "narrow column heading", "Tried")) + " " +
                            std::string(course::trc(language, "narrow column heading", "Correct"));
  reading.push_back({.cells = {7, 15, 2, 39}, .how = How::described, .shows = shows,
                     .words = std::move(results_sentences)});
  return reading;
}

std::string place_words(const LessonPosition& position, const course::SharedState& shared) {
  // Said, not shown: UTF-8 (the mode names are screen text).
  return platform::utf8_from_screen_text(place_in_screen_text(position, shared));
}

}  // namespace shell
