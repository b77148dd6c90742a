// An independent algebra of monomials and one-letter polynomials, read back
// from the unit's formula strings, against which the tests check what the
// generators pose and expect. It knows only the notation (coefficient
// digits, letter, exponent digits, "." ends an exponent, signs between
// terms), nothing of how the unit builds its texts.
#pragma once

#include <algorithm>
#include <cctype>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace factoring_monomials::testing {

struct Monomial {
  long coefficient = 1;
  std::map<char, int> exponents;  // letter -> exponent (>= 1)
  bool operator==(const Monomial&) const = default;
};

inline Monomial operator*(const Monomial& a, const Monomial& b) {
  Monomial out{a.coefficient * b.coefficient, a.exponents};
  for (const auto& [letter, e] : b.exponents) out.exponents[letter] += e;
  return out;
}

// a / b when b divides a (coefficient and every power), else nothing.
inline std::optional<Monomial> divide(const Monomial& a, const Monomial& b) {
  if (b.coefficient == 0 || a.coefficient % b.coefficient != 0) return std::nullopt;
  Monomial out{a.coefficient / b.coefficient, a.exponents};
  for (const auto& [letter, e] : b.exponents) {
    const auto it = out.exponents.find(letter);
    if (it == out.exponents.end() || it->second < e) return std::nullopt;
    it->second -= e;
    if (it->second == 0) out.exponents.erase(it);
  }
  return out;
}

inline Monomial power(const Monomial& m, int n) {
  Monomial out{1, {}};
  for (int i = 0; i < n; ++i) out = out * m;
  return out;
}

// Reads one monomial: optional sign, coefficient digits, then letter and
// exponent digits (a missing exponent is 1) up to the end or a "."; the
// text must be in canonical form: letters strictly alphabetical, no
// exponent written as 1, and (when `strict`) no coefficient written as 1.
// Nothing when it is not.
inline std::optional<Monomial> read_monomial(std::string_view text, bool strict = true) {
  Monomial m;
  std::size_t i = 0;
  long sign = 1;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) sign = text[i++] == '-' ? -1 : 1;
  std::string digits;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) digits += text[i++];
  if ((strict && digits == "1") || (!digits.empty() && digits[0] == '0')) return std::nullopt;
  m.coefficient = sign * (digits.empty() ? 1 : std::stol(digits));
  char last_letter = 0;
  while (i < text.size()) {
    if (text[i] == '.') {
      ++i;
      continue;
    }
    const char letter = text[i++];
    if (letter < 'a' || letter > 'z' || letter <= last_letter) return std::nullopt;
    last_letter = letter;
    std::string e;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) e += text[i++];
    if (e == "1" || (!e.empty() && e[0] == '0')) return std::nullopt;
    m.exponents[letter] = e.empty() ? 1 : std::stoi(e);
  }
  return m;
}

// A sum of monomial terms separated by "+" and "-" ("." ends exponents);
// a coefficient of 1 may be written.
inline std::optional<std::vector<Monomial>> read_polynomial(std::string_view text) {
  std::vector<Monomial> terms;
  std::size_t start = 0;
  for (std::size_t i = 1; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '+' && text[i] != '-') continue;
    auto term = read_monomial(text.substr(start, i - start), false);
    if (!term) return std::nullopt;
    terms.push_back(*term);
    start = i;
  }
  return terms;
}

// The greatest common factor of the terms: gcd of the coefficients, each
// letter to its lowest power among all terms.
inline Monomial greatest_common_factor(const std::vector<Monomial>& terms) {
  Monomial out{0, {}};
  if (terms.empty()) return out;
  for (const Monomial& t : terms) out.coefficient = std::gcd(out.coefficient, t.coefficient);
  for (const auto& [letter, e] : terms.front().exponents) {
    int lowest = e;
    bool everywhere = true;
    for (const Monomial& t : terms) {
      const auto it = t.exponents.find(letter);
      if (it == t.exponents.end()) everywhere = false;
      else lowest = std::min(lowest, it->second);
    }
    if (everywhere) out.exponents[letter] = lowest;
  }
  return out;
}

}  // namespace factoring_monomials::testing
