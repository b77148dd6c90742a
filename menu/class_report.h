// The class report a teacher exports: every student of the data directory,
// one row per student and lesson (and unit test), with the very numbers the
// volume menu's progress report shows that student, as CSV (RFC 4180) or as
// one self-contained HTML page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/student_records.h"

namespace menu {

struct ClassReportRow {
  std::string last_name;
  std::string first_name;
  int volume = 1;
  std::string unit;    // the unit's entry on its volume menu
  std::string lesson;  // the lesson's (or the unit test's) name in the report
  int tried = 0;       // Practice problems tried; for the test, as the report shows it (20 or 0)
  int correct = 0;     // Practice problems right; for the test, test items right
  int test_score = 0;  // test items of this lesson right (of 5); for the test, of 20
  int status = 3;      // 1 mastered or passed, 2 worked on, 3 not tried: the menus' colours
};

std::vector<ClassReportRow> class_report_rows(const std::vector<course::ClassMember>& members);

// `text` for an HTML page: & < > " ' as entities.
std::string html_text(std::string_view text);

// "mastered" / "passed", "worked on", "not tried".
std::string_view status_word(int status, bool unit_test);

// A header line, then one line per row, fields quoted where RFC 4180 asks
// (a comma, a quote or a line break), lines ended by CR LF.
std::string class_report_csv(const std::vector<ClassReportRow>& rows);
// One page with no outside references: a table per unit, every cell of a
// student's lesson in the status colour, and a bar of correct / tried.
std::string class_report_html(const std::vector<ClassReportRow>& rows);

}  // namespace menu
