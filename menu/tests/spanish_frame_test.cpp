// The frame of the course in Spanish through the real program: start-up,
// sign-in, the volume menus, the progress report, a unit's contents and
// mode menus and the unit test's results. Every screen says what it should
// in Spanish, no text runs past the grid, and no text stands on a frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/program_registry.h"
#include "startup/shared_tables.h"
#include "testing/headless_run.h"
#include "testing/key_plans.h"
#include "testing/unit_fixtures.h"

namespace {

using ::testing::HasSubstr;

// The cell at 1-based (row, column) of a decoded grid: one UTF-8 character.
std::string cell(const std::vector<std::string>& grid, int row, int column) {
  // Rows and columns count from 1, as on the screen, while the vector counts from 0.
  const std::string& line = grid[static_cast<std::size_t>(row - 1)];
  int at = 0;
  for (std::size_t i = 0; i < line.size();) {
    // UTF-8 continuation bytes begin with the bits 10, so the loop stretches the character over
    // them: in "Álgebra" the Á takes two bytes, and column 2 is the "l" at byte offset 2.
    std::size_t length = 1;
    while (i + length < line.size() && (static_cast<unsigned char>(line[i + length]) & 0xC0) == 0x80) ++length;
    if (++at == column) return line.substr(i, length);
    i += length;
  }
  // A line with too few characters gives an empty string, which equals neither " " nor "·", so a
  // check on a missing column fails instead of passing.
  return {};
}

// One row makes one test. The name ends up in the test's own name, for which GoogleTest takes only
// letters, digits and underscores, and no name twice.
struct FrameScreen {
  const char* name;
  const char* start;
  // The script has to stop on the screen under test, because the checks read the screen as the run
  // leaves it.
  const char* keys;
  std::vector<const char*> words;  // what the screen says
  std::vector<int> frame_columns;  // columns that hold a frame line on rows 5..24 (no text there)
};

// The report is entry 4 in volume 1 but entry 5 in volume 2, which has one unit more. In
// report_page the single space bar leaves the first unit's page, so the page checked is that of
// the second unit, Factorización de monomios.
const FrameScreen frame_screens[] = {
    {"sign_in", "TAMRI1", R"("ana" <Enter>)", {"Escribe tu nombre: ana", "Y tu apellido:"}, {1, 40}},
    {"volume1_contents",
     "TAMRI1",
     R"("ana" <Enter> "lopez" <Enter>)",
     {"Álgebra 1 - Volumen 1.1", "ÍNDICE", "<1> Números reales", "<3> Ecuaciones lineales", "<4> Informe de progreso",
      "<5> Salir del programa", "¿Qué eliges? (1-5)"},
     {1, 9, 40}},
    {"volume2_contents",
     "TAMRI2",
     R"("ana" <Enter> "lopez" <Enter>)",
     {"Álgebra 1 - Volumen 1.2", "<1> Desigualdades", "<2> Factorización de monomios", "<4> Resolución de problemas",
      "¿Qué eliges? (1-6)"},
     {1, 9, 40}},
    {"report_question",
     "TAMRI1",
     R"("ana" <Enter> "lopez" <Enter> "4")",
     {"¿Quieres el informe en la pantalla", "<1> Pantalla", "<2> Impresora", "¿Qué eliges? (1-2)"},
     {1, 40}},
    {"report_page",
     "TAMRI2",
     R"("ana" <Enter> "lopez" <Enter> "5" "1" <Space>)",
     {"Factorización de monomios", "Total", "Bien", "Mult./div. de potencias", "Potencia de una potencia",
      "Prueba de la unidad"},
     {1, 40}},
    {"unit_contents",
     "TAMRI1",
     R"("ana" <Enter> "lopez" <Enter> "2")",
     {"ÍNDICE", "<1> Términos semejantes", "<4> Escribir expresiones", "<5> Prueba de la unidad",
      "<6> Volver al menú de álgebra", "¿Qué eliges? (1-6)"},
     {1, 9, 40}},
    {"mode_menu",
     "TAMRI1",
     R"("ana" <Enter> "lopez" <Enter> "1" "2")",
     {"Mult./div. de enteros", "Elige el modo", "<1> Lección y demostración", "<2> Ejemplos con ayuda",
      "<3> Práctica", "<4> Volver al menú de la unidad", "¿Qué eliges? (1-4)"},
     {1, 40}},
};

class SpanishFrame : public ::testing::TestWithParam<FrameScreen> {};

TEST_P(SpanishFrame, SaysItInSpanishWithinTheGridAndItsFrames) {
  const FrameScreen& screen = GetParam();
  course::testing::HeadlessRun run;
  run.start = screen.start;
  run.keys = screen.keys;
  run.language = course::Language::spanish;
  const course::testing::HeadlessResult result = course::testing::run_headless(run);
  // The scripts end in the middle of a menu, and that still has to count as a normal end.
  ASSERT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.overflowed_prints, 0);
  const std::string text = result.screen();
  for (const char* words : screen.words) EXPECT_TRUE(text.find(words) != std::string::npos) << words << "\n" << text;
  // The wanted words can be present while another caption is still in English, so some English
  // captions are ruled out on their own. The search is case-sensitive.
  for (const char* english : {"Your choice", "CONTENTS", "Progress", "Lesson", "Tried"})
    EXPECT_EQ(text.find(english), std::string::npos) << english << "\n" << text;
  // A printed blank reads back as " " and not as "·", so even a blank written over a frame column
  // fails here.
  for (int row = 5; row <= 24; ++row)
    for (const int column : screen.frame_columns)
      EXPECT_EQ(cell(result.screen_text, row, column), "·") << "row " << row << ", column " << column << "\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Course, SpanishFrame, ::testing::ValuesIn(frame_screens),
                         [](const ::testing::TestParamInfo<FrameScreen>& info) { return std::string(info.param.name); });

TEST(SpanishStartUp, TheStartUpTitleHandsOverWithSpanishCaptionsBuilt) {
  // The start-up fills the tables the later programs take their words from.
  course::SharedState shared;
  // The language has to be set before the tables are filled, since the words are translated while
  // they are copied in.
  shared.language = course::Language::spanish;
  startup::fill_text_tables(shared);
  EXPECT_EQ(shared.mode_names[1], course::tr(course::Language::spanish, "Lesson and Demonstration"));
  // The match stops before the accented letter, so it does not depend on how the table encodes it.
  EXPECT_THAT(shared.mode_names[4], HasSubstr("Volver al men"));
  EXPECT_THAT(shared.praise_words[4], HasSubstr("Buen trabajo"));
  course::testing::HeadlessRun run;
  run.start = "TAMRI2";
  // The run ends where the start-up passes control on, so it needs no sign-in keys.
  run.stop_at_handover = true;
  run.language = course::Language::spanish;
  const auto result = course::testing::run_headless(run);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.overflowed_prints, 0);
}

TEST(SpanishResults, UnitTestResultsNameEveryLessonInSpanishWithinTheTable) {
  const course::ProgramInfo* program = course::find_program("tamri11");
  // A failed lookup must end the test here, because the next line dereferences the pointer.
  ASSERT_NE(program, nullptr);
  course::testing::UnitProgramRun run(program->unit_run, program->row->slot, course::testing::unit_test_run());
  // As in the start-up test, the language comes before the tables. No sign-in runs here, so the
  // first name is set by hand for the praise to use.
  run.shared.language = course::Language::spanish;
  startup::fill_text_tables(run.shared);
  startup::build_shared_images(run.shared);
  run.shared.student_first_name = "Ana";
  run.run();
  ASSERT_TRUE(run.handed_back);
  // Calling back() on an empty list is undefined, hence the ASSERT. The results are the last
  // screen the program paused on.
  ASSERT_FALSE(run.driven.student.pause_screens().empty());
  const std::vector<std::string>& results = run.driven.student.pause_screens().back();
  std::string text;
  for (const std::string& line : results) text += line + "\n";
  // The index is one less than the screen row: results[8] is row 9, the first lesson, and the
  // lessons follow on every second row up to 15, the same rows the loop below visits.
  EXPECT_THAT(results[6], HasSubstr("Total Bien"));
  EXPECT_THAT(results[8], HasSubstr("Sumar y restar enteros")) << text;
  EXPECT_THAT(results[10], HasSubstr("Mult./div. de enteros")) << text;
  EXPECT_THAT(results[12], HasSubstr("Números racionales")) << text;
  EXPECT_THAT(results[14], HasSubstr("Valor absoluto")) << text;
  // Each name ends before the count column (29) and the frame (40) is clear.
  for (int row = 9; row <= 15; row += 2) {
    EXPECT_EQ(cell(results, row, 28), " ") << text;
    EXPECT_EQ(cell(results, row, 29), "5") << text;
    EXPECT_EQ(cell(results, row, 40), "·") << text;
  }
  // Praise in the test names the student in a Spanish frame.
  std::string praises;
  // The praises are joined because not every one has to carry the name; one match is enough.
  for (const std::string& praise : run.driven.events("praise")) praises += praise + "\n";
  EXPECT_THAT(praises, ::testing::ContainsRegex("Ana!")) << praises;
}

}  // namespace
