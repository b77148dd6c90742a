// What the unit's screen tests share: the unit's rules noting every
// formula drawn (with the renderer modes it started in) and every glyph
// answer asked, and the shared lesson bench over them.
#pragma once

#include <string>
#include <vector>

#include "shell/shell_state.h"
#include "testing/unit_fixtures.h"
#include "units/factoring_monomials/answer_rules.h"
#include "units/factoring_monomials/problems.h"
#include "units/factoring_monomials/unit_tables.h"

namespace factoring_monomials::testing {

class RecordingRules final : public AnswerRules {
 public:
  struct Formula {
    std::string text;
    int x = 0;
    int y = 0;
    bool operator==(const Formula& other) const { return text == other.text && x == other.x && y == other.y; }
  };
  // A formula with the renderer state it was drawn from.
  struct Drawn {
    Formula formula;
    bool superscript = false;
    bool spacing = false;
    int ink = 2;
  };
  // A glyph answer asked: where its field starts.
  struct Asked {
    std::string expected;
    int left_x = 0;
    int pen_y = 0;
  };

  void begin_formula(shell::ShellState& state) override {
    AnswerRules::begin_formula(state);
    drawn.push_back({{"", state.pen.pen_x, state.pen.pen_y}, state.pen.superscript, spacing_flag, state.answer.answer_ink});
  }
  void draw_formula_char(shell::ShellState& state, char ch) override {
    drawn.back().formula.text += ch;
    AnswerRules::draw_formula_char(state, ch);
  }
  void begin_glyph_attempt(shell::ShellState& state) override {
    AnswerRules::begin_glyph_attempt(state);
    asked.push_back({state.answer.expected_answer, state.answer.answer_left_x, state.pen.pen_y});
    if (mark_left_of_answers) {
      state.platform.display().pixels().set_pixel(state.answer.answer_left_x - 3, state.pen.pen_y + 5, 3);
    }
  }
  std::vector<Formula> formulas() const {
    std::vector<Formula> out;
    for (const Drawn& d : drawn) out.push_back(d.formula);
    return out;
  }

  std::vector<Drawn> drawn;
  std::vector<Asked> asked;
  // Puts a colour-3 pixel 3 pixels left of every answer field (at pen_y +
  // 5) when the answer starts, to see how far an erase reaches.
  bool mark_left_of_answers = false;
};

// One lesson problem on the real shell with the recording rules, set up
// for the problem as the program sets it up.
struct LessonBench : course::testing::LessonBench<RecordingRules, unit_data> {
  using course::testing::LessonBench<RecordingRules, unit_data>::LessonBench;
  // The program's set-up of a lesson 1..3 problem: letters and coefficients.
  void use(const MonomialProblem& p) {
    use(p.variables);
    shell.problem.operand_texts[1] = p.T1;
    shell.problem.operand_texts[2] = p.T2;
    shell.problem.operand_texts[3] = p.T3;
  }
  void use(const GcfProblem& p) { use(p.variables); }
  void use(const ProblemLetters& letters) {
    use_letters({{letters.letters[1], letters.glyphs[1]},
                 {letters.letters[2], letters.glyphs[2]},
                 {letters.letters[3], letters.glyphs[3]}});
  }
  LetterTable letters() const { return LetterTable(shared.variable_letters); }
};

// Keys that type every consonant and then Enter: only the problem's three
// letters are taken, in table order, so the answer is judged (wrong: it
// has no exponents) whatever the problem.
inline std::string letters_only_answer() {
  std::string keys;
  for (const char ch : std::string("bcdfgjknpqstvxz")) keys += std::string("\"") + ch + "\" ";
  return keys + "<Enter>";
}

}  // namespace factoring_monomials::testing
