// The teacher's class report against what the course itself shows: for a
// class spread over a roster and two progress files, every row carries the
// numbers of that student's on-screen progress report; the CSV survives
// names with commas, quotes and letters beyond ASCII; nothing is written.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>

#include "runner/course_runner.h"
#include "teachers/class_report.h"
#include "testing/menu_fixtures.h"
#include "platform/backends/headless/headless_platform.h"
#include "shared/cp437_text.h"
#include "shared/file_record_store.h"
#include "shared/progress_codec.h"
#include "testing/student_driver.h"
#include "testing/headless_run.h"

namespace menu {
namespace {

namespace fs = std::filesystem;
using testing::progress_record;
using testing::read_file;
using testing::roster_record;
using testing::write_file;

// A student's name as the records hold it, such as Kida Lee; report_pages types it in lower case
// to sign in.
struct Student {
  std::string first;
  std::string last;
};

// Digits a record may hold: practice tried 0..9 with correct up to it, test
// items right 0..5 of each lesson.
std::string random_digits(std::mt19937& random) {
  std::string digits(course::progress_string_length, '0');
  for (int unit = 1; unit <= 7; ++unit)
    for (int lesson = 1; lesson <= 4; ++lesson) {
      const int tried = static_cast<int>(random() % 10);
      // The modulus tried + 1 keeps correct within 0..tried: 4 tried gives 0..4. More right than
      // tried would be marked as a damaged record.
      const int correct = tried == 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(tried + 1));
      const int test = static_cast<int>(random() % 6);
      digits[course::progress_position(unit, lesson, 1)] = static_cast<char>('0' + tried);
      digits[course::progress_position(unit, lesson, 2)] = static_cast<char>('0' + correct);
      // Field 3 holds the test items taken and is '5' just when some are right. A test taken with
      // none right is left out on purpose, because the report and the screen differ there;
      // test_taken_with_none_right covers it.
      digits[course::progress_position(unit, lesson, 3)] = test > 0 ? '5' : '0';
      digits[course::progress_position(unit, lesson, 4)] = static_cast<char>('0' + test);
    }
  return digits;
}

// The class of a data directory as the report reads it.
std::vector<course::ClassMember> members_of(const fs::path& dir) {
  platform::HeadlessConfig config;
  config.data_dir = dir;
  platform::HeadlessPlatform platform(config);
  course::FileRecordStore store(platform);
  std::vector<course::ClassMember> members;
  // A failed read marks the test as failed but does not stop it, so the caller still gets whatever
  // members were read.
  EXPECT_EQ(course::read_class_progress(store, members), 0);
  return members;
}

// A dozen students: four the roster sends to CLASS2.DAT, two it keeps on
// STUDENTS.DAT with a lower mastery ratio, one whose roster entry names a
// path outside the directory (the course ignores it), five only on file.
struct ClassDirectory {
  // Writes the three files from one pass over the students, keeping class_list in step with them.
  // The fixed seed gives the same digits on each run, so a failure can be repeated.
  ClassDirectory() {
    std::mt19937 random(1220);
    std::string roster, students, class2;
    for (int i = 0; i < 12; ++i) {
      const Student s{"Kid" + std::string(1, static_cast<char>('a' + i)), "Lee"};
      class_list.push_back(s);
      const std::string record = progress_record(s.last, s.first, random_digits(random));
      if (i < 4) {
        roster += roster_record(s.last, s.first, "CLASS2.DAT", 80);
        class2 += record;
        students += progress_record(s.last, s.first);  // a stale record the roster overrides
      } else if (i < 6) {
        roster += roster_record(s.last, s.first, "STUDENTS.DAT", 50);
        students += record;
      } else if (i == 6) {
        // This entry also asks for a ratio of 50. StatusesFollowTheStudentsMasteryRatio expects
        // 0.8 for this student, Kidg, which shows that the whole entry is passed over and not just
        // its path.
        roster += roster_record(s.last, s.first, "../etc/x", 50);
        students += record;
      } else {
        students += record;
      }
    }
    write_file(dir / "ROSTER.DAT", roster);
    write_file(dir / "STUDENTS.DAT", students);
    write_file(dir / "CLASS2.DAT", class2);
  }
  ~ClassDirectory() { fs::remove_all(dir); }

  std::vector<ClassReportRow> rows() const { return class_report_rows(members_of(dir)); }

  // Initialized before the constructor's body runs, which already writes its files here; the
  // destructor removes the directory with all in it.
  fs::path dir = course::testing::make_temp_dir();
  std::vector<Student> class_list;
};

// The screen pages of a student's report in one volume: the text grid at
// every wait for the space bar.
std::vector<std::vector<std::string>> report_pages(const fs::path& dir, const Student& s, int volume) {
  // Runs the real course on the directory with planned keystrokes, so the pages come from the
  // course's own drawing and not from the report code under test.
  course::testing::StudentDriver student;
  std::string first = s.first, last = s.last;
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char beyond ASCII can have.
  for (char& ch : first) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (char& ch : last) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // Signs in with first name, then last name, then picks the report through the menus; the two
  // volumes need different keys to reach it.
  student.plan({first, "<Enter>", last, "<Enter>", volume == 1 ? "4" : "5", "1", volume == 1 ? "5" : "6"});
  platform::HeadlessConfig config;
  config.data_dir = dir;
  // The keys go into the configuration before the platform is built from it, and the driver is
  // attached to the finished platform before the course runs.
  config.more_keys = student.keys();
  config.trace_in_memory = true;
  platform::HeadlessPlatform platform(config);
  student.attach(platform);
  course::SharedState shared;
  course::FileRecordStore store(platform);
  EXPECT_EQ(course::run_course(platform, shared, store, volume == 1 ? "TAMRI1" : "TAMRI2", {}), 0);
  return student.pause_screens();
}

// The last two numbers of a grid row: the Tried and Correct columns.
std::pair<int, int> counts_of(const std::string& row) {
  std::istringstream words(row);
  std::vector<std::string> tokens;
  // Keeps the words made of digits and minus signs alone, so the words of a lesson's name drop
  // out. A row ending in "9 1" gives {9, 1}. The row must hold at least two such words, as the
  // last two are read unchecked.
  for (std::string word; words >> word;)
    if (word.find_first_not_of("-0123456789") == std::string::npos) tokens.push_back(word);
  return {std::stoi(tokens[tokens.size() - 2]), std::stoi(tokens[tokens.size() - 1])};
}

// Walks the report's rows and the screen's pages side by side for each student. It relies on both
// listing units in order, each with four lessons and then its test.
TEST(ClassReport, EveryRowHasTheNumbersOfThatStudentsOnScreenReport) {
  const ClassDirectory directory;
  // Read before the report is made and compared after it, to show that reporting leaves both files
  // as they were.
  const std::string roster_before = read_file(directory.dir / "ROSTER.DAT");
  const std::string class2_before = read_file(directory.dir / "CLASS2.DAT");
  const std::vector<ClassReportRow> rows = directory.rows();
  ASSERT_EQ(rows.size(), 12u * 7 * 5) << "every student, unit and lesson, and each unit's test";
  EXPECT_EQ(read_file(directory.dir / "ROSTER.DAT"), roster_before);
  EXPECT_EQ(read_file(directory.dir / "CLASS2.DAT"), class2_before);

  for (const Student& s : directory.class_list) {
    // Pointers into rows, which is const and outlives them, so nothing can move the rows while
    // they are used.
    std::vector<const ClassReportRow*> own;
    for (const ClassReportRow& row : rows)
      if (row.first_name == s.first && row.last_name == s.last) own.push_back(&row);
    ASSERT_EQ(own.size(), 35u) << s.first;
    // Runs on over both volumes and is not reset: three pages of five lines use rows 0 to 14 and
    // four pages use 15 to 34, together the 35 rows of a student.
    std::size_t next = 0;
    for (int volume = 1; volume <= 2; ++volume) {
      const auto pages = report_pages(directory.dir, s, volume);
      // Stops the test on a wrong page count, because further pages would take next past the end
      // of own.
      ASSERT_EQ(pages.size(), volume == 1 ? 3u : 4u) << s.first;
      for (const auto& page : pages) {
        for (int line = 0; line < 5; ++line, ++next) {
          const ClassReportRow& row = *own[next];
          // The grid prints on every second screen line from 11, so the four lessons are at 11,
          // 13, 15 and 17 and the unit's test is at 19.
          const std::string& grid_row = page[static_cast<std::size_t>(11 + 2 * line)];
          // Finding the lesson's name in the same line proves that row and page are still in step;
          // equal numbers alone could agree by chance.
          EXPECT_NE(grid_row.find(row.lesson), std::string::npos) << s.first << " " << row.lesson;
          EXPECT_EQ(counts_of(grid_row), std::make_pair(row.tried, row.correct)) << s.first << " " << row.lesson;
        }
      }
    }
  }
}

// Recomputes each lesson's status from the row's own counts and the ratio the student should have,
// so a ratio taken from the wrong roster entry shows up as a different status.
TEST(ClassReport, StatusesFollowTheStudentsMasteryRatio) {
  const ClassDirectory directory;
  for (const ClassReportRow& row : directory.rows()) {
    // The rows of unit tests are skipped, as the check applies lesson_status to lessons alone.
    if (row.lesson.ends_with("Test")) continue;
    // Kide and Kidf are students 4 and 5, whose roster entries say 50. The first four have 80
    // there, and the rest get 0.8 without a usable entry.
    const float ratio = row.first_name == "Kide" || row.first_name == "Kidf" ? 0.5f : 0.8f;
    EXPECT_EQ(row.status, course::lesson_status(row.tried, row.correct, ratio)) << row.first_name << row.lesson;
  }
}

// An RFC 4180 reader, just enough to read back what the export wrote.
std::vector<std::vector<std::string>> read_csv(const std::string& text) {
  // Starts with one open record, so that back() is valid from the first character on.
  std::vector<std::vector<std::string>> records(1);
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (quoted) {
      // A doubled quote inside a quoted field stands for one quote and both characters are used
      // up, so "O""Neil, Jr" reads as O"Neil, Jr. This must be tested before the single quote,
      // which would end the field.
      if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (ch == '"') {
        quoted = false;
      } else {
        field += ch;
      }
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == ',') {
      records.back().push_back(field);
      // Just the pair CR LF ends a record; either one alone is kept as part of the field.
      field.clear();
    } else if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      records.back().push_back(field);
      field.clear();
      records.emplace_back();
      ++i;
    } else {
      field += ch;
    }
  }
  // Each line end opens another record, so complete text leaves an empty one at the end. Text
  // without a final line end would lose its last line here.
  records.pop_back();  // after the last line end
  return records;
}

// Names are the records' code page 437 bytes; the CSV holds them as UTF-8,
// quoted where RFC 4180 asks, with formula-like fields made inert.
TEST(ClassReport, CsvNamesAreUtf8QuotedAndNeverFormulas) {
  // Writes names with quotes, commas, formula signs, letters beyond ASCII and control bytes, then
  // reads the CSV back. As read_csv removes the quoting, what still differs from the stored name
  // is the conversion to UTF-8 and the formula guard.
  const fs::path dir = course::testing::make_temp_dir();
  write_file(dir / "STUDENTS.DAT", progress_record("O\"Neil, Jr", "Zo\x89", "91") + progress_record("=SUM(A1)", "+1") +
                                       progress_record("-2", "@x") + progress_record("M\x81ller\xc9", "a=b") +
                                       progress_record("=1,2", "\x01\x7f"));
  const auto csv = read_csv(class_report_csv(members_of(dir)));
  ASSERT_EQ(csv.size(), 1u + 5 * 35);
  EXPECT_EQ(csv[0], (std::vector<std::string>{"last name", "first name", "volume", "unit", "lesson", "tried", "correct",
                                              "test items right", "status", "unit last activity", "unit time spent",
                                              "last activity", "time spent"}));
  // The digits "91" come back as 9 tried and 1 correct in the first lesson. The four activity
  // fields are empty because no visits were given.
  EXPECT_EQ(csv[1], (std::vector<std::string>{"O\"Neil, Jr", "Zo\xc3\xab", "1", "Real Numbers", "Add/Subtract Integers",
                                              "9", "1", "0", "worked on", "", "", "", ""}));
  const struct {
    std::size_t line;
    std::string last, first;
  } names[] = {
      {1 + 35, "'=SUM(A1)", "'+1"},
      {1 + 70, "'-2", "'@x"},
      {1 + 105, "M\xc3\xbcller\xe2\x95\x94", "a=b"},  // u-umlaut, a box corner; "=" inside is harmless
      {1 + 140, "'=1,2", "\xe2\x98\xba\xe2\x8c\x82"},  // control bytes as the screen's symbols
  };
  for (const auto& name : names) {
    EXPECT_EQ(csv[name.line][0], name.last);
    EXPECT_EQ(csv[name.line][1], name.first);
  }
  EXPECT_FALSE(fs::exists(dir / "ROSTER.DAT")) << "the report creates no file";
  fs::remove_all(dir);
}

// Collects the unit column of every line into a set. A name with a trailing blank anywhere would
// be one more element and break the comparison.
TEST(ClassReport, UnitNamesCarryNoTrailingBlanks) {
  const fs::path dir = course::testing::make_temp_dir();
  write_file(dir / "STUDENTS.DAT", progress_record("Lee", "Ann"));
  const auto csv = read_csv(class_report_csv(members_of(dir)));
  std::set<std::string> units;
  for (std::size_t i = 1; i < csv.size(); ++i) units.insert(csv[i][3]);
  EXPECT_EQ(units, (std::set<std::string>{"Real Numbers", "Variables", "Linear Equations", "Inequalities",
                                          "Factoring Monomials", "Polynomials", "Problem Solving"}));
  fs::remove_all(dir);
}

// Unit 1's test taken with no item right, unit 2's test never taken.
std::string test_taken_with_none_right() {
  std::string digits(course::progress_string_length, '0');
  // Five items taken in each of the four lessons make a test of 20, while field 4 stays '0', so
  // none is right.
  for (int lesson = 1; lesson <= 4; ++lesson) digits[course::progress_position(1, lesson, 3)] = '5';
  // Lesson 1 gets 6 tried and 5 correct, a ratio of about 0.83. That is above 0.8 and gives the
  // one mastered lesson that the HTML tests expect as "1 of 28".
  digits[course::progress_position(1, 1, 1)] = '6';
  digits[course::progress_position(1, 1, 2)] = '5';
  return digits;
}

// Pins a deliberate difference: the report tells a test failed on every item from one not taken,
// while the course's screen shows 0 and 0 for both.
TEST(ClassReport, ATestTakenWithNoneRightIsTakenInTheReportButNotOnScreen) {
  const fs::path dir = course::testing::make_temp_dir();
  write_file(dir / "STUDENTS.DAT", progress_record("Lee", "Ann", test_taken_with_none_right()));
  const auto csv = read_csv(class_report_csv(members_of(dir)));
  EXPECT_EQ(std::vector<std::string>(csv[5].begin() + 4, csv[5].begin() + 9),
            (std::vector<std::string>{"Real Numbers Test", "20", "0", "0", "worked on"}));
  EXPECT_EQ(std::vector<std::string>(csv[10].begin() + 4, csv[10].begin() + 9),
            (std::vector<std::string>{"Variables Test", "0", "0", "0", "not tried"}));

  const std::string html = class_report_html(members_of(dir), {});
  EXPECT_NE(html.find("0 of 20<span class=\"word\">worked on</span>"), std::string::npos);

  // The course's own report keeps its rule: Tried " 0", Correct 0.
  const auto pages = report_pages(dir, {"Ann", "Lee"}, 1);
  // Guards the index below: with no page at all, pages[0] would be undefined.
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(counts_of(pages[0][19]), std::make_pair(0, 0)) << pages[0][19];
  fs::remove_all(dir);
}

// Moves on by one character after each match, so overlapping matches count too: "aa" is found
// twice in "aaa". The tags searched for here cannot overlap themselves.
std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Checks the page as text, so any change to the markup, classes or spacing in these strings has to
// be made here too.
TEST(ClassReport, HtmlNamesTheClassAndDateAndTotalsEveryStudent) {
  const fs::path dir = course::testing::make_temp_dir();
  write_file(dir / "STUDENTS.DAT", progress_record("Lee", "Ann", test_taken_with_none_right()) +
                                       progress_record("<b>Zo\x89", "Kim", "9800"));
  // 3725 seconds are 3600 + 120 + 5, shown as 1:02:05 in Ann's row of totals.
  const course::ActivityEntry visit{.time = "2026-12-01 09:00:00", .record_number = 1, .last_name = "Lee",
                                    .first_name = "Ann", .unit = 1, .lesson = 1, .mode = 3, .tried = 6, .right = 5,
                                    .seconds = 3725};
  const std::string html = class_report_html(
      members_of(dir), {.title = "Class 7B & co", .date_written = "2026-12-20", .since = {}}, {visit});
  EXPECT_NE(html.find("<title>Class 7B &amp; co - Algebra 1 class progress</title>"), std::string::npos);
  EXPECT_NE(html.find("<h1 class=\"class\">Class 7B &amp; co</h1><p>Algebra 1 class progress, written "
                      "<time>2026-12-20</time>"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><td>Lee, Ann</td><td class=\"n\">1 of 28</td><td class=\"n\">0 of 7</td>"
                      "<td class=\"n\">5 of 6</td><td class=\"n\">0 of 20</td><td><span class=\"d\">2026-12-01 09:00:00</span></td>"
                      "<td class=\"n\">1:02:05</td></tr>"),
            std::string::npos)
      << "the totals of a student";
  // The name must arrive escaped, or its <b> would act as markup. Its digits "9800" give 8 of 9 in
  // the first lesson, about 0.89, and so one mastered lesson as well.
  EXPECT_NE(html.find("<tr><td>&lt;b&gt;Zo\xc3\xab, Kim</td><td class=\"n\">1 of 28</td>"), std::string::npos);
  // This count of bars directly inside a track equals the count of all bars below, so no bar
  // stands outside one.
  EXPECT_EQ(count_of(html, "<span class=\"track\"><span class=\"bar\" style=\"width:"), 2 * rows_per_student)
      << "every cell's bar inside its track";
  EXPECT_EQ(count_of(html, "<span class=\"bar\""), 2 * rows_per_student);
  EXPECT_NE(html.find("style=\"width:83%\""), std::string::npos) << "5 of 6";
  EXPECT_NE(html.find("@page{size:A4"), std::string::npos);
  EXPECT_EQ(count_of(html, "<section class=\"unit\"><h2>"), 7u);
  EXPECT_NE(html.find("<h2>Linear Equations</h2>"), std::string::npos) << "no trailing blank";
  fs::remove_all(dir);
}

// The page in Spanish: its words, its counts and its lang.
TEST(ClassReport, HtmlInSpanish) {
  const fs::path dir = course::testing::make_temp_dir();
  write_file(dir / "STUDENTS.DAT", progress_record("Lee", "Ann", test_taken_with_none_right()));
  // The visit on 2026-12-02 falls after the since date and keeps Ann in the report; a student with
  // no work since then is left out.
  const std::string html = class_report_html(members_of(dir),
                                             {.title = "Clase 7B", .date_written = "2026-12-20", .since = "2026-12-01",
                                              .language = course::Language::spanish},
                                             {{.time = "2026-12-02 09:00:00", .record_number = 1, .last_name = "Lee",
                                               .first_name = "Ann", .unit = 1, .lesson = 1, .mode = 3, .tried = 6,
                                               .right = 5, .seconds = 60}});
  for (const char* words :
       {"<html lang=\"es\">", "<title>Clase 7B - Progreso de la clase de Álgebra 1</title>",
        "escrito el <time>2026-12-20</time>; estudiantes que trabajaron el 2026-12-01 o después",
        "<th>Estudiante</th><th>Lecciones dominadas</th>", "<td class=\"n\">1 de 28</td>", "sin intentar",
        "<th>Última actividad</th>"}) {
    EXPECT_NE(html.find(words), std::string::npos) << words;
  }

  fs::remove_all(dir);
}

// The report of a directory as `algebra report` writes it, the class read
// `block` students at a time (the log once per block, checked the first time).
std::string report_in_blocks(const fs::path& dir, std::size_t block, const ClassReportOptions& options) {
  platform::HeadlessConfig config;
  config.data_dir = dir;
  platform::HeadlessPlatform platform(config);
  course::FileRecordStore store(platform);
  // The block size is the one thing that varies between calls, so any difference in the text comes
  // from how the class was divided.
  const MemberSource members = class_members_of(store, block);
  bool checked = false;
  // The report may ask for visits once for each block. The flag is captured by reference, so it
  // lasts from one call to the next and the later ones use the lighter check.
  const VisitSource visits = [&](const course::VisitWanted& wanted,
                                 const std::function<void(const course::ActivityEntry&)>& found) {
    course::read_activity_log(platform, wanted, found,
                              checked ? course::LogCheck::wanted_lines : course::LogCheck::every_line);
    checked = true;
  };
  std::string text;
  write_class_report(members, visits, options, [&](std::string_view piece) { text += piece; });
  return text;
}

// A class larger than a block: every report is the one the class read in a
// single block gives. Visits of students in later blocks count; a repeated
// name in a later block is still passed over; --since keeps the students
// of any block who worked since the day.
TEST(ClassReport, AClassReadInBlocksGivesTheReportOfOneBlock) {
  // Nine names and one repeat. Each first record's digit is its student's number, so a row shows
  // which record it came from: Kid1 has 1 tried, where the repeat would give 9.
  const fs::path dir = course::testing::make_temp_dir();
  std::string students;
  for (int i = 0; i < 9; ++i) students += progress_record("Kid" + std::to_string(i), "Lee", std::to_string(i));
  students += progress_record("Kid1", "Lee", "99");  // a repeat of the second student, blocks away
  write_file(dir / "STUDENTS.DAT", students);
  // Naming Kid7 in the roster puts that student ahead of the others, so the order becomes Kid7,
  // Kid0 to Kid6, Kid8.
  write_file(dir / "ROSTER.DAT", roster_record("Kid7", "Lee", "STUDENTS.DAT", 50));
  const auto visit = [](const std::string& last, const std::string& day, int unit, int seconds) {
    return course::activity_line({.time = day + " 10:00:00", .record_number = 1, .last_name = last,
                                  .first_name = "Lee", .unit = unit, .lesson = 1, .mode = 3, .tried = 4,
                                  .right = 3, .seconds = seconds});
  };
  // The days are out of order and one line is no visit. Kid1's visit comes after that line and is
  // expected below, so reading has to go on past it.
  write_file(dir / "ACTIVITY.LOG", std::string(course::activity_log_heading) + visit("Kid8", "2026-12-01", 2, 60) +
                                       visit("Kid8", "2026-12-10", 6, 600) + visit("Kid0", "2026-11-01", 1, 5) +
                                       visit("Kid7", "2026-12-12", 3, 61) + "not a visit\n" +
                                       visit("Kid1", "2026-12-11", 1, 3600));

  for (const std::string since : {"", "2026-12-05"}) {
    ClassReportOptions csv;
    csv.since = since;
    // The reference text: the same report with the class in blocks of the regular size, against
    // which the small blocks are compared.
    const std::string whole = report_in_blocks(dir, course::class_block_members, csv);
    ClassReportOptions html = csv;
    html.html = true;
    html.title = "7B";
    const std::string whole_html = report_in_blocks(dir, course::class_block_members, html);
    for (const std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{4}}) {
      EXPECT_EQ(report_in_blocks(dir, block, csv), whole) << "CSV in blocks of " << block << ", since " << since;
      EXPECT_EQ(report_in_blocks(dir, block, html), whole_html) << "HTML in blocks of " << block << ", since " << since;
    }
  }

  const auto csv = read_csv(report_in_blocks(dir, 2, {}));
  ASSERT_EQ(csv.size(), 1u + 9 * 35) << "nine students: the repeated name is passed over";
  EXPECT_EQ(csv[1][0], "Kid7") << "the roster's student first";
  EXPECT_EQ(csv[1 + 35 * 2][5], "1") << "Kid1 at its first record";
  // Student 8 is Kid8 and row 29 is 5 * 5 + 4, the test of unit 6. The unit's time is that of its
  // one visit, 600 seconds or 0:10:00; the total adds the 60 seconds in unit 2 and gives 0:11:00.
  const std::vector<std::string> kid8_test_row(csv[1 + 35 * 8 + 29].begin() + 3, csv[1 + 35 * 8 + 29].end());
  EXPECT_EQ(kid8_test_row, (std::vector<std::string>{"Polynomials", "Polynomials Test", "0", "0", "0", "not tried",
                                                     "2026-12-10 10:00:00", "0:10:00", "2026-12-10 10:00:00",
                                                     "0:11:00"}))
      << "the last block's student has its visits";

  ClassReportOptions recent;
  recent.since = "2026-12-05";
  const auto since = read_csv(report_in_blocks(dir, 2, recent));
  std::vector<std::string> kept;
  // Takes the first of each student's 35 lines, with the last name and the total time. Kid0's
  // November visit is too old to keep that student, and Kid8 loses the 60 seconds of 2026-12-01
  // and has 0:10:00.
  for (std::size_t line = 1; line < since.size(); line += 35) kept.push_back(since[line][0] + " " + since[line][12]);
  EXPECT_EQ(kept, (std::vector<std::string>{"Kid7 0:01:01", "Kid1 1:00:00", "Kid8 0:10:00"}))
      << "students of every block who worked since the day, with the time since then";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace menu

namespace menu {
namespace {

// Counts no course writes are a damaged record: marked, never shown as a result.
TEST(ClassReport, ImpossibleCountsAreMarkedDamaged) {
  // Builds members straight from digits with fill_class_member, with no files, and checks that the
  // rows, the CSV and the HTML all mark the damage.
  struct Case {
    const char* name;
    std::vector<std::pair<int, char>> fields;  // of unit 4, lesson 2: field, digit
    // Counted from 0, unit 4 starts at row 15, so lesson 2 is row 16 and the unit's test is row
    // 19.
    std::size_t damaged_row;                   // in the student's 35 rows
  };
  // The first case has 7 right of 3 tried in practice; the second has 9 test items right where 5
  // were taken.
  const Case cases[] = {{"MoreRightThanTried", {{1, '3'}, {2, '7'}}, 16},
                        {"ATestAbove20", {{3, '5'}, {4, '9'}}, 16}};
  for (const Case& c : cases) {
    std::string digits(course::progress_string_length, '0');
    for (const auto& [field, digit] : c.fields) digits[course::progress_position(4, 2, field)] = digit;
    // The other three lessons add 15 right test items. With lesson 2's 9 that makes 24 of 20,
    // which damages the test row too; in the first case the sum stays 15 and the test row must not
    // be marked.
    for (const int lesson : {1, 3, 4}) digits[course::progress_position(4, lesson, 4)] = '5';
    course::ClassMember member;
    course::fill_class_member(member, {"Lee", "Ann"}, digits, {});
    std::vector<ClassReportRow> rows;
    member_rows(member, rows);
    EXPECT_EQ(rows[c.damaged_row].status, status_damaged) << c.name;
    const bool test_damaged = c.fields[1].second == '9';
    EXPECT_EQ(rows[19].status == status_damaged, test_damaged) << c.name << ": the test of 24 of 20";
    const std::string csv = class_report_csv({member});
    EXPECT_NE(csv.find("Lee,Ann,2,Inequalities,"), std::string::npos);
    EXPECT_NE(csv.find(",damaged,"), std::string::npos) << c.name;
    const std::string html = class_report_html({member}, {});
    // The impossible figure itself must not appear on the page, neither 7 of 3 nor 24 of 20.
    EXPECT_EQ(html.find(c.fields[1].second == '7' ? "7 of 3" : "24 of 20"), std::string::npos) << c.name;
    EXPECT_NE(html.find("damaged"), std::string::npos) << c.name;
  }
}


// The CSV is written a student's lines at a time in place: over a class
// whose output runs to many of the sink's pieces, with names of every
// width, quoting and formula guard and the longest times, it is the rows
// of the report written one field after another.
TEST(ClassReport, ALargeCsvIsItsRowsFieldByField) {
  // The mix makes lines of very different lengths: plain names, names of quotes that double when
  // written, formula signs, and bytes that take three in UTF-8. A wrong size or offset for any of
  // them would shift the text after it.
  const std::pair<std::string, std::string> names[] = {
      {"A", "B"}, {"O\"Neil, Jr", "Zo\x89"}, {"=SUM(A1)", "+1"}, {"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"", "\"\"\"\"\"\"\""},
      {"M\x81ller\xc9\xc9\xc9\xc9\xc9\xc9\xc9\xc9\xc9", "\xc9\xc9\xc9\xc9\xc9\xc9\xc9"}, {"Lee", "Ann"}};
  std::mt19937 random(3);
  std::vector<course::ClassMember> members;
  std::vector<course::ActivityEntry> visits;
  // 366 days are 8784 hours, which gives the wide time 8784:00:00 expected below.
  constexpr long long longest_seconds = 366LL * 86400;
  for (int i = 0; i < 600; ++i) {
    const auto& [last, first] = names[static_cast<std::size_t>(i) % std::size(names)];
    // Distinct names of the same widths: the last characters count up.
    std::string numbered_last = last, numbered_first = first;
    // Each of the six names is used 100 times, and i / 6 is the number of the use. The last name's
    // letter turns over every 26 uses and the first name's letter then moves on: use 99 ends in V
    // and d. Without this the repeats would be passed over as the same student.
    numbered_last.back() = static_cast<char>('A' + i / std::size(names) % 26);
    numbered_first.back() = static_cast<char>('a' + i / std::size(names) / 26);
    course::ClassMember& member = members.emplace_back();
    course::fill_class_member(member, {numbered_last, numbered_first}, random_digits(random), {});
    // Every second student has one visit. Its names are converted to UTF-8, the form in which the
    // visits are matched to the class, while the members keep code page 437.
    if (i % 2 == 0)
      visits.push_back({.time = "2026-11-02 09:15:00", .record_number = i + 1,
                        .last_name = course::cp437_to_utf8(numbered_last),
                        .first_name = course::cp437_to_utf8(numbered_first), .unit = i % 7 + 1, .lesson = 1,
                        .mode = 3, .tried = 1, .right = 1, .seconds = longest_seconds});
  }
  std::string expected(
      "last name,first name,volume,unit,lesson,tried,correct,test items right,status,"
      "unit last activity,unit time spent,last activity,time spent\r\n");
  std::vector<ClassReportRow> rows;
  for (std::size_t m = 0; m < members.size(); ++m) {
    // The vector is used again for each student, so member_rows has to replace the rows of the one
    // before; the loop below takes all of them as this student's.
    member_rows(members[m], rows);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const ClassReportRow& row = rows[r];
      const bool visited = m % 2 == 0;
      // Holds both the day and the time with their leading commas, so one string fills two
      // columns; without a visit the two commas leave them empty.
      const char* const activity = visited ? ",2026-11-02 09:15:00,8784:00:00" : ",,";
      append_csv_field(expected, row.last_name);
      expected += ',';
      append_csv_field(expected, row.first_name);
      expected += "," + std::to_string(row.volume) + ',';
      append_csv_field(expected, row.unit);
      expected += ',';
      append_csv_field(expected, row.lesson);
      expected += ',' + std::to_string(row.tried) + ',' + std::to_string(row.correct) + ',' +
                  std::to_string(row.test_items_right) + ',' + std::string(status_word(row.status, row.unit_test));
      // r / 5 is the unit counted from 0 and m % 7 the unit visited. For student 8 that is 1, so
      // rows 5 to 9, unit 2 with its test, get the unit's activity; the student's own activity
      // follows on all 35 rows.
      expected += visited && r / 5 == m % 7 ? activity : ",,";
      expected += activity;
      expected += "\r\n";
    }
  }
  // The names of the whole class, gathered first because block_start takes a block's names before
  // its members are visited.
  std::vector<course::StoredName> stored;
  for (const course::ClassMember& member : members) stored.push_back({member.last_name, member.first_name});
  std::string text;
  std::size_t pieces = 0;
  // Hands over the class as one block straight from memory, with visits filtered by wanted, so
  // that the writer alone is under test and no file is read.
  write_class_report(
      [&](const course::ClassBlockStart& block_start, const course::ClassVisit& visit) {
        block_start(stored);
        for (const course::ClassMember& member : members) visit(member);
        return 0;
      },
      [&](const course::VisitWanted& wanted, const std::function<void(const course::ActivityEntry&)>& found) {
        for (const course::ActivityEntry& entry : visits)
          if (wanted(entry.last_name, entry.first_name)) found(entry);
      },
      {}, [&](std::string_view piece) {
        text += piece;
        ++pieces;
      });
  // Makes sure the text was really split. If it fitted in one piece, the comparison below would
  // say nothing about lines that meet the end of a piece.
  EXPECT_GT(pieces, 4u) << "the class runs over several pieces";
  EXPECT_EQ(text, expected);
}
}  // namespace
}  // namespace menu
