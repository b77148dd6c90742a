// Random operands, number texts, sign and case helpers and the shuffle.
#include "shell/problem_building.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>

namespace shell {

namespace {
// floor of a single-precision product; a product that rounds up to the
// limit itself is kept inside the range (r is below 1).
int floor_in_range(float value, int low, int high) {
  // A plain cast would round towards zero. random_from_zero passes values down to -1, and -0.5 has
  // to become -1, not 0.
  const int n = static_cast<int>(std::floor(value));
  return n < low ? low : (n > high ? high : n);
}
}  // namespace

int random_from_one(course::Random& random, int limit) {
  // Returns without drawing, so the random source does not advance for an empty range.
  if (limit < 1) return 1;
  const float r = random.next_unit();
  // With limit 6 and r = 0.5 the product is 3.0, so the result is 4.
  return floor_in_range(r * static_cast<float>(limit), 0, limit - 1) + 1;
}

int random_from_zero(course::Random& random, int limit) {
  if (limit < 1) return 0;
  const float r = random.next_unit();
  // With limit 5, r = 0.1 gives -0.5, floored to -1, result 0; r = 0.9 gives 3.5, floored to 3,
  // result 4.
  return floor_in_range(r * static_cast<float>(limit) - 1.0f, -1, limit - 2) + 1;
}

int random_sign_factor(course::Random& random) {
  const int k = random_from_one(random, 9);
  return k == 1 || k == 4 || k == 7 ? -1 : 1;
}

void random_sign(course::Random& random, ProblemParts& problem) {
  problem.sign_factor = random_sign_factor(random);
  problem.random_limit = 9;
  problem.sign_text = problem.sign_factor < 0 ? "-" : "+";
}

std::string number_text(float value) {
  // Negative zero compares equal to zero, so it also prints as "0" without a sign.
  if (value == 0.0f || std::isnan(value)) return "0";
  char buffer[48];
  // Seven significant digits in scientific form, then written out plainly
  // without trailing zeros.
  std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(value));
  std::string text(buffer);
  const bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  const auto e_pos = text.find('e');
  const int exponent = std::atoi(text.c_str() + e_pos + 1);
  // Drops the point at index 1 and stops before the 'e'. For 12.5 the buffer holds "1.250000e+01",
  // so digits is "1250000", cut to "125" by the loop below, and exponent is 1.
  std::string digits = text.substr(0, 1) + text.substr(2, e_pos - 2);  // 7 digits
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out;
  // The exponent is that of the rounded text. 10000000 has exponent 7 and gives "1E+07"; 0.05 has
  // exponent -2 and takes the last branch, one zero and then the digit, giving ".05".
  if (exponent >= 7 || exponent < -7) {
    // Too large or small for plain digits: keep the scientific form.
    out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += (exponent < 0 ? "E-" : "E+");
    const int magnitude = std::abs(exponent);
    out += (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
  } else if (exponent >= 0) {
    // Digits before the point. 12.5 has two, so "125" splits into "12.5"; 1200 has four, so "12"
    // is filled up with zeros to "1200".
    const auto int_len = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= int_len) {
      out = digits + std::string(int_len - digits.size(), '0');
    } else {
      out = digits.substr(0, int_len) + "." + digits.substr(int_len);
    }
  } else {
    // Intentionally no 0 before the point, as the course prints fractions.
    out = "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return negative ? "-" + out : out;
}

std::string signed_number_text(float value) {
  const std::string text = number_text(value);
  return text[0] == '-' ? text : "+" + text;
}

void format_terms(ProblemParts& problem, int n) {
  // Operands count from 1 and element 0 is skipped. An n beyond the array is cut off at its end
  // instead of writing past it.
  for (int i = 1; i <= n && i < static_cast<int>(problem.operands.size()); ++i)
    problem.operand_texts[static_cast<std::size_t>(i)] = number_text(problem.operands[static_cast<std::size_t>(i)]);
}

void format_signed_terms(ProblemParts& problem, int n) {
  for (int i = 1; i <= n && i < static_cast<int>(problem.operands.size()); ++i)
    problem.operand_texts[static_cast<std::size_t>(i)] =
        signed_number_text(problem.operands[static_cast<std::size_t>(i)]);
}

std::string plain_text(int n) { return std::to_string(n); }

std::string signed_text(int n) { return n >= 0 ? "+" + std::to_string(n) : std::to_string(n); }

std::string coefficient_text(int v) {
  // Gives "+x" rather than "+1x" once the letter is appended. Zero is not special and yields "+0".
  if (v == 1) return "+";
  if (v == -1) return "-";
  return signed_text(v);
}

std::string strip_leading_plus(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return std::string(text);
}

std::string strip_leading_blank(std::string_view text) {
  if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return std::string(text);
}

std::string blank_to_plus(std::string_view text) {
  std::string out(text);
  if (!out.empty() && out.front() == ' ') out.front() = '+';
  return out;
}

std::string to_lower_case(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
  return out;
}

std::string capitalise_first(std::string_view text) {
  std::string out(text);
  if (!out.empty() && out.front() >= 'a' && out.front() <= 'z') out.front() = static_cast<char>(out.front() - 32);
  return out;
}

void set_problem_letter(ProblemParts& problem, std::size_t index, std::string_view letter, int glyph) {
  problem.problem_variables[index] = letter;
  problem.problem_variable_glyphs[index] = glyph;
}

void clear_problem_letters(ProblemParts& problem) {
  problem.problem_variables = {};
  problem.problem_variable_glyphs = {};
}

std::vector<int> shuffle_numbers(course::Random& random, int n) {
  // A negative n is turned into 0 before the cast, which would otherwise make it a huge size. The
  // loop then does not run and the result is empty.
  std::vector<int> pool(static_cast<std::size_t>(n > 0 ? n : 0));
  std::iota(pool.begin(), pool.end(), 1);
  std::vector<int> order;
  order.reserve(pool.size());
  for (int m = n; m >= 1; --m) {
    const int j = random_from_one(random, m);  // floor(r * m) + 1
    order.push_back(pool[static_cast<std::size_t>(j - 1)]);
    // The last live number fills the hole, so the first m - 1 places hold exactly the numbers not
    // yet drawn. With n = 4 and j = 2, the 2 is taken, the 4 moves into its place, and the next
    // draw picks from 1, 4, 3.
    pool[static_cast<std::size_t>(j - 1)] = pool[static_cast<std::size_t>(m - 1)];
  }
  return order;
}

}  // namespace shell
