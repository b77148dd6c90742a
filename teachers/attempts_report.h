// `algebra report --attempts`: what the class gets wrong, from the attempts
// log, and each student's history, from the attempts and activity logs, as
// one CSV (RFC 4180, CR LF) of three kinds of rows told apart by their
// first field:
//   problem       per unit and lesson, each problem (its expected answers)
//                 with how often it was tried, right and wrong, most often
//                 wrong first;
//   wrong answer  per unit, lesson and problem, each wrong answer typed and
//                 how often, most often first;
//   history       per student, day, unit, lesson and mode (4: the test),
//                 problems right and wrong, visits and time spent.
#pragma once

#include <string>
#include <vector>

#include "shared/record_store.h"

namespace menu {

inline constexpr std::string_view attempts_report_header =
    "kind,last name,first name,day,unit,lesson,mode,expected,typed,times,right,wrong,visits,time spent\r\n";

struct AttemptsCounts {
  long long right = 0, wrong = 0, visits = 0, seconds = 0;
};

// The fields of one row of the report, empty (0) where its kind has none.
struct AttemptsRow {
  std::string_view kind = {};  // "problem", "wrong answer" or "history"
  std::string last, first, day;
  int unit = 0, lesson = 0, mode = 0;
  std::string expected, typed;  // the expected answers ("; " between), the wrong answer typed
  long long times = 0;
  AttemptsCounts counts;
  bool has_counts = false, has_activity = false;  // right and wrong; visits and time spent
};

// The report's rows of each kind, in the report's order.
struct AttemptsTables {
  std::vector<AttemptsRow> problems, wrong_answers, history;
  int error_code = 0;            // a log could not be read
  std::size_t ignored_lines = 0; // lines of ATTEMPTS.LOG that are no attempt
};
AttemptsTables attempts_tables(course::RecordStore& store);

struct AttemptsReport {
  std::string csv;
  int error_code = 0;            // a log could not be read
  std::size_t ignored_lines = 0; // lines of ATTEMPTS.LOG that are no attempt
};

// The report of the store's logs (with a byte-order mark first when asked).
AttemptsReport attempts_report(course::RecordStore& store, bool byte_order_mark);

}  // namespace menu
