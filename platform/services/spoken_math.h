// Mathematics as it is said aloud: the course's formula texts ("3x2+5x+6",
// "7j+3<-32", "[5p-5[", "$140 + 14d > $252") turned into the words a
// teacher would read ("3 x squared plus 5 x plus 6", "7 j plus 3 is less
// than negative 32", "the absolute value of 5 p minus 5"), in English or in
// Spanish ("3 x al cuadrado más 5 x más 6"). Plain code, no state: the
// read-aloud service and the units' spoken forms both use it. The words are
// UTF-8; each language is a table of words, the reading rules are shared.
#pragma once

#include <string>
#include <string_view>

#include "platform/services/speech_language.h"

namespace platform {

// How a unit writes its formulas, where units differ.
struct MathReading {
  // "n3p2", "(n2p)4": digits right after a letter or a closing parenthesis
  // are an exponent.
  bool exponents_follow_letters = false;
  // '.' is a narrow gap between glyphs (aligning columns), not a decimal point.
  bool dots_are_spacing = false;
  // '[' (or '|') opens and closes an absolute value.
  bool brackets_are_absolute_value = false;
  // A lone " x " between two numbers is the times sign.
  bool spaced_x_is_times = false;
};

// A formula text in words. Signs are "negative"/"positive" where they
// belong to a number and "minus"/"plus" between terms; '^' or (with
// exponents_follow_letters) digits after a letter are exponents
// ("squared", "cubed", "to the 4th"); '/' is "over", '*' "times", '=',
// '<', '>' (and "<=", ">=") the relations, "$5.70" is "5 dollars and 70
// cents", parentheses are said. Blanks only separate; other characters are
// skipped. In Spanish the same rules give "negativo"/"positivo",
// "menos"/"más", "al cuadrado", "al cubo", "a la cuarta", "por", "sobre",
// "es igual a", "es menor que", "5 dólares con 70 centavos", "4 punto 5".
std::string spoken_math(std::string_view text, const MathReading& reading = {},
                        SpeechLanguage language = SpeechLanguage::english);

// A number as the course prints it, in words: "negative 5", "4.5"
// ("negativo 5", "4 punto 5").
std::string spoken_number(double value, SpeechLanguage language = SpeechLanguage::english);

// A line of ordinary screen text (UTF-8): words stay words ("mph" is
// "miles per hour"), money and the runs of formula in it ("-5 + +7 =",
// "y=-3x+1") are read as mathematics, "(1-6)" is "1 to 6" ("del 1 al 6").
std::string spoken_prose(std::string_view text, const MathReading& reading = {},
                         SpeechLanguage language = SpeechLanguage::english);

}  // namespace platform
