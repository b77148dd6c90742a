// The problem generator of the four lessons and its builders.
#include "units/inequalities/problems.h"

#include <cstdlib>

#include "shell/problem_building.h"
#include "units/inequalities/unit_tables.h"

namespace inequalities {

namespace {

// A signed digit: magnitude 1..9, then a draw of 1..9 that makes it
// negative for 1, 4 and 7 (one time in three); never 0.
int signed_digit(const Dice& random_from_one) {
  // Each digit uses up two draws, magnitude first, so a scripted source must supply both. Draws 4
  // and 7 give -4, because 7 % 3 is 1; draws 4 and 6 give 4.
  const int magnitude = random_from_one(9);
  const int r = random_from_one(9);
  return r % 3 == 1 ? -magnitude : magnitude;
}

// Takes six draws in the fixed order n1, n2, n3. The posed sign keeps its default until the caller
// draws it.
LinearDraw draw_digits(const Dice& random_from_one) {
  LinearDraw draw;
  draw.n1 = signed_digit(random_from_one);
  draw.n2 = signed_digit(random_from_one);
  draw.n3 = signed_digit(random_from_one);
  return draw;
}

std::string sign(int s) { return std::string(sign_text(s)); }

// A negative number already carries its sign, so "5" becomes "+5" while "-2" stays as it is.
std::string with_plus(const std::string& text) { return !text.empty() && text[0] == '-' ? text : "+" + text; }

// N7 = N1 N2, N4 = N7 + N3, N6 = -N3 for one inequality.
void set_operands(Problem& p, const LinearDraw& draw) {
  p.N[1] = static_cast<float>(draw.n1);
  p.N[2] = static_cast<float>(draw.n2);
  p.N[3] = static_cast<float>(draw.n3);
  // The right side is worked out backwards from the chosen solution N1, which keeps the boundary
  // of inequality 1 whole. The draw 2, -4, -2 gives N7 = -8, N4 = -10 and N6 = 2.
  p.N[7] = p.N[1] * p.N[2];
  p.N[4] = p.N[7] + p.N[3];
  p.N[6] = -p.N[3];
}

// Overwrites T1 to T[last], so it must run before a caller shortens a coefficient or adds a plus
// sign.
void format_texts(Problem& p, int last) {
  for (int i = 1; i <= last; ++i) p.T[static_cast<std::size_t>(i)] = shell::number_text(p.N[static_cast<std::size_t>(i)]);
}

// The steps every lesson of 1 to 3 shares: the operands, their texts, the
// solution sign and P1 to P3 of inequality 1. Nothing when lesson 3 rejects
// the draw.
std::optional<Problem> make_first_inequality(int lesson, const LinearDraw& draw, int glyph, LetterTable letters) {
  Problem p;
  p.lesson = lesson;
  p.glyph = glyph;
  p.letter = letters[static_cast<std::size_t>(glyph)];
  p.posed_sign_1 = draw.posed_sign;
  set_operands(p, draw);
  if (lesson == 3) {
    // Lesson 3 divides by N2 further down, so n2 must not be 0; a drawn digit never is.
    if (p.N[2] < 0 || p.N[4] < 0) return std::nullopt;
    // The posed right side moves to N8 and N4 takes its negative, the right side of the second
    // case. The draw 2, 6, 4 gives N8 = 16, N4 = -16, N9 = -20 and N10 = -3.33.
    p.N[8] = p.N[4];
    p.N[4] = -p.N[8];
    p.N[9] = p.N[4] + p.N[6];
    p.N[10] = p.N[9] / p.N[2];
    // Whole-number division truncates toward zero, as the course's does.
    const int whole_quotient = static_cast<int>(p.N[9]) / static_cast<int>(p.N[2]);
    // A quotient that changes when cut to a whole number is a fraction: -20 / 6 cuts to -3 and
    // sets the flag, -8 / 2 is exactly -4 and does not.
    p.fraction_flag = static_cast<float>(whole_quotient) != p.N[10] ? 1 : 0;
    if (std::abs(p.N[10]) > 11) return std::nullopt;
  }
  format_texts(p, 10);
  // In lesson 3 the coefficient is positive by now, and this field holds the reversed sign of the
  // second case instead.
  p.solution_sign_1 = lesson == 3 || p.N[2] < 0 ? reversed_sign(p.posed_sign_1) : p.posed_sign_1;
  // Only inequality 1 shows a coefficient of 1 or -1 as the letter alone.
  if (p.N[2] == 1) p.T[2] = "";
  // Only the text is shortened; N2 keeps its value for later tests and arithmetic.
  if (p.N[2] == -1) p.T[2] = "-";
  p.T[3] = with_plus(p.T[3]);
  const std::string& L = p.letter;
  p.P[1] = p.T[2] + L + p.T[3] + sign(p.posed_sign_1) + p.T[4];
  p.P[2] = p.T[2] + L + sign(p.posed_sign_1) + p.T[7];
  p.P[3] = L + sign(p.solution_sign_1) + p.T[1];
  return p;
}

}  // namespace

Problem make_solving_problem(const LinearDraw& draw, int glyph, LetterTable letters) {
  // Dereferencing is sound because only lesson 3 can return nothing.
  return *make_first_inequality(1, draw, glyph, letters);
}

Problem make_combining_problem(const LinearDraw& first, const LinearDraw& second, int glyph, LetterTable letters) {
  Problem p = *make_first_inequality(2, first, glyph, letters);
  // P2 and P3 become the solution and boundary of inequality 1. Both must be taken before
  // set_operands and format_texts replace N and T with those of inequality 2.
  p.P[2] = p.P[3];
  p.P[3] = p.T[1];
  p.posed_sign_2 = second.posed_sign;
  set_operands(p, second);
  format_texts(p, 7);
  p.solution_sign_2 = p.N[2] < 0 ? reversed_sign(p.posed_sign_2) : p.posed_sign_2;
  // The coefficient text of inequality 2 is not shortened: 1x, -1x.
  p.T[3] = with_plus(p.T[3]);
  const std::string& L = p.letter;
  p.P[4] = p.T[2] + L + p.T[3] + sign(p.posed_sign_2) + p.T[4];
  p.P[5] = L + sign(p.solution_sign_2) + p.T[1];
  p.P[6] = p.T[1];
  // N1 now belongs to inequality 2, so both boundaries come from the draws themselves.
  p.boundary_1 = static_cast<float>(first.n1);
  p.boundary_2 = static_cast<float>(second.n1);
  return p;
}

std::optional<Problem> make_absolute_value_problem(const LinearDraw& draw, int glyph, LetterTable letters) {
  std::optional<Problem> made = make_first_inequality(3, draw, glyph, letters);
  if (!made) return std::nullopt;
  Problem& p = *made;
  const std::string& L = p.letter;
  const std::string posed = sign(p.posed_sign_1);
  const std::string reversed = sign(p.solution_sign_1);
  p.P[8] = "[" + p.T[2] + L + p.T[3] + "[" + posed + p.T[8];
  // The shared steps ended P1 with T4, which is the negated right side in lesson 3, so P1 is built
  // again with T8.
  p.P[1] = p.T[2] + L + p.T[3] + posed + p.T[8];
  p.P[4] = p.T[2] + L + p.T[3] + reversed + p.T[4];
  // The second boundary is typed as the unreduced fraction N9/N2.
  if (p.fraction_flag == 1) p.T[10] = p.T[9] + "/" + p.T[2];
  p.P[2] = L + posed + p.T[1];
  // T10 must already hold the fraction text here, since both P5 and P6 copy it.
  p.P[5] = L + reversed + p.T[10];
  p.P[3] = p.T[1];
  p.P[6] = p.T[10];
  p.boundary_1 = p.N[1];
  // The numeric boundary stays the quotient N10 even when its text is a fraction.
  p.boundary_2 = p.N[10];
  p.fraction_note = p.fraction_flag == 1 ? std::string(fraction_note_text) : "";
  return made;
}

std::string cents_text(int cents) {
  const int dollars = cents / 100;
  const int rest = cents % 100;
  std::string text = dollars != 0 ? std::to_string(dollars) : "";
  if (rest != 0) {
    text += '.';
    // The tens digit is written even when it is 0, or 4 cents would read as 40.
    text += static_cast<char>('0' + rest / 10);
    if (rest % 10 != 0) text += static_cast<char>('0' + rest % 10);
  }
  return text.empty() ? "0" : text;
}

Problem make_word_problem(int name_draw, int weekly_draw, int rate_draw, int m) {
  Problem p;
  p.lesson = 4;
  p.letter = "d";
  p.glyph = 3;
  p.story_name = std::string(story_names.at(static_cast<std::size_t>(name_draw)));
  // Even name draws give a rental and odd ones a wage.
  p.word_problem_kind = name_draw % 2 + 1;
  const bool rental = p.word_problem_kind == story_rental;
  // The money is kept in whole dollars and cents; the rental's rate is
  // cents a mile, its extra cost N3 = miles x cents / 100 = (m + 1) x rate
  // dollars, the same number as the wage's commission.
  const int weekly = weekly_draw * 5 + 135;
  const int rate = rate_draw * 2 + 2;
  const int count = m + 1;
  const int extra = count * rate;
  const int total = weekly + extra;
  p.N[1] = static_cast<float>(weekly);
  // A rental's rate is drawn in cents but N2 is in dollars, so 8 becomes 0.08.
  p.N[2] = rental ? static_cast<float>(rate) / 100 : static_cast<float>(rate);
  p.N[3] = static_cast<float>(extra);
  p.N[4] = static_cast<float>(total);
  p.N[5] = static_cast<float>(rental ? count * 100 : count);
  p.word_sign = rental ? sign_less : sign_greater;
  p.T[1] = std::to_string(weekly);
  // The text comes from the whole cents, not from the float N2, which cannot hold 0.08 exactly.
  p.T[2] = rental ? cents_text(rate) : std::to_string(rate);
  p.T[3] = std::to_string(extra);
  p.T[4] = std::to_string(total);
  p.T[5] = std::to_string(rental ? count * 100 : count);
  p.unit_word = lesson_text(text::unit_words + p.word_sign);
  // The story reads the name, the kind, T1, T2 and T4, so all of them must be set first.
  p.story_text = story_text(course::Language::english, p);
  const std::string s = sign(p.word_sign);
  p.P[1] = "$" + p.T[1] + " + " + p.T[2] + "d " + s + " $" + p.T[4];
  p.P[2] = p.T[2] + "d " + s + " $" + p.T[3];
  p.P[3] = "d " + s + " " + p.T[5];
  return p;
}

std::string story_text(course::Language language, const Problem& p) {
  const Story& story = stories.at(static_cast<std::size_t>(p.word_problem_kind));
  return course::format_message(course::tr(language, story.message), {p.story_name, p.T[1], p.T[2], p.T[4]});
}

Dice course_dice(course::Random& random) {
  // The function keeps a reference to the random source, which must outlive it.
  return [&random](int limit) { return shell::random_from_one(random, limit); };
}

Problem generate_problem(int lesson, const Dice& random_from_one, LetterTable letters) {
  switch (lesson) {
    case 1:
      for (;;) {
        LinearDraw draw = draw_digits(random_from_one);
        // Rejecting here, before the letter and sign are drawn, means a refused draw costs six
        // draws.
        if (std::abs(draw.n2) == 1) continue;
        const int glyph = letter_glyph(random_from_one(9));
        draw.posed_sign = random_from_one(2);
        return make_solving_problem(draw, glyph, letters);
      }
    case 2: {
      LinearDraw first = draw_digits(random_from_one);
      const int glyph = letter_glyph(random_from_one(9));
      first.posed_sign = random_from_one(2);
      LinearDraw second = draw_digits(random_from_one);
      second.posed_sign = random_from_one(2);
      return make_combining_problem(first, second, glyph, letters);
    }
    case 3:
      for (;;) {
        LinearDraw draw = draw_digits(random_from_one);
        const int glyph = letter_glyph(random_from_one(9));
        draw.posed_sign = random_from_one(2);
        // A refused draw has already used its letter and sign, so the next attempt starts after
        // eight draws.
        if (auto p = make_absolute_value_problem(draw, glyph, letters)) return *p;
      }
    default: {
      const int name_draw = random_from_one(5);
      const int weekly_draw = random_from_one(8);
      const int rate_draw = random_from_one(8);
      const int m = random_from_one(8);
      return make_word_problem(name_draw, weekly_draw, rate_draw, m);
    }
  }
}

}  // namespace inequalities
