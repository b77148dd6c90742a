// The small routines with which the unit programs build problems: random
// operands and signs, number texts, sign and case handling, the problem's
// letters and the shuffle of the unit test's items. Pure functions over a random source and the
// problem record.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "shared/random.h"
#include "shell/shell_state.h"

namespace shell {

// 1..limit: floor(r * limit) + 1 in single precision.
int random_from_one(course::Random& random, int limit);
// 0..limit - 1: floor(r * limit - 1) + 1 in single precision.
int random_from_zero(course::Random& random, int limit);
// sign_factor / sign_text: -1 "-" with one chance in three (a draw of
// random_from_one(9) giving 1, 4 or 7), otherwise +1 "+"; random_limit := 9.
void random_sign(course::Random& random, ProblemParts& problem);
// The same draw, for a generator that only wants the factor: -1 or +1.
int random_sign_factor(course::Random& random);

// A number's plain text by the single-precision printing rule: up to 7
// significant digits, no trailing zeros, no leading blank; a fraction
// below one in size has no 0 before the point (".5", "-.25").
std::string number_text(float value);
// "+" in front of zero and positive numbers: "+7", "+0", "-3".
std::string signed_number_text(float value);
// operand_texts(i) := plain text of operands(i), i = 1..n.
void format_terms(ProblemParts& problem, int n);
// operand_texts(i) := signed text of operands(i), i = 1..n.
void format_signed_terms(ProblemParts& problem, int n);

// A whole number's text, no leading blank: "7", "-3", "0".
std::string plain_text(int n);
// "+" in front of zero and positive whole numbers: "+7", "+0", "-3".
std::string signed_text(int n);
// A coefficient in front of a letter: its signed text, but 1 and -1 are
// the bare sign ("+", "-").
std::string coefficient_text(int v);

std::string strip_leading_plus(std::string_view text);
std::string strip_leading_blank(std::string_view text);
std::string blank_to_plus(std::string_view text);
// "A".."Z" to "a".."z"; every other character (also an extended key's
// NUL) is kept.
std::string to_lower_case(std::string_view text);
// Lowers the code of the first character by 32 when it is "a".."z".
std::string capitalise_first(std::string_view text);

// problem_variables(index) := letter, problem_variable_glyphs(index) :=
// glyph, index 1..3: the letters a generator's problem uses.
void set_problem_letter(ProblemParts& problem, std::size_t index, std::string_view letter, int glyph);
// Every problem letter empty, every glyph 0: a generator starts from none.
void clear_problem_letters(ProblemParts& problem);

// A random permutation of 1..n (element 0 of the result is the first).
std::vector<int> shuffle_numbers(course::Random& random, int n);

}  // namespace shell
