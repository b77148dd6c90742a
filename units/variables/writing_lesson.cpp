// Lesson 4, "Writing Expressions": an English phrase turned into an
// expression piece by piece, the part of the sentence being translated
// underlined at each step.
#include "shell/lesson_binding.h"
#include "shell/lesson_screen.h"
#include "shell/praise.h"
#include "shell/screen.h"
#include "units/variables/lessons.h"
#include "units/variables/unit_tables.h"

namespace variables {

namespace {

constexpr int expression_y = 136;
constexpr int underline_y = 57;  // just under text row 7
constexpr int underline_ink = 2;

void underline(shell::ShellState& shell, const WritingStep& step, int ink) {
  shell::draw_rule(shell.platform, step.underline_x, underline_y, step.underline_width, ink);
}

// A piece marked right_after starts where the pen stopped, so the piece before it must be drawn or
// read first, with nothing moving the pen in between.
int piece_x(const shell::ShellState& shell, const WritingStep& step) {
  return step.right_after ? shell.pen.pen_x : step.x;
}

constexpr int step_label_column = 10;

// Writes the whole label with number 1. It has to run before begin_step, which from the second
// step on replaces just the number.
void show_step_label(shell::ShellState& shell) {
  print_at(shell, 15, step_label_column, course::format_message(message_text(shell.shared, message::step), {"1"}));
}

// Moves the step label and the underline on to step `index` (0-based); the
// step's number is written over the one before.
void begin_step(shell::ShellState& shell, const std::vector<WritingStep>& steps, std::size_t index) {
  // The first step has its label already and no earlier underline to remove.
  if (index > 0) {
    // The number's column follows from the translated words before its place: "Step " has five
    // characters, so the number goes at column 10 + 5 = 15.
    const course::MessageParts label = course::split_at_place(message_text(shell.shared, message::step), 1);
    print_at(shell, 15, step_label_column + static_cast<int>(label.before.size()), std::to_string(index + 1));
    // Drawing the previous step's rule again in ink 0 removes it, so one underline shows at a
    // time.
    underline(shell, steps[index - 1], 0);
  }
  underline(shell, steps[index], underline_ink);
}

// The problem's phrase in the running course's language.
WritingSentence sentence_of(const shell::ShellState& shell, const WritingProblem& p) {
  // Rows count from 1. The pattern is translated before its values are put in, so that {1} and {2}
  // can stand in another order in the other language.
  const Phrase& phrase = phrase_table.at(static_cast<std::size_t>(p.row));
  return writing_sentence(course::tr(shell.shared, phrase.pattern), p.k_text, p.L);
}

void show_problem(shell::ShellState& shell, const WritingProblem& p) {
  print_centred_at(shell, 7, sentence_of(shell, p).text);
}

void demonstrate(shell::ShellState& shell, const WritingProblem& p) {
  print_wrapped_at(shell, 12, 5, 30, message_text(shell.shared, message::write_step_by_step), shell.text.line_step);
  show_step_label(shell);
  shell::draw_rule(shell.platform, 70, 122, 60, 1);
  // The steps are built from the same translated sentence that show_problem prints, so the
  // underlines fit the words on the screen.
  const std::vector<WritingStep> steps = writing_steps(p, sentence_of(shell, p), 1);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // No pause comes before the first piece, so two presses of Space bring up step 3.
    if (i > 0) pause_for_space(shell);
    begin_step(shell, steps, i);
    draw_formula(shell, steps[i].piece, piece_x(shell, steps[i]), expression_y);
  }
}

void with_help(shell::UnitProgram& program, const WritingProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.answer.answer_ink = 1;
  print_wrapped_at(shell, 12, 5, 30, message_text(shell.shared, message::write_step_by_step), shell.text.line_step);
  show_step_label(shell);
  const std::vector<WritingStep> steps = writing_steps(p, sentence_of(shell, p), 2);
  bool last_right = false;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const WritingStep& step = steps[i];
    begin_step(shell, steps, i);
    // Clearing the score just before the last piece drops whatever the earlier pieces left in it.
    if (i + 1 == steps.size()) shell.position.problem_score = 0;
    // Each step overwrites the result, so praise depends on the last piece alone, and a mistake in
    // an earlier piece does not prevent it.
    last_right = read_glyph_step(shell, step.piece, piece_x(shell, step), expression_y,
                                 static_cast<int>(step.piece.size()));
  }
  if (last_right) shell::show_praise(program);
}

void final_answer(shell::UnitProgram& program, const WritingProblem& p) {
  shell::ShellState& shell = program.shell;
  shell.position.problem_score = 0;
  shell.answer.answer_ink = 1;
  print_at(shell, 12, 5, message_text(shell.shared, message::write_expression));
  print_wrapped_at(shell, 20, 5, 30, message_text(shell.shared, message::pencil_and_paper), shell.text.line_step);
  // Set before the read, which receives just the expected text as an argument and finds the
  // alternative through the shell.
  shell.answer.alternative_answer = p.alternative;
  const bool right = read_glyph_step(shell, p.expected, writing_pen_x, 106, static_cast<int>(p.expected.size()));
  // The strip is cleared before the branch, because clearing it later could wipe the praise just
  // shown.
  clear_praise_strip(shell);
  if (right) {
    shell::show_praise(program);
  } else {
    // The correct expression starts at the same x as the student's entry, 40 pixels lower, so the
    // two can be compared.
    draw_formula(shell, p.expected, writing_pen_x, 146);
    print_at(shell, 17, 5, message_text(shell.shared, message::correct_answer));
  }
}

}  // namespace

// The panels test builds the screens once and then assigns new problems to the same object, so p
// is read when the screens run and must outlive them.
shell::LessonScreens writing_lesson(const WritingProblem& p) {
  return shell::lesson_screens(p, show_problem, demonstrate, with_help, final_answer);
}

}  // namespace variables
