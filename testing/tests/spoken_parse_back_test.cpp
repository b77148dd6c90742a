// Reading aloud, checked from the other end: every Practice problem and
// unit test item of every unit (as the problem trace records them, over
// many seeds) is read aloud, and the words, parsed back into mathematics by
// a small parser of this file's own, must give the problem's formula
// fields again. The parser knows only the spoken words, nothing of how the
// course makes them, so a misreading shows as a formula that differs.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runner/program_registry.h"
#include "shell/spoken_forms.h"
#include "shell/unit.h"
#include "testing/key_plans.h"
#include "testing/unit_fixtures.h"

namespace course::testing {
namespace {

// ---- Words back into mathematics -----------------------------------------
//
// The result is a formula in one plain notation: no blanks, '+' and '-' for
// signs and operations alike, '*', '/', '=', '<', '>', "<=", ">=", '^N' for
// exponents, '|' around an absolute value, "$D.CC" for money; formulas the
// words keep apart (a full stop, a comma that ends no absolute value) have
// one blank between them. Words that are no mathematics are left out.

bool is_number(std::string_view word) {
  if (word.empty()) return false;
  bool digit = false;
  for (const char ch : word) {
    if (std::isdigit(static_cast<unsigned char>(ch)) != 0) {
      digit = true;
    } else if (ch != '.') {
      return false;
    }
  }
  return digit;
}

// "4th", "11th", "21st" -> "4", "11", "21"; nothing when `word` is no ordinal.
std::optional<std::string> ordinal_number(std::string_view word) {
  if (word.size() < 3) return std::nullopt;
  const std::string_view digits = word.substr(0, word.size() - 2);
  const std::string_view suffix = word.substr(word.size() - 2);
  if (!is_number(digits) || (suffix != "th" && suffix != "st" && suffix != "nd" && suffix != "rd"))
    return std::nullopt;
  return std::string(digits);
}

// "5" and "70" as money: "$5.70"; cents alone "$0.25".
std::string money(const std::string& dollars, const std::string& cents) {
  std::string out = "$" + (dollars.empty() ? std::string("0") : dollars);
  if (!cents.empty()) out += "." + std::string(cents.size() < 2 ? 1 : 0, '0') + cents;
  return out;
}

class WordsParser {
 public:
  explicit WordsParser(std::string_view words) {
    for (std::size_t k = 0; k < words.size();) {
      while (k < words.size() && words[k] == ' ') ++k;
      const std::size_t start = k;
      while (k < words.size() && words[k] != ' ') ++k;
      if (k == start) continue;
      std::string_view word = words.substr(start, k - start);
      std::string stop;
      while (!word.empty() && std::string_view(".,:;?!").find(word.back()) != std::string_view::npos) {
        stop.insert(stop.begin(), word.back());
        word.remove_suffix(1);
      }
      words_.push_back({std::string(word), stop});
    }
  }

  std::string formula() {
    while (at_ < words_.size()) step();
    while (!out_.empty() && out_.back() == ' ') out_.pop_back();
    return out_;
  }

 private:
  struct Word {
    std::string text;
    std::string stop;  // punctuation after it
  };

  // Whether the words from here are `phrase` (blank-separated), with no
  // stop inside it; takes them if so.
  bool take(std::string_view phrase) {
    std::size_t k = at_;
    for (std::size_t start = 0; start <= phrase.size();) {
      const std::size_t end = std::min(phrase.find(' ', start), phrase.size());
      if (k >= words_.size() || words_[k].text != phrase.substr(start, end - start)) return false;
      if (end < phrase.size() && !words_[k].stop.empty()) return false;
      ++k;
      start = end + 1;
    }
    last_stop_ = words_[k - 1].stop;
    at_ = k;
    return true;
  }

  void put(std::string_view text) { out_ += text; }

  void step() {
    last_stop_.clear();
    const Word& word = words_[at_];
    if (is_number(word.text)) {
      const std::string number = word.text;
      ++at_;
      last_stop_ = word.stop;
      if (last_stop_.empty() && (take("dollars and") || take("dollar and")) && at_ < words_.size()) {
        const std::string cents = words_[at_].text;
        ++at_;
        take_cents();
        put(money(number, cents));
      } else if (last_stop_.empty() && (take("dollars") || take("dollar"))) {
        put(money(number, ""));
      } else if (last_stop_.empty() && (take("cents") || take("cent"))) {
        put(money("", number));
      } else {
        put(number);
      }
    } else if (take_symbol() || take_power()) {
      // put by the taking
    } else if (take("the absolute value of")) {
      put("|");
      ++open_absolute_values_;
    } else if (word.text.size() == 1 && std::isalpha(static_cast<unsigned char>(word.text[0])) != 0) {
      put(word.text);
      ++at_;
      last_stop_ = word.stop;
    } else {
      ++at_;  // a word that is no mathematics
      last_stop_ = word.stop;
    }
    end_of_word();
  }

  // The words of a sign, an operation, a relation or a parenthesis; the
  // longer phrase first where one begins another.
  bool take_symbol() {
    static constexpr struct {
      std::string_view phrase;
      std::string_view symbol;
    } symbols[] = {
        {"positive", "+"},          {"plus", "+"},
        {"negative", "-"},          {"minus", "-"},
        {"times", "*"},             {"over", "/"},
        {"divided by", "/"},        {"equals", "="},
        {"is less than or equal to", "<="}, {"is greater than or equal to", ">="},
        {"is less than", "<"},      {"is greater than", ">"},
        {"open parenthesis", "("},  {"close parenthesis", ")"},
        {"squared", "^2"},          {"cubed", "^3"},
    };
    for (const auto& symbol : symbols) {
      if (!take(symbol.phrase)) continue;
      put(symbol.symbol);
      return true;
    }
    return false;
  }

  // "to the 4th", "to the n"
  bool take_power() {
    if (at_ + 2 >= words_.size() || words_[at_].text != "to" || words_[at_ + 1].text != "the") return false;
    const Word& power = words_[at_ + 2];
    std::optional<std::string> number = ordinal_number(power.text);
    if (!number && !(power.text.size() == 1 && std::isalpha(static_cast<unsigned char>(power.text[0])) != 0))
      return false;
    put("^" + number.value_or(power.text));
    last_stop_ = power.stop;
    at_ += 3;
    return true;
  }

  void take_cents() {
    if (at_ < words_.size() && (words_[at_].text == "cents" || words_[at_].text == "cent")) {
      last_stop_ = words_[at_].stop;
      ++at_;
    }
  }

  // A comma closes an absolute value; any other stop ends a formula.
  void end_of_word() {
    if (last_stop_.empty()) return;
    if (last_stop_ == "," && open_absolute_values_ > 0) {
      --open_absolute_values_;
      put("|");
      return;
    }
    if (!out_.empty() && out_.back() != ' ') put(" ");
  }

  std::vector<Word> words_;
  std::size_t at_ = 0;
  std::string last_stop_;
  int open_absolute_values_ = 0;
  std::string out_;
};

std::string parsed_back(std::string_view words) { return WordsParser(words).formula(); }

// ---- A unit's notation in the same plain notation ------------------------

struct Notation {
  bool exponents_follow_letters = false;  // "k11n8": digits after a letter (or ')') are exponents
  bool dots_are_spacing = false;          // '.' only aligns glyphs
  bool brackets_are_absolute_value = false;
  bool spaced_x_is_times = false;  // "4 x 7"
};

std::string plain_formula(std::string_view text, const Notation& notation) {
  std::string spaced(text);
  if (notation.spaced_x_is_times)
    for (std::size_t at = spaced.find(" x "); at != std::string::npos; at = spaced.find(" x ", at + 1))
      spaced[at + 1] = '*';
  std::string out;
  for (std::size_t k = 0; k < spaced.size(); ++k) {
    const char ch = spaced[k];
    if (ch == ' ') continue;
    if (ch == '.' && notation.dots_are_spacing) continue;
    if (ch == '[' && notation.brackets_are_absolute_value) {
      out += '|';
      continue;
    }
    const bool digit = std::isdigit(static_cast<unsigned char>(ch)) != 0;
    const char before = out.empty() ? '\0' : out.back();
    if (digit && notation.exponents_follow_letters &&
        (std::isalpha(static_cast<unsigned char>(before)) != 0 || before == ')'))
      out += '^';
    // ".50" is "0.50", "$.98" is "$0.98".
    if (ch == '.' && !std::isdigit(static_cast<unsigned char>(before)) && k + 1 < spaced.size() &&
        std::isdigit(static_cast<unsigned char>(spaced[k + 1])) != 0)
      out += '0';
    out += ch;  // an exponent's later digits follow a digit: one '^' a run
  }
  return out;
}

// ---- The problems -------------------------------------------------------

// The problem trace line's fields, as the generators gave them.
std::vector<platform::TraceField> problem_fields(const std::string& line) {
  std::vector<platform::TraceField> fields;
  for (std::size_t k = line.find('"'); k != std::string::npos && k < line.size(); k = line.find('"', k)) {
    const std::size_t name_end = line.find('"', k + 1);
    if (name_end == std::string::npos || line[name_end + 1] != ':') break;
    const std::string name = line.substr(k + 1, name_end - k - 1);
    std::size_t at = name_end + 2;
    if (line[at] == '"') {
      std::string text;
      for (++at; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size()) ++at;
        text += line[at];
      }
      fields.push_back({name, text});
      k = at + 1;
      continue;
    }
    const std::size_t end = line.find_first_of(",}", at);
    const std::string number = line.substr(at, end - at);
    if (number == "true" || number == "false") {
      fields.push_back({name, number == "true"});
    } else if (number.find_first_of(".eE") != std::string::npos) {
      fields.push_back({name, std::stod(number)});
    } else {
      fields.push_back({name, std::stoll(number)});
    }
    k = end;
  }
  return fields;
}

std::string field_text(const std::vector<platform::TraceField>& fields, std::string_view name) {
  for (const platform::TraceField& field : fields) {
    if (field.name != name) continue;
    if (const auto* text = std::get_if<std::string>(&field.value)) return *text;
    if (const auto* whole = std::get_if<long long>(&field.value)) return std::to_string(*whole);
  }
  return "{" + std::string(name) + "?}";
}

// What a lesson's problem is as formulas: its fields in the unit's notation
// ({name} the field's text), one blank between formulas the words keep
// apart. Lessons whose problem is a story or a phrase have none.
struct ProblemFormula {
  std::string_view unit;
  int lesson;
  std::string_view when_field;  // "": every problem; else only when this field...
  long long when_value;         // ...has this value
  std::string_view formula;
};

constexpr ProblemFormula problem_formulas[] = {
    {"real_numbers", 1, "op", 1, "{a_text}+{b_text}="},
    {"real_numbers", 1, "op", 2, "{a_text}-{b_text}="},
    {"real_numbers", 2, "op", 1, "{problem_text}"},
    {"real_numbers", 2, "op", 2, "{c}/{a}="},
    {"real_numbers", 3, "", 0, "{numerator}/{denominator}{right_part}"},
    {"real_numbers", 4, "op", 1, "|{a_text}+{b_text}|="},
    {"real_numbers", 4, "op", 2, "|{a_text}-{b_text}|="},
    {"variables", 1, "", 0, "{problem_text}"},
    {"variables", 2, "", 0, "{problem_text}"},
    {"variables", 3, "", 0, "{expression_text} {substitution_text}"},
    {"linear_equations", 1, "", 0, "{equation}"},
    {"linear_equations", 2, "", 0, "{equation}"},
    {"linear_equations", 3, "", 0, "{equation}"},
    {"inequalities", 1, "", 0, "{P1}"},
    {"inequalities", 2, "", 0, "{P1} {P4}"},
    {"inequalities", 3, "", 0, "{P8} {P1} {P4}"},
    {"factoring_monomials", 1, "problem_kind", 1, "{factor_1_text}*{factor_2_text}"},
    {"factoring_monomials", 1, "problem_kind", 2, "{product_text}/{factor_2_text}"},
    {"factoring_monomials", 2, "", 0, "{power_problem}"},
    {"factoring_monomials", 3, "", 0, "{known_factor_text}*={full_product_text}"},
    {"factoring_monomials", 4, "", 0, "{gcf_polynomial}"},
    {"polynomials", 1, "", 0, "{problem_text}"},
    {"polynomials", 2, "", 0, "{problem_text}"},
    {"polynomials", 3, "", 0, "{problem_text}"},
    {"polynomials", 4, "", 0, "{monomial_text}"},
};

const ProblemFormula* formula_of(std::string_view unit, int lesson, const std::vector<platform::TraceField>& fields) {
  for (const ProblemFormula& row : problem_formulas) {
    if (row.unit != unit || row.lesson != lesson) continue;
    if (row.when_field.empty() || field_text(fields, row.when_field) == std::to_string(row.when_value)) return &row;
  }
  return nullptr;
}

// Each formula of the row's text in the plain notation, the fields put in.
std::string expected_formula(const ProblemFormula& row, const std::vector<platform::TraceField>& fields,
                             const Notation& notation) {
  std::string out;
  std::string_view rest = row.formula;
  while (!rest.empty()) {
    const std::size_t blank = std::min(rest.find(' '), rest.size());
    std::string filled;
    for (std::size_t k = 0; k < blank;) {
      if (rest[k] != '{') {
        filled += rest[k++];
        continue;
      }
      const std::size_t close = rest.find('}', k);
      filled += field_text(fields, rest.substr(k + 1, close - k - 1));
      k = close + 1;
    }
    if (!out.empty()) out += ' ';
    out += plain_formula(filled, notation);
    rest.remove_prefix(std::min(blank + 1, rest.size()));
  }
  return out;
}

std::vector<const ProgramInfo*> unit_programs() {
  std::vector<const ProgramInfo*> units;
  for (const ProgramInfo& program : course_programs())
    if (program.is_unit()) units.push_back(&program);
  return units;
}

// The problem events of a unit's runs: the first Practice problems of each
// lesson and the unit test's items, over several seeds.
std::vector<std::string> problem_lines(const ProgramInfo& unit) {
  std::vector<std::string> lines;
  const auto add = [&](std::vector<std::string> plan, std::uint32_t seed) {
    UnitProgramRun run(unit.unit_run, unit.row->slot, std::move(plan), seed);
    run.run();
    for (const std::string& line : run.driven.events("problem")) lines.push_back(line);
  };
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    for (int lesson = 1; lesson <= 4; ++lesson) add(lesson_run(lesson, 3, 3), seed);
    if (seed <= 4) add(unit_test_run(), seed);
  }
  return lines;
}

TEST(SpokenParseBack, ThePlainNotationOfTheWordsParser) {
  const struct {
    const char* words;
    const char* formula;
  } cases[] = {
      {"negative 5 plus positive 7 equals", "-5++7="},
      {"3 x squared plus 5 x plus 6", "3x^2+5x+6"},
      {"n to the 20th p to the 11th q to the 21st", "n^20p^11q^21"},
      {"open parenthesis n squared p close parenthesis to the 4th", "(n^2p)^4"},
      {"the absolute value of 7 d plus 4, is greater than 25", "|7d+4|>25"},
      {"x is less than or equal to 4", "x<=4"},
      {"140 dollars plus 14 d is greater than 5 dollars and 70 cents", "$140+14d>$5.70"},
      {"98 cents", "$0.98"},
      {"Evaluate 4 f plus 1, when f equals 7.", "4f+1 f=7"},
      {"Find the missing factor: 2 k cubed times the missing factor equals 6 k to the 5th.", "2k^3*=6k^5"},
      {"negative 72 divided by negative 8 equals", "-72/-8="},
  };
  for (const auto& c : cases) EXPECT_EQ(parsed_back(c.words), c.formula) << c.words;

  const Notation exponents{.exponents_follow_letters = true, .dots_are_spacing = true};
  EXPECT_EQ(plain_formula("3n6.-3n5.+15n4", exponents), "3n^6-3n^5+15n^4");
  EXPECT_EQ(plain_formula("(n2p6)10", exponents), "(n^2p^6)^10");
  EXPECT_EQ(plain_formula("[5p-5[>2", {.brackets_are_absolute_value = true}), "|5p-5|>2");
  EXPECT_EQ(plain_formula("+4 x -7 =", {.spaced_x_is_times = true}), "+4*-7=");
  EXPECT_EQ(plain_formula(".50c + $.98", {}), "0.50c+$0.98");
}

class EveryUnitsProblems : public ::testing::TestWithParam<const ProgramInfo*> {};

TEST_P(EveryUnitsProblems, ReadAloudAndParsedBackGiveTheProblemsFormula) {
  const ProgramInfo& unit = *GetParam();
  const shell::Unit record = unit.unit_data();
  const platform::MathReading& reading = record.spoken_forms.reading;
  const Notation notation{reading.exponents_follow_letters, reading.dots_are_spacing,
                          reading.brackets_are_absolute_value, reading.spaced_x_is_times};
  std::map<int, int> checked;  // per lesson
  for (const std::string& line : problem_lines(unit)) {
    const std::vector<platform::TraceField> fields = problem_fields(line);
    const int lesson = std::stoi(field_text(fields, "lesson"));
    const int mode = std::stoi(field_text(fields, "mode"));
    const ProblemFormula* row = formula_of(unit.row->unit_key, lesson, fields);
    if (row == nullptr) continue;
    // The words the read-aloud is handed for the problem.
    const std::string words = shell::spoken_problem(record.spoken_forms, lesson, mode, fields).words;
    EXPECT_EQ(parsed_back(words), expected_formula(*row, fields, notation))
        << "lesson " << lesson << ", mode " << mode << ": \"" << words << "\" for " << line;
    ++checked[lesson];
  }
  // A unit whose problems are all stories or phrases has no formula to check.
  for (const ProblemFormula& row : problem_formulas) {
    if (row.unit != unit.row->unit_key) continue;
    EXPECT_GT(checked[row.lesson], 0) << "lesson " << row.lesson;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryBuiltUnit, EveryUnitsProblems, ::testing::ValuesIn(unit_programs()),
                         [](const ::testing::TestParamInfo<const ProgramInfo*>& info) {
                           return std::string(info.param->row->unit_key);
                         });

}  // namespace
}  // namespace course::testing
