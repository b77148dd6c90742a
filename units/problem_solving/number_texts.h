// How the Problem Solving unit writes its numbers. Every number it shows is
// a whole number or an amount of money, held exactly (whole numbers and
// whole cents), so no rounding can ever reach a text or make a right answer
// unmatchable. The texts read as the course prints a number: no sign, no
// zero before the decimal point, no trailing zeros.
#pragma once

#include <string>

namespace problem_solving {

// The digits of |n|: 27 for 27 and for -27.
std::string magnitude_text(long long n);
// An amount in cents written as dollars without its sign and without
// trailing zeros: 225 gives 2.25, 80 gives .8, 300 gives 3, 8 gives .08.
std::string magnitude_text_of_cents(long long cents);
// An amount in cents with both decimals, as a price is written: 350 gives
// 3.50, 85 gives .85, 1075 gives 10.75.
std::string money_text(long long cents);
// `text` with every blank removed.
std::string without_blanks(const std::string& text);
// A number as the course prints one on the grid: a blank where the sign of
// a positive number would stand (" 13"), the minus sign otherwise.
std::string printed_number(long long n);

}  // namespace problem_solving
