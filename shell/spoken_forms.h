// How a unit's problems are read aloud: a table of spoken forms, one or
// more rows per lesson, each a template over the problem's fields (the
// fields the problem trace shows). The shell fills in the row that fits
// the problem on the screen and hands the words to the read-aloud service.
//
// A template is words with three kinds of places:
//   {name}       the field read as mathematics ("-5" is "negative 5")
//   {text:name}  the field read as ordinary text
//   `...`        a formula written in the unit's notation, in which {name}
//                puts the field's text, read as one piece of mathematics
//                (`{numerator}/{denominator}{right_part}`)
//
// A template's words are a message of the catalogue (marked N_ in the
// unit's table): in Spanish the row is read through its translation, which
// keeps every place, and the mathematics is said in Spanish.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/services/spoken_math.h"
#include "shared/messages.h"

namespace shell {

struct SpokenForm {
  int lesson = 0;                   // 1..4
  unsigned mode_set = 0b11110;      // bit `mode` for each mode 1..4 the row is for
  std::string_view when_field = {};  // "": any problem; else only when this field...
  long long when_value = 0;          // ...has this value
  std::string_view words;           // the template; "" when the screen's own text says it all
  // Where the problem is printed as plain text ("-8)-72 = "), that text
  // (field texts put in as in a `...` formula): the words are said in its
  // place instead of the screen's own reading of it.
  std::string_view shown_as = {};
  // Printed labels the words say themselves ("Find the Greatest Common
  // Factor:"), '|' between them, not said again from the screen.
  std::string_view label = {};
};

struct SpokenForms {
  platform::MathReading reading;    // how the unit writes its formulas
  std::vector<SpokenForm> forms;    // the first row that fits a problem is used
};

struct SpokenProblem {
  std::string words;     // "" when no row fits
  std::string shown_as;  // the printed text the words stand for; "" when none
  std::string label;     // the printed labels the words say, '|' between; "" when none
};

// The words of the problem (UTF-8): the first row of `forms` for `lesson`
// and `mode` whose condition the fields meet, filled in, in `language`
// (the labels as the screen shows them in it).
SpokenProblem spoken_problem(const SpokenForms& forms, int lesson, int mode,
                             const std::vector<platform::TraceField>& fields,
                             course::Language language = course::Language::english);

// The speech's language for the course's.
platform::SpeechLanguage speech_language(course::Language language);

}  // namespace shell
