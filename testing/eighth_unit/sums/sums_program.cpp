// Everything of the throw-away unit in one file: its rules, its message, its
// problem, its one lesson screen used for all four contents items, and its
// record with the way worksheets print it.
#include "testing/eighth_unit/sums/sums_program.h"

#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "shell/lesson_binding.h"
#include "shell/lesson_flow.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "shell/problem_building.h"
#include "shell/shell_state.h"
#include "shell/unit_rules.h"

namespace sums {

namespace {

// Only digits, typed as text.
class AnswerRules : public shell::UnitRules {
 public:
  // Does nothing, since the problem and its sum are printed as plain text through print_at.
  void draw_formula_char(shell::ShellState& /*state*/, char /*ch*/) override {}
  // Refusing every key here leaves digits to accept_text_key and gives draw_glyph_key nothing to
  // draw.
  bool accepts_glyph_key(const shell::ShellState& /*state*/, const platform::Key& /*key*/) const override {
    return false;
  }
  void draw_glyph_key(shell::ShellState& /*state*/, char /*key*/) override {}
  char accept_text_key(const shell::ShellState& /*state*/, const platform::Key& key) const override {
    // The length test comes first, so an empty or longer key gives '\0' without key[0] being read;
    // the cast keeps isdigit defined for bytes above 127.
    return key.size() == 1 && std::isdigit(static_cast<unsigned char>(key[0])) ? key[0] : '\0';
  }
};

// The unit's messages (index 0 unused).
constexpr std::array<std::string_view, 2> messages{"", "Enter the sum."};
namespace message {
constexpr int enter_sum = 1;
}  // namespace message

struct SumProblem {
  int a = 0;
  int b = 0;
  // Worked out at each call, so it follows a and b when they change: 4 and 7 give "11".
  std::string sum_text() const { return std::to_string(a + b); }
};

void show_problem(shell::ShellState& shell, const SumProblem& p) {
  shell::print_at(shell, 6, 5, std::to_string(p.a) + " + " + std::to_string(p.b) + " =");
}

// Row 8, column 5 is also where ask_sum reads the answer, so the two must move together.
void show_sum(shell::ShellState& shell, const SumProblem& p) { shell::print_at(shell, 8, 5, p.sum_text()); }

void ask_sum(shell::UnitProgram& program, const SumProblem& p) {
  shell::print_at(program.shell, 10, 5, messages[message::enter_sum]);
  if (shell::read_text_step(program.shell, p.sum_text(), 8, 5, 3)) shell::show_praise(program);
}

shell::LessonScreens sum_lesson(const SumProblem& p) {
  return shell::lesson_screens(p, show_problem, show_sum, ask_sum, ask_sum);
}

}  // namespace

shell::Unit unit_data() {
  shell::Unit unit(course::unit_row(COURSE_UNIT_KEY));
  // On paper: only the rows of the problem and its instruction, which
  // asks for the sum to be written.
  for (int lesson = 1; lesson <= course::lessons_per_unit; ++lesson)
    unit.print_rules.lessons[lesson].area = shell::Box{2, 30, 317, 87};
  unit.print_rules.paper_words = {{std::string(messages[message::enter_sum]), "Write the sum."}};
  return unit;
}

void run(platform::Platform& platform, course::SharedState& shared) {
  AnswerRules rules;
  SumProblem problem;
  shell::Unit unit = unit_data();
  unit.rules = &rules;
  unit.generate_problem = [&problem](shell::UnitProgram& program) -> shell::ProblemFields {
    problem.a = shell::random_from_one(program.shell.random, 9);
    problem.b = shell::random_from_one(program.shell.random, 9);
    return {{"a", problem.a}, {"b", problem.b}};
  };
  for (int lesson = 1; lesson <= course::lessons_per_unit; ++lesson) unit.lessons[lesson] = sum_lesson(problem);
  shell::run_unit_program(platform, shared, unit);
}

}  // namespace sums
