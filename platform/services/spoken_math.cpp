#include "platform/services/spoken_math.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace {

bool is_digit(char ch) { return std::isdigit(static_cast<unsigned char>(ch)) != 0; }
bool is_letter(char ch) { return std::isalpha(static_cast<unsigned char>(ch)) != 0; }

// A place "{1}" in a table's pattern filled with `value`.
std::string filled(std::string_view pattern, std::string_view value) {
  std::string out(pattern);
  const std::size_t place = out.find("{1}");
  if (place != std::string::npos) out.replace(place, 3, value);
  return out;
}

std::string english_power(std::string_view digits) {
  const int last = digits.back() - '0';
  const int tens = digits.size() >= 2 ? digits[digits.size() - 2] - '0' : 0;
  const char* suffix = "th";
  if (tens != 1 && last == 1) suffix = "st";
  if (tens != 1 && last == 2) suffix = "nd";
  if (tens != 1 && last == 3) suffix = "rd";
  return "to the " + std::string(digits) + suffix;
}

// "x a la cuarta" up to the tenth, as textbooks say it; higher powers by
// their number ("elevado a la 12").
std::string spanish_power(std::string_view digits) {
  static constexpr std::array<std::string_view, 7> ordinals{"cuarta", "quinta", "sexta", "séptima",
                                                            "octava", "novena", "décima"};
  const std::string number(digits);
  if (digits.size() <= 2) {
    const int value = std::stoi(number);
    if (value >= 4 && value <= 10) return "a la " + std::string(ordinals[static_cast<std::size_t>(value - 4)]);
  }
  return "elevado a la " + number;
}

// A language's words for the signs, the relations and money. The reading
// (which sign is a number's own, where an exponent is) is the same for all.
struct MathWords {
  std::string_view positive, negative, plus, minus, times, over, equals;
  std::string_view less, less_or_equal, greater, greater_or_equal;
  std::string_view open_parenthesis, close_parenthesis, absolute_value_of, percent;
  std::string_view squared, cubed;
  std::string (*power)(std::string_view digits);  // "to the 4th"
  std::string_view to_the_letter;                  // "to the {1}"
  std::string_view dollar, dollars, cent, cents, dollars_and_cents;  // "{1}": the number
  // How a decimal point is said between the digits; "" keeps "4.5" as written.
  std::string_view decimal_point;
  std::string_view choice_range;  // "{1} to {2}": a menu's keys "(1-6)"
  std::string_view slash_and;     // "Add/Subtract"
  // One-letter words that stay words before a formula (articles; "y" is no
  // such word: it is the variable too often), and whether they stay words
  // between two formula words too ("5 o -5" is "5 or -5").
  std::string_view one_letter_words;
  bool one_letter_words_never_join;
  std::string_view miles_per_hour;
};

constexpr MathWords english_words{
    "positive", "negative", "plus", "minus", "times", "over", "equals",
    "is less than", "is less than or equal to", "is greater than", "is greater than or equal to",
    "open parenthesis", "close parenthesis", "the absolute value of", "percent",
    "squared", "cubed", english_power, "to the {1}",
    "{1} dollar", "{1} dollars", "{1} cent", "{1} cents", " and ",
    "", "{1} to {2}", " and ", "aAI", false, "miles per hour",
};

// Spanish as algebra textbooks read it. The decimal point is said "punto":
// the course writes the point (as Mexico and the United States do), and a
// Spanish voice given "4.5" may take the point for a thousands separator.
// A fraction's bar is "sobre" (a division written as one is "entre", in the
// units' own words).
constexpr MathWords spanish_words{
    "positivo", "negativo", "más", "menos", "por", "sobre", "es igual a",
    "es menor que", "es menor o igual que", "es mayor que", "es mayor o igual que",
    "abre paréntesis", "cierra paréntesis", "el valor absoluto de", "por ciento",
    "al cuadrado", "al cubo", spanish_power, "a la {1}",
    "{1} dólar", "{1} dólares", "{1} centavo", "{1} centavos", " con ",
    " punto ", "del {1} al {2}", " y ", "aAoOeEuU", true, "millas por hora",
};

const MathWords& words_of(SpeechLanguage language) {
  return language == SpeechLanguage::spanish ? spanish_words : english_words;
}

std::string exponent_words(std::string_view digits, const MathWords& words) {
  if (digits == "2") return std::string(words.squared);
  if (digits == "3") return std::string(words.cubed);
  return words.power(digits);
}

// "4.5" as said: as written, or with the language's word for the point.
std::string decimal_words(std::string_view number, const MathWords& words) {
  const std::size_t point = number.find('.');
  if (words.decimal_point.empty() || point == std::string_view::npos) return std::string(number);
  return std::string(number.substr(0, point)) + std::string(words.decimal_point) + std::string(number.substr(point + 1));
}

// Keeps the last digit, so "00" gives "0". Empty input also gives "0", which lets ".25" count as
// zero dollars.
std::string without_leading_zeros(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  return digits.empty() ? "0" : std::string(digits);
}

// "140" -> "140 dollars", "5.70" -> "5 dollars and 70 cents", "0.25" -> "25 cents".
std::string money_words(std::string_view amount, const MathWords& words) {
  const std::size_t point = amount.find('.');
  const std::string dollars = without_leading_zeros(amount.substr(0, point));
  std::string cents;
  if (point != std::string_view::npos) {
    cents = std::string(amount.substr(point + 1, 2));
    if (cents.size() == 1) cents += '0';
    cents = without_leading_zeros(cents);
  }
  const std::string dollar_words = filled(dollars == "1" ? words.dollar : words.dollars, dollars);
  if (cents.empty() || cents == "0") return dollar_words;
  const std::string cent_words = filled(cents == "1" ? words.cent : words.cents, cents);
  return dollars == "0" ? cent_words : dollar_words + std::string(words.dollars_and_cents) + cent_words;
}

// What the previous word was, which decides whether a sign is a number's
// own ("negative") or an operation ("minus").
enum class Before { nothing, operand, operation };

class MathSpeaker {
 public:
  MathSpeaker(std::string_view text, const MathReading& reading, const MathWords& words)
      : text_(text), reading_(reading), w_(words) {}

  std::string words() {
    while (i_ < text_.size()) step();
    std::string out;
    for (const std::string& word : words_) {
      if (word.empty()) continue;
      // A comma is attached to the word before it, without a blank.
      if (!out.empty() && word != ",") out += ' ';
      out += word;
    }
    if (!out.empty() && out.back() == ',') out.pop_back();  // nothing follows the pause
    return out;
  }

 private:
  void say(std::string word, Before kind) {
    words_.push_back(std::move(word));
    before_ = kind;
  }
  char at(std::size_t k) const { return k < text_.size() ? text_[k] : '\0'; }
  bool starts_number(std::size_t k) const {
    return is_digit(at(k)) || (at(k) == '.' && !reading_.dots_are_spacing && is_digit(at(k + 1)));
  }
  std::string_view take_digits() {
    const std::size_t start = i_;
    while (is_digit(at(i_))) ++i_;
    return text_.substr(start, i_ - start);
  }
  std::string_view take_number() {
    const std::size_t start = i_;
    take_digits();
    if (at(i_) == '.' && !reading_.dots_are_spacing && is_digit(at(i_ + 1))) {
      ++i_;
      take_digits();
    }
    return text_.substr(start, i_ - start);
  }
  void relation(std::string_view words) {
    ++i_;
    say(std::string(words), Before::operation);
  }

  void step() {
    const char ch = text_[i_];
    if (starts_number(i_)) {
      const std::string_view number = take_number();
      say(decimal_words(number.front() == '.' ? "0" + std::string(number) : std::string(number), w_), Before::operand);
      return;
    }
    if (is_letter(ch)) {
      if (reading_.spaced_x_is_times && ch == 'x' && i_ > 0 && at(i_ - 1) == ' ' && at(i_ + 1) == ' ' &&
          before_ == Before::operand) {
        ++i_;
        say(std::string(w_.times), Before::operation);
        return;
      }
      ++i_;
      say(std::string(1, ch), Before::operand);
      if (reading_.exponents_follow_letters && is_digit(at(i_))) say(exponent_words(take_digits(), w_), Before::operand);
      return;
    }
    switch (ch) {
      case '^':
        ++i_;
        if (is_digit(at(i_))) {
          say(exponent_words(take_digits(), w_), Before::operand);
        } else if (is_letter(at(i_))) {
          say(filled(w_.to_the_letter, std::string(1, at(i_))), Before::operand);
          ++i_;
        }
        return;
      case '+':
      case '-': {
        ++i_;
        const bool own_sign = before_ != Before::operand;
        if (ch == '+') say(std::string(own_sign ? w_.positive : w_.plus), Before::operation);
        if (ch == '-') say(std::string(own_sign ? w_.negative : w_.minus), Before::operation);
        return;
      }
      case '*': relation(w_.times); return;
      case '/': relation(w_.over); return;
      case '=': relation(w_.equals); return;
      case '<':
        if (at(i_ + 1) == '=') ++i_;
        relation(text_[i_] == '=' ? w_.less_or_equal : w_.less);
        return;
      case '>':
        if (at(i_ + 1) == '=') ++i_;
        relation(text_[i_] == '=' ? w_.greater_or_equal : w_.greater);
        return;
      case '(': relation(w_.open_parenthesis); return;
      case ')':
        ++i_;
        say(std::string(w_.close_parenthesis), Before::operand);
        if (reading_.exponents_follow_letters && is_digit(at(i_))) say(exponent_words(take_digits(), w_), Before::operand);
        return;
      case '$':
        ++i_;
        if (starts_number(i_) || is_digit(at(i_))) say(money_words(take_number(), w_), Before::operand);
        return;
      case '%':
        ++i_;
        say(std::string(w_.percent), Before::operand);
        return;
      case ',':
        ++i_;
        say(",", before_);
        return;
      case '[':
      case '|':
        if (reading_.brackets_are_absolute_value || ch == '|') {
          ++i_;
          if (!in_absolute_ && before_ != Before::operand) {
            in_absolute_ = true;
            say(std::string(w_.absolute_value_of), Before::operation);
          } else {
            in_absolute_ = false;
            // A pause marks where the absolute value ends.
            say(",", Before::operand);
          }
          return;
        }
        break;
      default: break;
    }
    ++i_;  // blanks, spacing dots and anything unspeakable
  }

  std::string_view text_;
  const MathReading& reading_;
  const MathWords& w_;
  std::size_t i_ = 0;
  Before before_ = Before::nothing;
  bool in_absolute_ = false;
  std::vector<std::string> words_;
};

// ---- Prose --------------------------------------------------------------

// A written word said otherwise; nullopt for a word said as written.
std::optional<std::string_view> word_reading(std::string_view word, const MathWords& words) {
  if (word == "mph") return words.miles_per_hour;
  if (word == "->") return std::string_view();  // the arrow that points at a row of a table
  return std::nullopt;
}

// The minus is left out because it may be a hyphen; is_formula_word examines it separately.
constexpr std::string_view formula_signs = "=<>+*/^[|$";

bool is_number_word(std::string_view word) {
  if (!word.empty() && (word.front() == '-' || word.front() == '+')) word.remove_prefix(1);
  if (word.empty()) return false;
  for (const char ch : word)
    if (!is_digit(ch) && ch != '.') return false;
  return true;
}

// A key's label on a menu, "<1>".
bool is_key_label(std::string_view word) {
  if (word.size() < 3 || word.front() != '<' || word.back() != '>') return false;
  for (const char ch : word.substr(1, word.size() - 2))
    if (!is_digit(ch) && !is_letter(ch)) return false;
  return true;
}

bool has_digit(std::string_view word) {
  for (const char ch : word)
    if (is_digit(ch)) return true;
  return false;
}

// "12d", "5j", ".10c": a term, which belongs to a formula beside it.
bool is_term_word(std::string_view word) {
  bool digit = false, letter = false;
  for (const char ch : word) {
    if (!is_digit(ch) && !is_letter(ch) && ch != '.') return false;
    digit = digit || is_digit(ch);
    letter = letter || is_letter(ch);
  }
  return digit && letter;
}

bool is_formula_word(std::string_view word) {
  if (word.empty() || is_key_label(word)) return false;
  if (is_number_word(word)) return true;
  // "Add/Subtract" is two words; "-29/7" a fraction.
  if (word.find('/') != std::string_view::npos && !has_digit(word)) return false;
  // ".01c", "0.10c": a term with a decimal coefficient.
  const std::size_t point = word.find('.');
  if (point != std::string_view::npos && point + 1 < word.size() && is_digit(word[point + 1]) && is_term_word(word))
    return true;
  // "(4" opens a formula ("(4 x 7)"); "(Use" opens words.
  if (word.size() > 1 && word.front() == '(' && word[1] != '(')
    return is_formula_word(word.substr(1)) || is_term_word(word.substr(1));
  // "60(x", "0.10(17": a product with a parenthesis.
  const std::size_t open = word.find('(');
  if (open != std::string_view::npos && open > 0 && has_digit(word) && open + 1 < word.size()) return true;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (formula_signs.find(word[k]) != std::string_view::npos) return true;
    if (word[k] == '-' && k + 1 < word.size() && (is_digit(word[k + 1]) || is_letter(word[k + 1]))) {
      // A hyphenated word ("well-known") is no formula; a minus among digits is.
      const bool digits_near = is_digit(word[k + 1]) || (k > 0 && is_digit(word[k - 1]));
      if (digits_near) return true;
    }
  }
  return false;
}

constexpr std::string_view end_punctuation = ".,:;?!";

// A choice range "(1-6)" -> "1 to 6"; empty when `word` is none.
std::string choice_range(std::string_view word, const MathWords& words) {
  if (word.size() < 5 || word.front() != '(' || word.back() != ')') return {};
  const std::string_view inside = word.substr(1, word.size() - 2);
  const std::size_t dash = inside.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == inside.size()) return {};
  for (std::size_t k = 0; k < inside.size(); ++k)
    if (k != dash && !is_digit(inside[k])) return {};
  std::string out = filled(words.choice_range, inside.substr(0, dash));
  const std::size_t second = out.find("{2}");
  if (second != std::string::npos) out.replace(second, 3, inside.substr(dash + 1));
  return out;
}

std::string plain_word(std::string_view word, const MathWords& words) {
  if (is_key_label(word)) return std::string(word.substr(1, word.size() - 2));
  while (!word.empty() && (word.front() == '(' || word.front() == '"')) word.remove_prefix(1);
  while (!word.empty() && (word.back() == ')' || word.back() == '"')) word.remove_suffix(1);
  if (const auto reading = word_reading(word, words)) return std::string(*reading);
  std::string out;
  for (const char ch : word) {
    if (ch == '/') {
      out += words.slash_and;
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace

std::string spoken_math(std::string_view text, const MathReading& reading, SpeechLanguage language) {
  return MathSpeaker(text, reading, words_of(language)).words();
}

std::string spoken_number(double value, SpeechLanguage language) {
  if (!std::isfinite(value)) return {};
  char digits[32];
  if (std::fabs(value) < 1e9 && value == std::floor(value)) {
    std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(std::fabs(value)));
  } else {
    std::snprintf(digits, sizeof digits, "%.7g", std::fabs(value));
  }
  const MathWords& words = words_of(language);
  return (value < 0 ? std::string(words.negative) + " " : std::string()) + decimal_words(digits, words);
}

std::string spoken_prose(std::string_view text, const MathReading& reading, SpeechLanguage language) {
  const MathWords& math_words = words_of(language);
  std::vector<std::string_view> words;
  for (std::size_t k = 0; k < text.size();) {
    while (k < text.size() && std::isspace(static_cast<unsigned char>(text[k])) != 0) ++k;
    const std::size_t start = k;
    while (k < text.size() && std::isspace(static_cast<unsigned char>(text[k])) == 0) ++k;
    if (k > start) words.push_back(text.substr(start, k - start));
  }

  std::string out;
  const auto append = [&out](std::string_view piece) {
    if (piece.empty()) return;
    if (!out.empty()) out += ' ';
    out += piece;
  };
  std::string formula;  // the run of formula words so far, kept with their blanks
  const auto end_formula = [&](std::string_view punctuation) {
    if (formula.empty()) return;
    append(spoken_math(formula, reading, language) + std::string(punctuation));
    formula.clear();
  };
  for (std::size_t w = 0; w < words.size(); ++w) {
    std::string_view word = words[w];
    const std::string range = choice_range(word, math_words);
    std::size_t kept = word.size();
    while (kept > 1 && end_punctuation.find(word[kept - 1]) != std::string_view::npos) --kept;
    const std::string_view punctuation = word.substr(kept);
    word = word.substr(0, kept);
    // A lone letter between two formula words ("-5 x +7") belongs to the
    // formula, and so does a term beside one ("$175 + 12d > $211").
    const bool next_is_formula = w + 1 < words.size() && is_formula_word(words[w + 1]);
    const bool lone_letter = word.size() == 1 && is_letter(word[0]);
    // A variable that a formula word goes on from ("x + (x-8) = 22") begins
    // the formula; the articles stay words.
    const bool one_letter_word = lone_letter && math_words.one_letter_words.find(word[0]) != std::string_view::npos;
    const bool leads = lone_letter && next_is_formula && !one_letter_word &&
                       std::string_view("+-=<>").find(words[w + 1].front()) != std::string_view::npos;
    // A lone minus between formula words ("1.7 - .10c") is the operation;
    // between words it is a dash ("Algebra 1 - Volume 1").
    const bool next_is_term = w + 1 < words.size() && is_term_word(words[w + 1]);
    const bool minus = word == "-" && !formula.empty() && (next_is_formula || next_is_term);
    // "5)" closes a parenthesis the formula opened, and a letter before it
    // belongs to the formula ("(4 x 7)").
    const bool open = std::count(formula.begin(), formula.end(), '(') > std::count(formula.begin(), formula.end(), ')');
    const bool closes = open && word.size() > 1 && word.back() == ')';
    const bool next_closes = open && w + 1 < words.size() && words[w + 1].size() > 1 && words[w + 1].back() == ')';
    const bool inside = lone_letter && !formula.empty() && (next_is_formula || next_closes) &&
                        !(one_letter_word && math_words.one_letter_words_never_join);
    const bool joins = inside || leads || minus || closes ||
                       (is_term_word(word) && (!formula.empty() || next_is_formula));
    if (range.empty() && !word_reading(word, math_words) && (is_formula_word(word) || joins)) {
      if (!formula.empty()) formula += ' ';
      formula += word;
      if (!punctuation.empty()) end_formula(punctuation);
      continue;
    }
    end_formula({});
    append(range.empty() ? plain_word(word, math_words) + std::string(punctuation) : range);
  }
  end_formula({});
  return out;
}

}  // namespace platform
