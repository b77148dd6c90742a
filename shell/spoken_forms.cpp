/*
 * Turns the table row that fits a problem into the words to say, the printed text they replace and
 * the labels they cover. spoken_problem takes the first row that passes fits, translates its
 * template and expands it with filled_in. Field values go into formulas as written text through
 * with_field_texts, and straight into the words as speech through field_words. Nothing is kept
 * between calls.
 */
#include "shell/spoken_forms.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <variant>

namespace shell {

namespace {

// Returns the first field of that name as a pointer into `fields`, so it is valid only while that
// vector is unchanged; nullptr when there is none.
const platform::TraceField* find_field(const std::vector<platform::TraceField>& fields, std::string_view name) {
  for (const platform::TraceField& field : fields)
    if (field.name == name) return &field;
  return nullptr;
}

// Seven significant digits hide the noise of a float widened to double: 0.1f prints as "0.1", and
// 3.0 as "3".
std::string number_text(double value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.7g", value);
  return digits;
}

// The field's value as the course writes it.
std::string field_text(const platform::TraceField& field) {
  return std::visit(
      [](const auto& value) -> std::string {
        using T = std::decay_t<decltype(value)>;
        // Each alternative of the variant needs its own branch here, because without one the
        // lambda would end without returning a string.
        if constexpr (std::is_same_v<T, std::string>) return value;
        if constexpr (std::is_same_v<T, double>) return number_text(value);
        if constexpr (std::is_same_v<T, long long>) return std::to_string(value);
        if constexpr (std::is_same_v<T, bool>) return value ? "true" : "false";
      },
      field.value);
}

// Reals are cut toward zero (2.9 gives 2, -2.9 gives -2). Text and bool fields give nullopt.
std::optional<long long> field_number(const platform::TraceField& field) {
  if (const auto* whole = std::get_if<long long>(&field.value)) return *whole;
  if (const auto* real = std::get_if<double>(&field.value)) return static_cast<long long>(*real);
  return std::nullopt;
}

// Numbers are spoken directly; text and bools are first written out and then read in the unit's
// notation.
std::string field_words(const platform::TraceField& field, const platform::MathReading& reading,
                        platform::SpeechLanguage language) {
  if (const auto* real = std::get_if<double>(&field.value)) return platform::spoken_number(*real, language);
  if (const auto* whole = std::get_if<long long>(&field.value))
    return platform::spoken_number(static_cast<double>(*whole), language);
  return platform::spoken_math(field_text(field), reading, language);
}

// `text` with every {name} replaced by the field's text.
std::string with_field_texts(std::string_view text, const std::vector<platform::TraceField>& fields) {
  std::string out;
  for (std::size_t k = 0; k < text.size();) {
    // npos covers both an ordinary character and a "{" that is never closed, so either is copied
    // as it stands.
    const std::size_t close = text[k] == '{' ? text.find('}', k) : std::string_view::npos;
    if (close == std::string_view::npos) {
      out += text[k++];
      continue;
    }
    // An unknown name puts in nothing. With a = 3 and b = 4, "{a}/{b}" becomes "3/4"; the text put
    // in is not searched for further places.
    if (const platform::TraceField* field = find_field(fields, text.substr(k + 1, close - k - 1)))
      out += field_text(*field);
    k = close + 1;
  }
  return out;
}

std::string filled_in(std::string_view words, const std::vector<platform::TraceField>& fields,
                      const platform::MathReading& reading, platform::SpeechLanguage language) {
  static constexpr std::string_view prose_prefix = "text:";
  std::string out;
  for (std::size_t k = 0; k < words.size();) {
    // Backticks are handled before braces so that a formula's fields are put in first and the
    // whole is read as one piece. An unclosed backtick runs to the end of the template.
    if (words[k] == '`') {
      const std::size_t close = words.find('`', k + 1);
      const std::size_t end = close == std::string_view::npos ? words.size() : close;
      out += platform::spoken_math(with_field_texts(words.substr(k + 1, end - k - 1), fields), reading, language);
      k = end + 1;
      continue;
    }
    const std::size_t close = words[k] == '{' ? words.find('}', k) : std::string_view::npos;
    if (close == std::string_view::npos) {
      out += words[k++];
      continue;
    }
    std::string_view name = words.substr(k + 1, close - k - 1);
    const bool prose = name.starts_with(prose_prefix);
    // The prefix must come off before the lookup, since fields are stored under the bare name.
    if (prose) name.remove_prefix(prose_prefix.size());
    if (const platform::TraceField* field = find_field(fields, name))
      out += prose ? platform::spoken_prose(field_text(*field), reading, language)
                   : field_words(*field, reading, language);
    k = close + 1;
  }
  return out;
}

bool fits(const SpokenForm& form, int lesson, int mode, const std::vector<platform::TraceField>& fields) {
  // Mode 3 tests bit 8 of the set; the default 0b11110 has the bits of modes 1 to 4.
  if (form.lesson != lesson || (form.mode_set & (1u << mode)) == 0) return false;
  if (form.when_field.empty()) return true;
  const platform::TraceField* field = find_field(fields, form.when_field);
  // An empty optional equals no number, so a condition on a text or bool field never holds.
  return field != nullptr && field_number(*field) == form.when_value;
}

// The printed labels as the screen shows them in `language`: each one is
// the screen's own message.
std::string translated_labels(std::string_view labels, course::Language language) {
  std::string out;
  for (std::size_t start = 0; start < labels.size();) {
    // Without a further '|' the piece ends at the end of the text, so the last label is translated
    // too.
    const std::size_t bar = std::min(labels.find('|', start), labels.size());
    if (start > 0) out += '|';
    out += course::tr(language, labels.substr(start, bar - start));
    start = bar + 1;
  }
  return out;
}

}  // namespace

platform::SpeechLanguage speech_language(course::Language language) {
  return language == course::Language::spanish ? platform::SpeechLanguage::spanish
                                               : platform::SpeechLanguage::english;
}

SpokenProblem spoken_problem(const SpokenForms& forms, int lesson, int mode,
                             const std::vector<platform::TraceField>& fields, course::Language language) {
  // Order decides: a row with a condition must stand before a general row for the same lesson and
  // mode, or it is never reached.
  for (const SpokenForm& form : forms.forms)
    if (fits(form, lesson, mode, fields)) {
      // A row without words skips the catalogue but still ends the search, and its shown_as and
      // label are returned.
      const std::string_view words = form.words.empty() ? form.words : course::tr_utf8(language, form.words);
      return {filled_in(words, fields, forms.reading, speech_language(language)),
              with_field_texts(form.shown_as, fields), translated_labels(form.label, language)};
    }
  return {};
}

}  // namespace shell
