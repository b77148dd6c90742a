// An evaluator of the unit's formula texts, written for the tests apart
// from the generators: numbers, letters, implicit products (3x, 3(4+2x),
// 3(-2)), "+", "-", "/" and parentheses, evaluated at given letter values.
// The tests read a generated text back with it and compare values.
#pragma once

#include <cctype>
#include <map>
#include <stdexcept>
#include <string>

namespace variables::testing {

class ExpressionReader {
 public:
  ExpressionReader(std::string text, std::map<char, double> values) : text_(std::move(text)), values_(std::move(values)) {}

  // The value of the whole text; throws on a text that is not a formula.
  double value() {
    if (text_.empty()) throw std::invalid_argument("empty formula");
    const double v = sum();
    if (at_ < text_.size()) throw std::invalid_argument("unread rest in " + text_);
    return v;
  }

 private:
  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  // [sign] product { sign product }
  double sum() {
    double total = 0;
    bool first = true;
    for (;;) {
      double sign = 1;
      if (peek() == '+' || peek() == '-') {
        sign = peek() == '-' ? -1 : 1;
        ++at_;
      } else if (!first) {
        return total;
      }
      total += sign * product();
      first = false;
    }
  }

  // factor { factor | "/" factor }: juxtaposition multiplies.
  double product() {
    double v = factor();
    for (;;) {
      const char ch = peek();
      if (ch == '/') {
        ++at_;
        v /= factor();
      } else if (std::isdigit(static_cast<unsigned char>(ch)) || std::islower(static_cast<unsigned char>(ch)) ||
                 ch == '(') {
        v *= factor();
      } else {
        return v;
      }
    }
  }

  double factor() {
    const char ch = peek();
    if (std::isdigit(static_cast<unsigned char>(ch))) {
      double n = 0;
      while (std::isdigit(static_cast<unsigned char>(peek()))) n = 10 * n + (text_[at_++] - '0');
      return n;
    }
    if (std::islower(static_cast<unsigned char>(ch))) {
      ++at_;
      const auto found = values_.find(ch);
      if (found == values_.end()) throw std::invalid_argument(std::string("no value for ") + ch);
      return found->second;
    }
    if (ch == '(') {
      ++at_;
      const double v = sum();
      if (peek() != ')') throw std::invalid_argument("unclosed parenthesis in " + text_);
      ++at_;
      return v;
    }
    throw std::invalid_argument("unexpected character in " + text_);
  }

  std::string text_;
  std::map<char, double> values_;
  std::size_t at_ = 0;
};

inline double evaluate(const std::string& text, const std::map<char, double>& values) {
  return ExpressionReader(text, values).value();
}

}  // namespace variables::testing
