#include "units/real_numbers/answer_rules.h"

#include <algorithm>

#include "shell/answer_entry.h"
#include "units/real_numbers/problems.h"
#include "units/real_numbers/unit_tables.h"

namespace real_numbers {

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool text_key_taken(int lesson, std::string_view typed, char key) {
  if (is_digit(key)) return true;
  if (key == '+' || key == '-') return typed.empty() && lesson != lesson_absolute_value;
  return false;
}

bool text_entry_complete(int lesson, std::string_view typed, std::string_view expected, int max_length) {
  if (static_cast<int>(typed.size()) >= max_length) return true;
  return text_answer_correct(lesson, typed, expected);
}

bool text_answer_correct(int lesson, std::string_view typed, std::string_view expected) {
  if (typed == expected) return true;
  // Intentionally no value for a lone sign: it is not yet a number, so it
  // neither ends the entry nor counts as the answer 0, and +0 can be typed.
  const bool is_number = std::ranges::any_of(typed, is_digit);
  return lesson == lesson_add_subtract && is_number && shell::numeric_value(typed) == shell::numeric_value(expected);
}

bool glyph_key_taken(int mode, char letter, std::string_view typed, char key) {
  const bool helped = mode == 1 || mode == 2;
  if (is_digit(key)) return true;
  switch (key) {
    case '-':
      return std::ranges::count(typed, '-') < 2;
    case '+':
      return helped;
    case '*':
      return helped && std::ranges::count(typed, '*') == 0;
    default:
      return key == letter && std::ranges::count(typed, letter) == 0;
  }
}

}  // namespace real_numbers
