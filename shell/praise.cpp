/*
 * Picks the praise for a solved problem, books the success and prints the message. show_praise
 * draws a word number, lets praise_message turn it into the finished text, updates the counts for
 * practice or the unit test, and then asks praise_rule_for where the text belongs. The two helpers
 * work on their arguments alone; the shell state, the progress matrix and the screen change only
 * through show_praise.
 */
#include "shell/praise.h"
#include "shared/messages.h"

#include "platform/raster/text.h"
#include "shared/activity_log.h"
#include "shell/problem_building.h"
#include "shell/progress.h"
#include "shell/screen.h"
#include "shell/shell_state.h"
#include "shell/text_layout.h"

namespace shell {

std::string praise_message(const std::string& word, int k, const std::string& first_name,
                           course::Language language) {
  // The last three words ("Good work", "Good job", "That's it") address the student.
  if (k >= 4)
    return course::format_message(course::trc(language, "praise with the name", "{1}, {2}!"), {word, first_name});
  // Word 3 comes back as it is, while word 4 with the name Ana becomes "<word>, Ana!" in English.
  return word;
}

// Order in `rules` counts: a rule with lesson 0 fits every lesson, so a rule for one lesson has to
// stand before it. The range test keeps a mode outside 1..4 away from mode_bit, so such a mode
// ends at the fallback.
PraiseRule praise_rule_for(const std::vector<PraiseRule>& rules, int lesson, int mode) {
  for (const PraiseRule& rule : rules) {
    const bool lesson_matches = rule.lesson == 0 || rule.lesson == lesson;
    const bool mode_matches = mode >= 1 && mode <= 4 && (rule.mode_set & mode_bit(mode)) != 0;
    if (lesson_matches && mode_matches) return rule;
  }
  PraiseRule fallback;
  fallback.row = 20;
  return fallback;
}

void show_praise(UnitProgram& program) {
  ShellState& shell = program.shell;
  const LessonPosition& position = shell.position;
  // k is 1..6 and indexes praise_words directly, so element 0 is not used here.
  const int k = random_from_one(shell.random, 6);
  const std::string message =
      praise_message(shell.shared.praise_words[static_cast<std::size_t>(k)], k, shell.shared.student_first_name,
                     shell.shared.language);

  // Each call adds one to the count, so a solved problem must reach this routine just once.
  if (position.current_mode == 3) count_practice_correct(shell.shared.progress, program.unit.slot, position.current_lesson);
  if (position.current_mode == 4) count_test_correct(shell.shared.progress, program.unit.slot, position.current_lesson);
  if (position.current_mode == 3 || position.current_mode == 4) course::note_visit_right(shell.shared.visit);

  const PraiseRule rule = praise_rule_for(program.unit.praise_rules, position.current_lesson, position.current_mode);
  // The strip is cleared before printing; the other way round would wipe the praise.
  if (rule.clear_first) {
    const Box& strip = *rule.clear_first;
    clear_strip(shell.platform, strip.x1, strip.y1, strip.x2, strip.y2);
  }
  switch (rule.placement) {
    case PraisePlacement::centred:
      shell.text.text_row = rule.row;
      shell.text.centred_text = message;
      print_centred(shell.platform, shell.text);
      break;
    case PraisePlacement::from_column:
      shell.platform.display().print_at(rule.row, rule.column, message);
      break;
    case PraisePlacement::at_text_position:
      // This placement ignores the rule's row and column: the text goes where the lesson has left
      // the text layout.
      shell.text.wrap_text = message;
      print_wrapped(shell.platform, shell.text);
      break;
  }
  shell.platform.trace("praise", {{"text", message}});
}

}  // namespace shell
