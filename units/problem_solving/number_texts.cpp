/*
 * Writes whole numbers and cents as text using integer arithmetic; printed_number alone keeps a
 * minus sign.
 */
#include "units/problem_solving/number_texts.h"

#include <cstdlib>

namespace problem_solving {

std::string magnitude_text(long long n) { return std::to_string(std::llabs(n)); }

namespace {
// Expects 0 to 99, as a remainder by 100 gives.
std::string two_digits(long long n) { return (n < 10 ? "0" : "") + std::to_string(n); }
}  // namespace

std::string magnitude_text_of_cents(long long cents) {
  const long long amount = std::llabs(cents);
  const long long dollars = amount / 100;
  const long long rest = amount % 100;
  if (rest == 0) return std::to_string(dollars);
  std::string decimals = two_digits(rest);
  // One removal is enough, since a remainder of 0 has already returned: 80 becomes "8" and gives
  // .8, while 8 is "08" and gives .08.
  if (decimals.back() == '0') decimals.pop_back();
  return (dollars == 0 ? std::string() : std::to_string(dollars)) + "." + decimals;
}

std::string money_text(long long cents) {
  const long long amount = std::llabs(cents);
  const long long dollars = amount / 100;
  // Whole dollars keep their zeros here: 300 gives 3.00, and 0 gives .00.
  return (dollars == 0 ? std::string() : std::to_string(dollars)) + "." + two_digits(amount % 100);
}

std::string without_blanks(const std::string& text) {
  std::string out;
  for (const char ch : text)
    if (ch != ' ') out += ch;
  return out;
}

std::string printed_number(long long n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

}  // namespace problem_solving
