// How the unit programs' screens are read aloud: one table of the screen's
// areas for every kind of screen (the status box, which the place says in
// words; the number line; the graph's table of points and its grid; the
// unit test's results), and the place in words. The lessons print; this
// says what their screens' parts are.
#pragma once

#include <string>

#include "platform/services/read_aloud.h"
#include "shared/shared_state.h"
#include "shell/shell_state.h"

namespace shell {

// The areas of a unit's screens, said in this order before the rest; an
// area whose condition its text does not meet is read as ordinary text.
platform::ScreenReading unit_screen_reading(course::Language language = course::Language::english);

// The same, with the unit test's results (the rows' sentences, UTF-8) said
// in place of the results table.
platform::ScreenReading results_screen_reading(std::string results_sentences,
                                               course::Language language = course::Language::english);

// Where the student is, as the status box shows it: "Lesson 1, problem 3,
// Practice.", "Lesson 2." on the mode menu, "Unit test, item 4."; "" on the
// contents menu. In the course's language, as UTF-8 (said, not shown).
std::string place_words(const LessonPosition& position, const course::SharedState& shared);

}  // namespace shell
