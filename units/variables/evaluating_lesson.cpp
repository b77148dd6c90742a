// Lesson 3, "Evaluating Expressions": substitute the value for the letter,
// multiply, then add the constant.
#include "shell/keys_input.h"
#include "shell/lesson_binding.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "shell/screen.h"
#include "units/variables/lessons.h"
#include "units/variables/unit_tables.h"

namespace variables {

namespace {

constexpr int substituted_centre_x = 140;
constexpr int work_x = 95;
constexpr int product_y = 145;

// "Multiply (a1 x a2) and add a3.": one sentence shown in two halves, the
// second once the product is drawn; "|" marks where it is cut.
struct MultiplyAndAdd {
  std::string multiply;
  std::string add;
};
MultiplyAndAdd multiply_and_add(const shell::ShellState& shell, const EvaluatingProblem& p) {
  const std::string sentence = course::format_message(course::tr(shell.shared, "Multiply ({1} x {2}) |and add {3}."),
                                                      {p.a1_text, p.a2_text, p.a3_text});
  const std::size_t cut = sentence.find('|');
  if (cut == std::string::npos) return {sentence, ""};
  return {sentence.substr(0, cut), sentence.substr(cut + 1)};
}

// The first half on row 17; returns the column right after it.
int show_multiply(shell::ShellState& shell, const MultiplyAndAdd& text) {
  print_at(shell, 17, 5, text.multiply);
  return 5 + static_cast<int>(text.multiply.size());
}

void show_problem(shell::ShellState& shell, const EvaluatingProblem& p) {
  print_at(shell, 7, 5, course::tr(shell.shared, "Evaluate"));
  // A leading minus stands out to the left so that the letter keeps its place.
  const int x = p.expression_text.front() == '-' ? 105 : 115;
  draw_formula(shell, p.expression_text, x, 45);
  print_at(shell, 7, 24, course::trc(shell.shared, "evaluate at", "when"));
  draw_formula(shell, p.substitution_text, 224, 45);
  shell::drain_keyboard(shell.platform);
}

void demonstrate(shell::ShellState& shell, const EvaluatingProblem& p) {
  print_at(shell, 12, 5, course::format_message(course::tr(shell.shared, "Substitute {1} for {2}."), {p.a2_text, p.L}));
  const int start_x = shell::centred_start_x(p.substituted_text, substituted_centre_x);
  draw_formula_centred(shell, p.substituted_text, substituted_centre_x, 105);
  pause_for_space(shell);
  const MultiplyAndAdd sentence = multiply_and_add(shell, p);
  const int after_text = show_multiply(shell, sentence);
  draw_formula(shell, p.product_text, start_x, product_y);
  pause(shell);
  print_at(shell, 17, after_text, sentence.add);
  draw_formula(shell, p.a3_text + "=" + p.value_text, shell.pen.pen_x, product_y);
}

void with_help(shell::UnitProgram& program, const EvaluatingProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.answer.answer_ink = 2;
  print_at(shell, 12, 5, course::format_message(course::tr(shell.shared, "Substitute for {1}:"), {p.L}));
  const std::string prefix = p.a1_text + "(";
  draw_formula(shell, prefix, work_x, 105);
  // The value is typed inside the parenthesis; F10 draws the coefficient
  // and the parenthesis again, the correction the parenthesis.
  shell.answer.redo_prefix = prefix;
  shell.answer.redo_prefix_x = work_x;
  read_glyph_step(shell, p.a2_text, shell.pen.pen_x, 105, static_cast<int>(p.a2_text.size()) + 1);
  draw_formula(shell, ")" + p.a3_text, shell.pen.pen_x, 105);

  const MultiplyAndAdd sentence = multiply_and_add(shell, p);
  const int after_text = show_multiply(shell, sentence);
  read_glyph_step(shell, p.product_text, work_x, product_y, static_cast<int>(p.product_text.size()) + 2);
  const int product_end_x = shell.pen.pen_x;
  print_at(shell, 17, after_text, sentence.add);
  draw_formula(shell, p.a3_text + "=", product_end_x, product_y);

  shell.position.problem_score = 0;
  if (read_glyph_step(shell, p.value_text, shell.pen.pen_x, product_y, static_cast<int>(p.value_text.size()) + 2))
    shell::show_praise(program);
}

void final_answer(shell::UnitProgram& program, const EvaluatingProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.position.problem_score = 0;
  shell.answer.answer_ink = 2;
  print_at(shell, 12, 5, message_text(shell.shared, message::enter_final_answer));
  print_wrapped_at(shell, 20, 5, 30, message_text(shell.shared, message::pencil_and_paper), shell.text.line_step);
  draw_formula(shell, p.expression_text + "=", 100, 105);
  const bool right =
      read_glyph_step(shell, p.value_text, shell.pen.pen_x, 105, static_cast<int>(p.value_text.size()) + 2);
  clear_praise_strip(shell);
  if (right) {
    shell::show_praise(program);
  } else {
    print_at(shell, 17, 5, message_text(shell.shared, message::the_answer_is));
    draw_formula_centred(shell, p.expression_text + "=" + p.value_text, substituted_centre_x, 146);
  }
}

}  // namespace

shell::LessonScreens evaluating_lesson(const EvaluatingProblem& p) {
  return shell::lesson_screens(p, show_problem, demonstrate, with_help, final_answer);
}

}  // namespace variables
