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

#include "shared/record_store.h"

namespace menu {

inline constexpr std::string_view attempts_report_header =
    "kind,last name,first name,day,unit,lesson,mode,expected,typed,times,right,wrong,visits,time spent\r\n";

struct AttemptsReport {
  std::string csv;
  int error_code = 0;            // a log could not be read
  std::size_t ignored_lines = 0; // lines of ATTEMPTS.LOG that are no attempt
};

// The report of the store's logs (with a byte-order mark first when asked).
AttemptsReport attempts_report(course::RecordStore& store, bool byte_order_mark);

}  // namespace menu
