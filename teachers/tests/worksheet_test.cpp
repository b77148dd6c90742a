// Worksheets: every lesson of every unit gives its problems from the seed,
// the answer key is what the course accepts when typed, the PDF's pages
// look as kept (rendered by poppler), its text layer holds the problems and
// the key, the key flows over pages at any count, the same seed gives the
// same bytes, and the command line takes and refuses what it says.
//
// The kept page pictures are teachers/tests/worksheet_pages/*.png; after a
// deliberate change of the sheet's look, regenerate them with
//   COURSE_UPDATE_GOLDEN=1 ctest -R WorksheetPages
// and look at them before committing.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "platform/services/trace_writer.h"
#include "runner/course_runner.h"
#include "runner/program_registry.h"
#include "teachers/worksheet.h"
#include "shared/file_record_store.h"
#include "testing/headless_run.h"
#include "testing/scripted_student.h"
#include "testing/student_driver.h"

namespace course {
namespace {

namespace fs = std::filesystem;

// The slots of the registered programs that are units, so a newly registered unit is tested
// without a change here.
std::vector<int> built_units() {
  std::vector<int> slots;
  for (const ProgramInfo& program : course_programs())
    if (program.is_unit()) slots.push_back(program.row->slot);
  return slots;
}

// Binary mode keeps PDF bytes unchanged for the comparisons. A file that cannot be opened gives an
// empty string, not an error.
std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A directory of the test's own, removed when the test ends.
struct TempDir {
  fs::path path = testing::make_temp_dir();
  // Uses the error_code form because an exception thrown from a destructor would end the whole
  // test program.
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

// Runs a shell command line; its exit status.
int run(const std::string& command) {
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not the exit code: on Linux, exit code 2 arrives as 512 and
  // is unpacked here. A command that did not exit normally gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// `algebra ARGUMENTS` in `dir`, standard error to dir/stderr.txt.
int run_algebra(const fs::path& dir, const std::string& arguments) {
  // Changing directory first makes relative file names in the arguments, and stderr.txt itself,
  // land in the test's directory. Each call overwrites stderr.txt, so read it before the next run.
  return run("cd '" + dir.string() + "' && '" ALGEBRA_EXECUTABLE "' " + arguments + " 2>stderr.txt");
}

// Makes a sheet that is expected to succeed; a fault is reported as a test failure and names what
// was refused.
Worksheet sheet_of(int unit, std::vector<int> lessons, int count, std::uint32_t seed,
                   Language language = Language::english) {
  Worksheet sheet;
  const std::string fault = make_worksheet(
      {.unit = unit, .lessons = std::move(lessons), .count = count, .seed = seed, .language = language}, sheet);
  EXPECT_EQ(fault, "");
  return sheet;
}

fs::path write_pdf(const fs::path& dir, const std::string& name, const std::string& bytes) {
  const fs::path path = dir / name;
  // The temporary stream is closed at the end of this statement, so the bytes are on disk before
  // an outside tool opens the file.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// The words of a PDF with their places, as pdftotext reads them.
struct PdfWord {
  int page;
  double x, y;
  std::string text;
};
std::vector<PdfWord> pdf_words(const fs::path& pdf) {
  const fs::path out = pdf.string() + ".html";
  EXPECT_EQ(run("pdftotext -bbox '" + pdf.string() + "' '" + out.string() + "'"), 0);
  std::vector<PdfWord> words;
  const std::string html = file_text(out);
  // Matches either the start of a page or one word. Matches come in document order, so counting
  // page starts tells which page each word is on, with the first page as 1.
  const std::regex word(R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
  int page = 0;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
    if ((*it)[0].str() == "<page ") ++page;
    else words.push_back({page, std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]});
  }
  return words;
}

// The PDF's text as pdftotext reads it, every run of blanks and line
// breaks as one blank (a problem's text may wrap as on the screen).
std::string pdf_text(const fs::path& pdf) {
  // Written beside the PDF under its full name plus .txt, so s.pdf leaves s.pdf.txt in the same
  // directory.
  const fs::path out = pdf.string() + ".txt";
  EXPECT_EQ(run("pdftotext '" + pdf.string() + "' '" + out.string() + "'"), 0);
  std::string text;
  for (const char ch : file_text(out)) {
    // The form feed is the page break pdftotext writes, so text that runs over a page end still
    // matches with a single blank.
    const bool blank = ch == ' ' || ch == '\n' || ch == '\f';
    if (!blank) text += ch;
    else if (!text.empty() && text.back() != ' ') text += ' ';
  }
  return text;
}

// Types `answers` one after another into a Practice run of the lesson with
// the same seed; returns the judgements.
std::vector<bool> judged_when_typed(int slot, int lesson, std::uint32_t seed, const std::vector<std::string>& answers,
                                    int problems) {
  testing::StudentDriver student;
  // Starts straight in the unit's program, so the plan opens with the lesson number and then 3 for
  // Practice, with no sign-in or unit choice.
  std::vector<std::string> plan{std::to_string(lesson), "3"};
  // Reaching N problems takes N - 1 moves. After each ninth move the plan holds a further 3, so 12
  // problems give eleven moves and one extra 3.
  for (int p = 1; p < problems; ++p) {
    plan.push_back("<Right>");
    if (p % 9 == 0) plan.push_back("3");
  }
  student.plan(plan);
  std::vector<std::string> typed;
  for (const std::string& answer : answers) typed.push_back("\"" + answer + "\"");
  student.typed_answers(typed);
  platform::HeadlessConfig config;
  config.more_keys = student.keys();
  config.trace_in_memory = true;
  // The same seed as the sheet's is what makes the course set the same problems; with another seed
  // the key would be judged against different questions.
  config.seed = seed;
  platform::HeadlessPlatform platform(config);
  // The driver is attached once the platform exists and before the course runs, since its keys
  // feed the platform through the configuration above.
  student.attach(platform);
  std::string name;
  // The course is started by program name, so the slot is first turned into the name of its unit.
  for (const ProgramInfo& program : course_programs())
    if (program.is_unit() && program.row->slot == slot) name = std::string(program.name());
  SharedState shared;
  FileRecordStore store(platform);
  run_course(platform, shared, store, name, {});
  std::vector<bool> judged;
  for (const std::string& line : platform.trace_lines())
    if (testing::trace_event(line) == "judged") judged.push_back(testing::trace_field(line, "right") == "true");
  // Drops judgements beyond the answers given. If fewer were judged the list stays short, and the
  // caller's comparison with a full list of true values fails.
  judged.resize(std::min(judged.size(), answers.size()));
  return judged;
}

TEST(Worksheet, EveryLessonGivesItsProblemsAndAKeyTheCourseAccepts) {
  for (int slot : built_units()) {
    for (int lesson = 1; lesson <= 4; ++lesson) {
      const std::string where = "unit " + std::to_string(slot) + " lesson " + std::to_string(lesson);
      // Twelve problems go past the ninth move, so the longer plan in judged_when_typed is used as
      // well.
      const Worksheet sheet = sheet_of(slot, {lesson}, 12, 31);
      ASSERT_EQ(sheet.items.size(), 12u) << where;
      std::vector<std::string> answers;
      for (const WorksheetItem& item : sheet.items) {
        EXPECT_FALSE(item.answers.empty()) << where;
        EXPECT_FALSE(item.problem_fields.empty()) << where;
        // A problem can have more than one answer; they are joined into one list in the order they
        // are to be typed.
        for (const std::string& answer : item.answers) {
          EXPECT_FALSE(answer.empty()) << where;
          answers.push_back(answer);
        }
      }
      const std::vector<bool> judged = judged_when_typed(slot, lesson, 31, answers, 12);
      // Comparing whole vectors checks the number of judgements as well as each result, so an
      // answer that was never judged also fails.
      EXPECT_EQ(judged, std::vector<bool>(answers.size(), true)) << where;

      // Repeating the call must give the same answers and the same drawn picture, pixel for pixel,
      // as nothing but the arguments may influence a sheet.
      const Worksheet again = sheet_of(slot, {lesson}, 12, 31);
      ASSERT_EQ(again.items.size(), sheet.items.size());
      for (std::size_t i = 0; i < sheet.items.size(); ++i) {
        EXPECT_EQ(again.items[i].answers, sheet.items[i].answers) << where << " item " << i + 1;
        EXPECT_EQ(again.items[i].screen.pixels(), sheet.items[i].screen.pixels()) << where << " item " << i + 1;
      }
    }
  }
}

TEST(Worksheet, MixedLessonsTakeTurnsAndEachKeepsItsOwnProblems) {
  // Five problems over two lessons do not divide evenly, so the first lesson gets the extra one.
  const Worksheet mixed = sheet_of(1, {1, 3}, 5, 8);
  ASSERT_EQ(mixed.items.size(), 5u);
  std::vector<int> lessons;
  for (const WorksheetItem& item : mixed.items) lessons.push_back(item.lesson);
  EXPECT_EQ(lessons, (std::vector<int>{1, 3, 1, 3, 1}));
  // Lesson 3's problems are those of a sheet of lesson 3 alone.
  const Worksheet alone = sheet_of(1, {3}, 2, 8);
  // Items 1 and 3, counted from 0, are the first and second turns of lesson 3. They must equal the
  // lone sheet's items 0 and 1, so mixing in another lesson does not shift a lesson's random
  // draws.
  EXPECT_EQ(mixed.items[1].answers, alone.items[0].answers);
  EXPECT_EQ(mixed.items[3].answers, alone.items[1].answers);
  EXPECT_EQ(mixed.lesson_titles, (std::vector<std::string>{"Add/Subtract Integers", "Rational Numbers"}));
}

TEST(Worksheet, AWrongUnitOrLessonNamesTheValidChoices) {
  Worksheet sheet;
  const std::string unit = make_worksheet({.unit = 9}, sheet);
  EXPECT_NE(unit.find("--unit 1  Real Numbers"), std::string::npos) << unit;
  // One valid lesson beside a wrong one does not save the request; the whole list is refused.
  const std::string lesson = make_worksheet({.unit = 1, .lessons = {2, 7}}, sheet);
  EXPECT_NE(lesson.find("--lesson 4  Absolute Value"), std::string::npos) << lesson;
  EXPECT_NE(make_worksheet({.unit = 1, .lessons = {}}, sheet), "");
  // One more than the largest count used in these tests, 200, which is accepted.
  EXPECT_NE(make_worksheet({.unit = 1, .count = 201}, sheet), "");
}

TEST(Worksheet, LessonListsAreParsed) {
  struct Case {
    const char* text;
    std::vector<int> lessons;  // empty: refused
  };
  // The order typed is kept and a repeat is dropped, so "1,3,1" gives 1 and 3. Blanks around
  // numbers are ignored, but a trailing comma or another separator refuses the whole list.
  const Case cases[] = {
      {"2", {2}}, {"1,3", {1, 3}}, {" 3 , 1 ", {3, 1}}, {"1,3,1", {1, 3}}, {"all", {1, 2, 3, 4}}, {"ALL", {1, 2, 3, 4}},
      {"", {}},   {"1,", {}},      {"x", {}},           {"1;3", {}},
  };
  for (const Case& c : cases) {
    std::vector<int> lessons;
    const std::string fault = parse_lesson_list(c.text, lessons);
    if (c.lessons.empty()) {
      EXPECT_NE(fault, "") << c.text;
    } else {
      EXPECT_EQ(fault, "") << c.text;
      EXPECT_EQ(lessons, c.lessons) << c.text;
    }
  }
}

TEST(Worksheet, KeyRaisesExponentsOnlyWhereTheUnitDoesAndWritesWholeInequalities) {
  struct Case {
    int unit;
    const char* answer;
    const char* letter;  // the problem's letter
    const char* key;
  };
  // In units 5 and 6 digits after a letter or a closing bracket are raised, while leading factors
  // such as the 10 in 10d3 are not. The point that ends an exponent, as in 7f8., is dropped. In
  // unit 4 the letter is added only when the answer begins with < or >, so "d < 800" and "8" stay
  // as they are.
  const Case cases[] = {
      {5, "f8g9j9", "", "f\u2078g\u2079j\u2079"},
      {5, "f12g36j18", "", "f\u00B9\u00B2g\u00B3\u2076j\u00B9\u2078"},
      {5, "(f2g6j3)6", "", "(f\u00B2g\u2076j\u00B3)\u2076"},
      {5, "7f8.+7f7.+35f6", "", "7f\u2078+7f\u2077+35f\u2076"},
      {6, "10d3+9d2-d", "", "10d\u00B3+9d\u00B2-d"},
      {6, "1+6+5=12", "", "1+6+5=12"},
      {2, "5q+6s-9t", "", "5q+6s-9t"},
      {3, "p=-3", "p", "p=-3"},
      // A solution typed after the drawn letter gets it in front, and only that.
      {4, "<4", "x", "x<4"},
      {4, ">-29/7", "d", "d>-29/7"},
      {4, "d < 800", "d", "d < 800"},
      {4, "8", "n", "8"},
      {7, "1.45", "", "1.45"},
  };
  for (const Case& c : cases) EXPECT_EQ(key_text(c.unit, c.answer, c.letter), c.key) << c.unit << " " << c.answer;
}

// ---- The PDF --------------------------------------------------------------

bool updating_golden() {
  // Only the exact value 1 turns regeneration on; unset or any other value leaves the kept
  // pictures alone.
  const char* flag = std::getenv("COURSE_UPDATE_GOLDEN");
  return flag != nullptr && std::string(flag) == "1";
}

// A PNG's grey pixels, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> grey_pixels(const fs::path& path, std::uint32_t& width) {
  png_image image{};
  // libpng's simplified reader refuses an image whose version field is not set.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // Must be set before PNG_IMAGE_SIZE, which computes the buffer from the format. It also makes
  // libpng convert whatever the file holds to one byte per pixel.
  image.format = PNG_FORMAT_GRAY;
  std::vector<std::uint8_t> grey(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr)) return std::nullopt;
  width = image.width;
  return grey;
}

// One page to compare with its kept picture. The name is both the picture's file name and part of
// the test's name.
struct KeptPage {
  const char* name;  // teachers/tests/worksheet_pages/<name>.png
  int unit;
  std::vector<int> lessons;
  int count;
  int page;  // of the PDF, from 1
};

class WorksheetPages : public ::testing::TestWithParam<KeptPage> {};

TEST_P(WorksheetPages, RenderAsTheKeptPicture) {
  const KeptPage& kept = GetParam();
  const TempDir dir;
  const Worksheet sheet = sheet_of(kept.unit, kept.lessons, kept.count, 7);
  const fs::path pdf = write_pdf(dir.path, "sheet.pdf", worksheet_pdf(sheet, {}));
  const std::string page = std::to_string(kept.page);
  // At 50 dots per inch the pictures stay small. With -singlefile the output is exactly page.png,
  // without a page number added to the name.
  ASSERT_EQ(run("pdftoppm -r 50 -gray -png -singlefile -f " + page + " -l " + page + " '" + pdf.string() + "' '" +
                (dir.path / "page").string() + "'"),
            0);
  const fs::path rendered = dir.path / "page.png";
  const fs::path golden = fs::path(COURSE_SOURCE_DIR) / "teachers/tests/worksheet_pages" / (std::string(kept.name) + ".png");
  // Reports a skip instead of a pass, because a run that has just replaced the picture has
  // compared nothing.
  if (updating_golden()) {
    fs::copy_file(rendered, golden, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "regenerated " << golden;
  }
  std::uint32_t width = 0, kept_width = 0;
  const auto now = grey_pixels(rendered, width);
  const auto before = grey_pixels(golden, kept_width);
  // The kept picture is checked first, so a new entry without one gets the hint on how to make it.
  ASSERT_TRUE(before.has_value()) << golden << " is missing; regenerate with COURSE_UPDATE_GOLDEN=1";
  ASSERT_TRUE(now.has_value());
  // The width is compared too, since pictures of different shape can hold equal pixel lists: 2 by
  // 6 and 3 by 4 both have 12.
  if (*now != *before || width != kept_width) {
    // The test's own directory is removed when it ends, so the differing page is copied to the
    // system's temporary directory, where it can still be looked at.
    const fs::path actual = fs::temp_directory_path() / (std::string(kept.name) + ".actual.png");
    fs::copy_file(rendered, actual, fs::copy_options::overwrite_existing);
    FAIL() << "the page differs from " << golden << "; this run drew " << actual;
  }
}

// With 8 problems of this unit 5 lesson, page 1 holds the problems and page 2 the key, so the last
// two entries check both parts of one sheet.
const KeptPage kept_pages[] = {
    // Only the panel with the problem, in paper words.
    {"real_numbers_multiply_divide", 1, {2}, 8, 1},
    // Number lines, fractions and absolute values in turn.
    {"real_numbers_mixed", 1, {1, 3, 4}, 8, 1},
    // Formulas with raised exponents, and a key with them.
    {"factoring_monomials_powers", 5, {2}, 8, 1},
    {"factoring_monomials_powers_key", 5, {2}, 8, 2},
};

// GoogleTest allows only letters, digits and underscores in these names and needs each to be
// unique, which limits what a kept page can be called.
INSTANTIATE_TEST_SUITE_P(Sheets, WorksheetPages, ::testing::ValuesIn(kept_pages),
                         [](const ::testing::TestParamInfo<KeptPage>& info) { return std::string(info.param.name); });

TEST(WorksheetPdf, TextLayerHoldsTheProblemsAndTheKeyInPaperWords) {
  const TempDir dir;
  struct Case {
    int unit;
    int lesson;
    const char* field;  // the problem's field its text shows
  };
  // The field that holds the question differs by unit, so each case names the one whose text must
  // be found on paper.
  const Case cases[] = {
      {1, 2, "problem_text"}, {2, 1, "problem_text"},  {3, 1, "equation"},
      {5, 2, "power_problem"}, {6, 1, "problem_text"}, {7, 3, "problem_text"}, {7, 4, "problem_text"},
  };
  for (const Case& c : cases) {
    const std::string where = "unit " + std::to_string(c.unit) + " lesson " + std::to_string(c.lesson);
    const Worksheet sheet = sheet_of(c.unit, {c.lesson}, 3, 11);
    const std::string text = pdf_text(write_pdf(dir.path, "sheet.pdf", worksheet_pdf(sheet, {})));
    for (const WorksheetItem& item : sheet.items) {
      // The field holds plain text such as f8, while the sheet prints raised exponents, so it goes
      // through key_text before the search.
      std::string problem = key_text(c.unit, platform::field_value_text(item.problem_fields, c.field));
      // Cuts trailing blanks, which the PDF's text may not have. For a field of blanks only, npos
      // + 1 wraps to 0 and the result is empty.
      problem = problem.substr(0, problem.find_last_not_of(' ') + 1);
      EXPECT_NE(text.find(problem), std::string::npos) << where << ": " << problem << "\n" << text;
      for (const std::string& answer : item.answers)
        EXPECT_NE(text.find(key_text(c.unit, answer)), std::string::npos) << where << ": answer " << answer;
    }
    // Instructions that make sense only at the screen must not be printed on the sheet.
    EXPECT_EQ(text.find("Enter the"), std::string::npos) << where;
    EXPECT_EQ(text.find("pencil and paper"), std::string::npos) << where;
    // The seed is printed so that a teacher can make the same sheet again.
    for (const char* words : {"Name:", "Class/period:", "Date:", "Score:", "Answer key", "--seed 11"})
      EXPECT_NE(text.find(words), std::string::npos) << where << ": " << words;
  }
}

// A Spanish sheet: the same problems as the English one of its seed, its
// headings, instructions (accents kept, a wrapped one said once) and the
// way to print it again in Spanish.
TEST(WorksheetPdf, ASpanishSheetHasTheSameProblemsInSpanishWords) {
  const TempDir dir;
  for (const int unit : {1, 3, 7}) {
    const std::string where = "unit " + std::to_string(unit);
    const Worksheet english = sheet_of(unit, {1}, 3, 11);
    const Worksheet spanish = sheet_of(unit, {1}, 3, 11, Language::spanish);
    ASSERT_EQ(spanish.items.size(), english.items.size()) << where;
    // The language may change only the words; the same seed must still draw the same problems.
    for (std::size_t i = 0; i < english.items.size(); ++i)
      EXPECT_EQ(spanish.items[i].answers, english.items[i].answers) << where << ", problem " << i + 1;
    const std::string text = pdf_text(write_pdf(dir.path, "hoja.pdf", worksheet_pdf(spanish, {})));
    for (const char* words : {"Álgebra 1 - ", "Nombre:", "Grupo:", "Fecha:", "Nota:", "Soluciones", "--language es"})
      EXPECT_NE(text.find(words), std::string::npos) << where << ": " << words << "\n" << text;
    // English headings or instructions left over would mean a text without its translation.
    for (const char* english_words : {"Name:", "Answer key", "Enter the", "Write the"})
      EXPECT_EQ(text.find(english_words), std::string::npos) << where << ": " << english_words << "\n" << text;
  }
  // This instruction wraps on the screen. If its second line were added again, the text would read
  // "final. final.", which the last check rules out.
  const std::string linear = pdf_text(write_pdf(dir.path, "hoja.pdf", worksheet_pdf(sheet_of(3, {1}, 2, 5, Language::spanish), {})));
  EXPECT_NE(linear.find("Ecuaciones lineales: Resolver ecuaciones"), std::string::npos) << linear;
  EXPECT_NE(linear.find("Escribe la respuesta final."), std::string::npos) << linear;
  EXPECT_EQ(linear.find("final. final."), std::string::npos);
}

// The key's title names the sheet's lessons, however long their names,
// and an inequality's answer stands in it with its letter.
TEST(WorksheetPdf, KeyTitlesNameTheLessonsAndInequalitiesKeepTheirLetter) {
  const TempDir dir;
  struct Case {
    int unit;
    std::vector<int> lessons;
  };
  const Case cases[] = {{4, {1}}, {4, {3}}, {4, {1, 2, 3, 4}}, {5, {2}}, {1, {1, 3, 4}}};
  for (const Case& c : cases) {
    const Worksheet sheet = sheet_of(c.unit, c.lessons, 4, 3);
    // With the problems left out, a lesson title found in the text can only come from the key's
    // own pages.
    const std::string key =
        pdf_text(write_pdf(dir.path, "key.pdf", worksheet_pdf(sheet, {.problems = false, .key = true, .created = {}})));
    const std::string where = "unit " + std::to_string(c.unit) + ": " + key;
    EXPECT_NE(key.find("Answer key"), std::string::npos) << where;
    for (const std::string& title : sheet.lesson_titles) EXPECT_NE(key.find(title), std::string::npos) << where;
    EXPECT_EQ(key.find(": lesson"), std::string::npos) << where;
    // The letter check applies to the inequalities of unit 4 alone.
    if (c.unit != 4) continue;
    for (const WorksheetItem& item : sheet.items) {
      for (const std::string& answer : item.answers) {
        // Only answers starting with a sign get the letter in front; a plain number such as 8 is
        // printed without it.
        if (answer[0] != '<' && answer[0] != '>') continue;
        // The blank in front makes sure the letter starts a word, so x<4 is not matched inside a
        // longer piece of text.
        EXPECT_NE(key.find(" " + platform::field_value_text(item.problem_fields, "letter") + answer), std::string::npos)
            << answer << " in " << where;
      }
    }
  }
}

TEST(WorksheetPdf, TheKeyFlowsOverAsManyPagesAsItNeeds) {
  const TempDir dir;
  // 200 is the largest count used in these tests, and 81 is an odd size that leaves the last page
  // partly filled or just begun.
  for (const int count : {81, 200}) {
    const Worksheet sheet = sheet_of(1, {1}, count, 3);
    const fs::path pdf = write_pdf(dir.path, "key.pdf", worksheet_pdf(sheet, {.problems = false, .key = true, .created = {}}));
    // Every entry's number once, each at a place of its own, above the footer.
    std::map<int, int> seen;
    std::set<std::tuple<int, double, double>> places;
    for (const PdfWord& word : pdf_words(pdf)) {
      // Entry numbers are words such as "12."; anything further right than 400 is not taken as
      // one.
      if (word.text.size() < 2 || word.text.back() != '.' || word.x > 400) continue;
      // The first character that is not a digit must be the last one, so "12." counts and "3.5."
      // does not.
      if (word.text.find_first_not_of("0123456789") != word.text.size() - 1) continue;
      ++seen[std::stoi(word.text)];
      // Insertion fails when another entry already stands at the same page and position, which is
      // how overprinted entries are caught.
      EXPECT_TRUE(places.insert({word.page, word.x, word.y}).second) << count << ": " << word.text << " overprints";
      // pdftotext measures y from the top of the page, so a smaller value is higher up.
      EXPECT_LT(word.y, 800) << count << ": " << word.text;
    }
    // That many distinct numbers, with 1 the lowest and the count the highest, leaves no room for
    // a gap.
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(count));
    for (const auto& [number, times] : seen) EXPECT_EQ(times, 1) << count << ": entry " << number;
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, count);
  }
}

TEST(WorksheetPdf, SameSeedSameBytesAndADateOnlyWhenAsked) {
  const Worksheet sheet = sheet_of(6, {3}, 10, 21);
  const std::string once = worksheet_pdf(sheet, {});
  // The sheet is made anew, not reused, so making it and writing it must both be repeatable.
  EXPECT_EQ(worksheet_pdf(sheet_of(6, {3}, 10, 21), {}), once);
  // A date by default would make two runs at different times differ in their bytes.
  EXPECT_EQ(once.find("/CreationDate"), std::string::npos);
  const std::string dated = worksheet_pdf(sheet, {.created = {platform::PdfDate::Kind::fixed, 1700000000}});
  EXPECT_NE(dated.find("/CreationDate (20231114221320Z)"), std::string::npos);
  EXPECT_NE(once.find("/Title (Algebra 1 - Polynomials: Multiplying Polynomials)"), std::string::npos);
}

// ---- The command ------------------------------------------------------------

TEST(WorksheetCommand, WritesReproduciblyToAFileOrStandardOutput) {
  const TempDir dir;
  const std::string sheet = "worksheet --unit polynomials --lesson 1,3 --count 6 --seed 4";
  ASSERT_EQ(run_algebra(dir.path, sheet + " --pdf a.pdf > out.txt"), 0) << file_text(dir.path / "stderr.txt");
  EXPECT_NE(file_text(dir.path / "out.txt").find("6 problems of Polynomials"), std::string::npos);
  // With - the PDF itself takes standard output, so the message has to go to standard error or it
  // would end up inside the file.
  ASSERT_EQ(run_algebra(dir.path, sheet + " --pdf - > b.pdf"), 0);
  EXPECT_EQ(file_text(dir.path / "a.pdf"), file_text(dir.path / "b.pdf")) << "same seed, same bytes";
  EXPECT_NE(file_text(dir.path / "stderr.txt").find("written to standard output"), std::string::npos);

  // No seed is given, so each run must pick its own.
  ASSERT_EQ(run_algebra(dir.path, "worksheet --unit 6 --lesson 1 --pdf c.pdf > /dev/null"), 0);
  ASSERT_EQ(run_algebra(dir.path, "worksheet --unit 6 --lesson 1 --pdf d.pdf > /dev/null"), 0);
  EXPECT_NE(file_text(dir.path / "c.pdf"), file_text(dir.path / "d.pdf")) << "a fresh seed each time";
  ASSERT_EQ(run_algebra(dir.path, "worksheet --unit 6 --lesson 1 --seed 2 --pdf e.pdf > /dev/null"), 0);
  // SOURCE_DATE_EPOCH is the usual variable for reproducible builds; its seconds since 1970 become
  // the creation date, here 2023-11-14 22:13:20 UTC.
  ASSERT_EQ(run("cd '" + dir.path.string() + "' && SOURCE_DATE_EPOCH=1700000000 '" ALGEBRA_EXECUTABLE
                "' worksheet --unit 6 --lesson 1 --pdf f.pdf > /dev/null && SOURCE_DATE_EPOCH=1700000000 '"
                ALGEBRA_EXECUTABLE "' worksheet --unit 6 --lesson 1 --pdf g.pdf > /dev/null"),
            0);
  EXPECT_NE(file_text(dir.path / "f.pdf").find("/CreationDate (20231114221320Z)"), std::string::npos);
  EXPECT_EQ(file_text(dir.path / "e.pdf").find("/CreationDate"), std::string::npos);

  // Without the key, the key alone.
  ASSERT_EQ(run_algebra(dir.path, sheet + " --no-key --pdf h.pdf > /dev/null"), 0);
  ASSERT_EQ(run_algebra(dir.path, sheet + " --key-only --pdf i.pdf > /dev/null"), 0);
  // The score line belongs to the problem pages and the title to the key, so each text shows which
  // part was printed.
  const std::string problems_only = pdf_text(dir.path / "h.pdf"), key_only = pdf_text(dir.path / "i.pdf");
  EXPECT_EQ(problems_only.find("Answer key"), std::string::npos);
  EXPECT_NE(problems_only.find("Score:"), std::string::npos);
  EXPECT_NE(key_only.find("Answer key"), std::string::npos);
  EXPECT_EQ(key_only.find("Score:"), std::string::npos);
  // Asking for no key and only the key leaves nothing to print, so it is refused.
  EXPECT_NE(run_algebra(dir.path, sheet + " --no-key --key-only --pdf j.pdf"), 0);
}

TEST(WorksheetCommand, RefusalsAndFailuresAreInPlainWords) {
  const TempDir dir;
  struct Case {
    const char* arguments;
    int status;
    const char* message;
  };
  // Status 1 means the file could not be written and 2 that the arguments were wrong. /dev/full is
  // a Linux device that opens normally but fails every write with no space left, which tests
  // errors that show up only while writing.
  const Case cases[] = {
      {"--unit 1 --lesson 1 --pdf missing/sheet.pdf", 1, "cannot write missing/sheet.pdf: No such file or directory"},
      {"--unit 1 --lesson 1 --pdf .", 1, "cannot write .: Is a directory"},
      {"--unit 1 --lesson 1 --pdf /dev/full", 1, "cannot write /dev/full: No space left on device"},
      {"--unit 1 --lesson one --pdf s.pdf", 2, "--lesson takes lesson numbers"},
      {"--unit 1 --lesson 5 --pdf s.pdf", 2, "--lesson all"},
      {"--unit 8 --lesson 1 --pdf s.pdf", 2, "--unit 4  Inequalities"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run_algebra(dir.path, std::string("worksheet ") + c.arguments + " --seed 1 > /dev/null"), c.status)
        << c.arguments;
    const std::string err = file_text(dir.path / "stderr.txt");
    EXPECT_NE(err.find(c.message), std::string::npos) << c.arguments << "\n" << err;
    EXPECT_EQ(err.find("error 5"), std::string::npos) << "no course error numbers: " << err;
  }
  // The refused commands above named s.pdf, so none of them may have created it. This must be
  // checked before the successful runs below write it.
  EXPECT_FALSE(fs::exists(dir.path / "s.pdf"));
  // A sheet written again replaces the file whole, leaving nothing beside it.
  ASSERT_EQ(run_algebra(dir.path, "worksheet --unit 1 --lesson 1 --count 2 --seed 1 --pdf s.pdf > /dev/null"), 0);
  ASSERT_EQ(run_algebra(dir.path, "worksheet --unit 1 --lesson 1 --count 3 --seed 1 --pdf s.pdf > /dev/null"), 0);
  // Only the second sheet has a third problem, so finding its number shows that the first was
  // replaced.
  EXPECT_NE(pdf_text(dir.path / "s.pdf").find("3."), std::string::npos);
  int files = 0;
  // Adds 1 for each name that starts with s.pdf, so a temporary file left beside it under such a
  // name would raise the count above 2.
  for (const auto& entry : fs::directory_iterator(dir.path)) files += entry.path().filename().string().starts_with("s.pdf");
  EXPECT_EQ(files, 2) << "s.pdf and the text pdftotext wrote beside it";
}

// The teachers' commands with --language es: what they tell people, in Spanish.
TEST(TeachersCommands, SayWhatTheyDidAndWhatIsWrongInSpanish) {
  const TempDir dir;
  std::ofstream(dir.path / "class.csv") << "Jones,Al\nBrown,Cy\n";
  struct Case {
    const char* arguments;
    int status;
    const char* output;  // the file the message is in: out.txt or stderr.txt
    const char* message;
  };
  // The cases share one directory and build on each other, so their order matters. The first
  // import adds both students, the second is refused because they are there, the rename fails
  // because Brown, Cy is taken, and the report counts 2.
  const Case cases[] = {
      {"students import class.csv", 0, "out.txt", "Estudiantes añadidos: 2\n"},
      {"students import class.csv", 1, "stderr.txt",
       "algebra students: línea 1: Jones, Al ya está en la clase (o aparece dos veces en el archivo)\n"},
      {"students rename 'Jones, Al' 'Brown, Cy'", 1, "stderr.txt", "algebra students: el nombre Brown, Cy ya está en uso\n"},
      {"report --csv r.csv", 0, "out.txt", "Se escribió en r.csv: 2 estudiantes, "},
      {"worksheet --unit 6 --lesson 1 --count 1 --seed 1 --pdf s.pdf", 0, "out.txt",
       "Se escribió en s.pdf: 1 problema de Polinomios, "},
      {"worksheet --unit 8 --lesson 1 --pdf s.pdf", 2, "stderr.txt", "no existe la unidad 8; las unidades son:"},
      {"worksheet --unit 1 --lesson one --pdf s.pdf", 2, "stderr.txt",
       "--lesson admite números de lección separados por comas (1,3) o all, no \"one\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run_algebra(dir.path, std::string(c.arguments) + " --language es > out.txt"), c.status) << c.arguments;
    // The column chooses the stream as well as the text: results are expected on standard output
    // and refusals on standard error.
    const std::string said = file_text(dir.path / c.output);
    EXPECT_NE(said.find(c.message), std::string::npos) << c.arguments << "\n" << said;
  }
}

TEST(WorksheetCommand, HelpListsEveryOptionWithTypesInWords) {
  const TempDir dir;
  ASSERT_EQ(run_algebra(dir.path, "worksheet --help > help.txt"), 0);
  const std::string help = file_text(dir.path / "help.txt");
  for (const char* option : {"--unit UNIT", "--lesson LESSONS", "--count NUMBER", "--seed NUMBER", "--pdf FILE",
                             "--no-key", "--key-only"})
    EXPECT_NE(help.find(option), std::string::npos) << option << "\n" << help;
  // These are type names and range marks of the kind an argument parser prints by itself; the help
  // is to use words like NUMBER and FILE instead.
  for (const char* machine_words : {"INT", "TEXT", "UINT", " in ["}) EXPECT_EQ(help.find(machine_words), std::string::npos) << machine_words;
}

}  // namespace
}  // namespace course
