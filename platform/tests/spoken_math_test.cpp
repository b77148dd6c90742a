// Spoken mathematics: formula texts of every notation the units use and the
// words they give, and screen text with formulas and money in it, in
// English and in Spanish.
#include <gtest/gtest.h>

#include <string>

#include "platform/services/spoken_math.h"

namespace platform {
namespace {

// One text and the exact words it must give; name only labels a failure. The tables for formulas
// and for screen text share it, in both languages.
struct SpokenCase {
  const char* name;
  const char* text;
  const char* words;
  // Defaulted so that a row without special notation can leave it out and be read with every
  // option at its default.
  MathReading reading = {};
};

// For texts that print powers as plain digits and set dots between terms: in "3n6.-3n5." the 6
// after n is a power, and the dot before the minus is dropped instead of being read as a decimal
// point.
constexpr MathReading exponents{.exponents_follow_letters = true, .dots_are_spacing = true};
// The same "[" both opens and closes the absolute value, as in "[5p-5[", so a reader cannot wait
// for a "]".
constexpr MathReading absolute{.brackets_are_absolute_value = true};

// A sign's word depends on what stands before it. In "-5 + +7 =" the first minus has no term to
// its left and is "negative", the first plus joins two terms and is "plus", and the second belongs
// to the 7 and is "positive". Powers 2 and 3 have words of their own, later ones are ordinals, so
// 20 gives "20th" and 21 "21st". The comma after "7 d plus 4" marks where the absolute value ends
// before the comparison goes on.
const SpokenCase formula_cases[] = {
    {"own signs and operations", "-5 + +7 =", "negative 5 plus positive 7 equals"},
    {"minus between terms", "d+8f-16g", "d plus 8 f minus 16 g"},
    {"leading minus of a letter", "-c+10d", "negative c plus 10 d"},
    {"caret exponents", "3x^2+5x+6", "3 x squared plus 5 x plus 6"},
    {"exponents after letters", "8n3+9n2+2n", "8 n cubed plus 9 n squared plus 2 n", exponents},
    {"ordinal exponents", "n20p11q21", "n to the 20th p to the 11th q to the 21st", exponents},
    {"exponent of a parenthesis", "(n2p6q2)10",
     "open parenthesis n squared p to the 6th q squared close parenthesis to the 10th", exponents},
    {"spacing dots", "3n6.-3n5.+15n4", "3 n to the 6th minus 3 n to the 5th plus 15 n to the 4th", exponents},
    {"decimal point kept", ".50c+1.7", "0.50 c plus 1.7"},
    {"greater than", "c>7", "c is greater than 7"},
    {"less than a negative", "7j+3<-32", "7 j plus 3 is less than negative 32"},
    {"or equal", "x<=4", "x is less than or equal to 4"},
    {"absolute value", "[5p-5[", "the absolute value of 5 p minus 5", absolute},
    {"absolute value in an inequality", "[7d+4[>25", "the absolute value of 7 d plus 4, is greater than 25",
     absolute},
    {"fraction", "d<-29/7", "d is less than negative 29 over 7"},
    {"times before a negative", "7*-5", "7 times negative 5"},
    {"money", "$140 + 14d > $252", "140 dollars plus 14 d is greater than 252 dollars"},
    {"dollars and cents", "$5.70", "5 dollars and 70 cents"},
    {"one dollar, cents only", "$1 $0.25", "1 dollar 25 cents"},
    {"spaced x is times", "-5 x +7 = ", "negative 5 times positive 7 equals", {.spaced_x_is_times = true}},
    {"x as a letter otherwise", "-5 x +7", "negative 5 x plus 7"},
    {"unspeakable characters skipped", "a#b", "a b"},
    {"empty", "", ""},
};

// EXPECT rather than ASSERT lets the remaining rows run after one fails, with the row's name
// telling which it was.
TEST(SpokenMath, FormulaTextsGiveTheirWords) {
  for (const SpokenCase& c : formula_cases) EXPECT_EQ(spoken_math(c.text, c.reading), c.words) << c.name;
}

TEST(SpokenMath, NumbersAsTheCoursePrintsThem) {
  EXPECT_EQ(spoken_number(-5), "negative 5");
  EXPECT_EQ(spoken_number(12), "12");
  EXPECT_EQ(spoken_number(-4.142857), "negative 4.142857");
  EXPECT_EQ(spoken_number(0.16), "0.16");
}

// Here the work is telling formulas from words, as the same character can be either. The spaced
// dash in "1.7 - .10c" is a minus but in "Algebra 1 - Volume 1.1" stays a dash; "x" before "+
// (x-8)" is a variable while "a" before "-5" stays an article; parentheses are spoken in "(4 x
// 7)", silent around words, and turn into a range in "(1-6)". Loosening a rule for one row of such
// a pair is likely to break its partner.
const SpokenCase prose_cases[] = {
    {"words stay words", "Enter the final answer only.", "Enter the final answer only."},
    {"money in a story", "Joy earns $140 a week plus $14.", "Joy earns 140 dollars a week plus 14 dollars."},
    {"units", "at 45 mph.", "at 45 miles per hour."},
    {"a formula run", "-5 + +7 =", "negative 5 plus positive 7 equals"},
    {"formula word inside text", "Graph: y=-3x+1", "Graph: y equals negative 3 x plus 1"},
    {"choice range", "Your choice? (1-6)", "Your choice? 1 to 6"},
    {"parentheses around words", "(Alphabetize the variables.)", "Alphabetize the variables."},
    {"hyphenated word", "well-known", "well-known"},
    {"table arrow", "-> 0", "0"},
    {"status box letters", "C1 P1", "C1 P1"},
    {"terms beside a formula", "$175 + 12d > $211", "175 dollars plus 12 d is greater than 211 dollars"},
    {"menu key labels", "<1> Add/Subtract Integers", "1 Add and Subtract Integers"},
    {"a variable that begins a formula", "x + (x-8) = 22",
     "x plus open parenthesis x minus 8 close parenthesis equals 22"},
    {"an article before a sign stays a word", "a -5 here", "a negative 5 here"},
    {"a product with a parenthesis", "Matt's distance: 60(x + 5)",
     "Matt's distance: 60 open parenthesis x plus 5 close parenthesis"},
    {"a parenthesis opening a formula, spaced x the times sign", "Multiply (4 x 7) and add +1.",
     "Multiply open parenthesis 4 times 7 close parenthesis and add positive 1.", {.spaced_x_is_times = true}},
    {"decimal terms and a spaced minus", "Pennies: .01c, 1.7 - .10c", "Pennies: 0.01 c, 1.7 minus 0.10 c"},
    {"a dash between words stays", "Algebra 1 - Volume 1.1", "Algebra 1 - Volume 1.1"},
};

// No language is passed, here or in the formula test above, so these rows also hold the default to
// English.
TEST(SpokenProse, ScreenTextReadsAsWordsWithItsFormulas) {
  for (const SpokenCase& c : prose_cases) EXPECT_EQ(spoken_prose(c.text, c.reading), c.words) << c.name;
}

// The same notations in Spanish: the reading rules are the English ones,
// the words Spanish.
const SpokenCase spanish_formula_cases[] = {
    {"own signs and operations", "-5 + +7 =", "negativo 5 más positivo 7 es igual a"},
    {"minus between terms", "d+8f-16g", "d más 8 f menos 16 g"},
    {"caret exponents", "3x^2+5x+6", "3 x al cuadrado más 5 x más 6"},
    {"cube and fourth power", "x^3-x^4", "x al cubo menos x a la cuarta"},
    {"powers up to the tenth, then by number", "n5p10q12", "n a la quinta p a la décima q elevado a la 12",
     exponents},
    {"power of a letter", "x^n", "x a la n"},
    {"exponent of a parenthesis", "(n2p)7", "abre paréntesis n al cuadrado p cierra paréntesis a la séptima",
     exponents},
    {"decimal point said", ".50c+1.7", "0 punto 50 c más 1 punto 7"},
    {"spacing dots are no point", "3n6.-3n5", "3 n a la sexta menos 3 n a la quinta", exponents},
    {"greater than", "c>7", "c es mayor que 7"},
    {"less than a negative", "7j+3<-32", "7 j más 3 es menor que negativo 32"},
    {"or equal", "x<=4 y>=-1", "x es menor o igual que 4 y es mayor o igual que negativo 1"},
    {"absolute value", "[7d+4[>25", "el valor absoluto de 7 d más 4, es mayor que 25", absolute},
    {"fraction", "d<-29/7", "d es menor que negativo 29 sobre 7"},
    {"times", "7*-5", "7 por negativo 5"},
    {"spaced x is times", "-5 x +7 = ", "negativo 5 por positivo 7 es igual a", {.spaced_x_is_times = true}},
    {"dollars and cents", "$5.70 + $1 + $0.01", "5 dólares con 70 centavos más 1 dólar más 1 centavo"},
    {"percent", "15%", "15 por ciento"},
};

// Each row's reading is passed along with the language, so the notation options have to work in
// Spanish as well.
TEST(SpokenMathInSpanish, FormulaTextsGiveTheirWords) {
  for (const SpokenCase& c : spanish_formula_cases)
    EXPECT_EQ(spoken_math(c.text, c.reading, SpeechLanguage::spanish), c.words) << c.name;
  // Unlike English, which leaves the point in "0.16" as a character, Spanish spells it out: "0
  // punto 16".
  EXPECT_EQ(spoken_number(-5, SpeechLanguage::spanish), "negativo 5");
  EXPECT_EQ(spoken_number(0.16, SpeechLanguage::spanish), "0 punto 16");
}

// The one-letter word to keep here is "o": "5 o -5" leaves it alone, while the "x" of "x + 4 = 9"
// is read as a variable. Accented letters and the opening "¿" must come through unchanged, and the
// range takes a leading word, "del 1 al 6", where English has just "1 to 6".
const SpokenCase spanish_prose_cases[] = {
    {"words stay words, accents kept", "Escribe la respuesta. ¿Qué eliges? (1-6)",
     "Escribe la respuesta. ¿Qué eliges? del 1 al 6"},
    {"money in a story", "Ana gana $140 por semana.", "Ana gana 140 dólares por semana."},
    {"units", "a 45 mph.", "a 45 millas por hora."},
    {"formula word inside text", "Grafica: y=-3x+1", "Grafica: y es igual a negativo 3 x más 1"},
    {"a one-letter word before a sign stays a word", "5 o -5", "5 o negativo 5"},
    {"a variable that begins a formula", "x + 4 = 9", "x más 4 es igual a 9"},
    {"two words with a slash", "Suma/Resta", "Suma y Resta"},
};

TEST(SpokenProseInSpanish, ScreenTextReadsAsWordsWithItsFormulas) {
  // The words are compared whole, so a stray space or a lost accent fails the row too.
  for (const SpokenCase& c : spanish_prose_cases)
    EXPECT_EQ(spoken_prose(c.text, c.reading, SpeechLanguage::spanish), c.words) << c.name;
}

}  // namespace
}  // namespace platform
