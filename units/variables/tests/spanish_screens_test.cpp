// The Variables unit in Spanish through the real program: every lesson in
// every mode and the unit test fit their panels after each key, the screens
// say the unit's words in Spanish, and lesson 4's Spanish phrases keep the
// shape its underlines are made for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/messages.h"
#include "testing/spanish_screen_fit.h"
#include "testing/unit_test_names.h"
#include "units/variables/problems.h"
#include "units/variables/unit_tables.h"

namespace variables {
namespace {

using namespace course::unit_tests;
TEST(VariablesInSpanish, EveryLessonModeAndTheUnitTestFitTheirPanels) {
  course::testing::expect_spanish_screens_fit({unit_data().lesson_panels});
}

course::testing::HeadlessResult spanish_run(std::uint32_t seed, const std::vector<std::string>& keys) {
  return course::testing::spanish_run("tamri12", seed, keys);
}

TEST(VariablesInSpanish, ScreensSayTheLessonsInSpanish) {
  const auto combining = spanish_run(3, {"1", "3", "1", "<Enter>"});
  EXPECT_THAT(combining.screen(), HasSubstr("Reduce los t\u00e9rminos semejantes:"));
  EXPECT_THAT(combining.screen(), HasSubstr("Escribe la respuesta."));
  EXPECT_THAT(combining.screen(), HasSubstr("Ordena alfab\u00e9ticamente."));
  // Lesson 3 with help: the sentence in two halves, cut where the message says.
  const auto evaluating = spanish_run(3, {"3", "2", "1", "<Enter>", "1", "<Enter>"});
  EXPECT_EQ(texts_not_shown(evaluating.screen_text, {{7, 24, "para"}, {12, 5, "Sustituye j por su valor:"},
                                                     {17, 5, "Multiplica (-5 x 7) y suma +3."}}),
            "");
  // Lesson 4 shown step by step: the step's number is written over its place.
  const auto writing = spanish_run(3, {"4", "1", "<Space>", "<Space>"});
  EXPECT_EQ(texts_not_shown(writing.screen_text, {{7, 12, "3 disminuido en p"}, {15, 10, "Paso 3:"}}), "");
}

// Each Spanish phrase splits into the pieces the underlines are measured
// from as its English one does: the same piece empty, words between the
// values with a blank at each end, the values in the same pieces.
TEST(VariablesInSpanish, PhrasesKeepTheShapeOfTheirPieces) {
  for (int row = 1; row <= phrase_count; ++row) {
    const std::string_view english = phrase_table[static_cast<std::size_t>(row)].pattern;
    const WritingSentence en = writing_sentence(english, "7", "x");
    const WritingSentence es = writing_sentence(course::tr(course::Language::spanish, english), "7", "x");
    ASSERT_NE(es.text, std::string(english)) << "row " << row << " has no translation";
    for (std::size_t i = 1; i <= 4; ++i) {
      const bool value = en.pieces[i] == "7" || en.pieces[i] == "x";
      if (value) EXPECT_EQ(es.pieces[i], en.pieces[i]) << "row " << row << " piece " << i;
      else EXPECT_EQ(es.pieces[i].empty(), en.pieces[i].empty()) << "row " << row << " piece " << i;
    }
    const std::string& between = en.pieces[1] == "7" || en.pieces[1] == "x" ? es.pieces[2] : es.pieces[3];
    EXPECT_TRUE(between.starts_with(' ') && between.ends_with(' ')) << "row " << row << ": \"" << between << "\"";
  }
  // The English pieces are the sentence's own words in order.
  const WritingSentence less = writing_sentence("{1} less than {2}", "7", "x");
  EXPECT_EQ(less.text, "7 less than x");
  EXPECT_EQ(less.pieces, (std::array<std::string, 5>{"", "7", " less than ", "x", ""}));
  const WritingSentence number = writing_sentence("The number {2} increased by {1}", "7", "x");
  EXPECT_EQ(number.pieces, (std::array<std::string, 5>{"", "The number ", "x", " increased by ", "7"}));
}

}  // namespace
}  // namespace variables
