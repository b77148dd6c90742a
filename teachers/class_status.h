// Who works at what right now, as the teacher's page shows it: filled by
// whatever runs the class's courses (the classroom server), read by the
// teacher's pages, so that the pages need nothing of the server.
#pragma once

#include <string>

#include "shared/messages.h"
#include "shared/student_records.h"

namespace classroom {

struct StudentStatus {
  std::string first_name;  // empty before the sign-in
  std::string last_name;
  std::string program;     // the running program
  int lesson = 0;          // of the last problem in that program (0: none yet)
  int mode = 0;
  bool connected = false;  // false during the grace period of a lost page
  std::string watch_id;    // names the course to a teacher's watching view (never its page's token)
  // The running Practice run's or unit test's problems (modes 3 and 4),
  // as the unit counts them while it runs: tried and answered right.
  int tried = 0;
  int right = 0;
  int wrong_in_a_row = 0;  // problems of that run judged wrong one after another, the latest last
  bool in_answer = false;  // an answer entry of a problem waits for keys
  double seconds_since_key = 0;
};

// When the teacher's page marks a student as one who may need help now.
struct HelpRule {
  int after_wrong = 3;                // problems wrong in a row
  double after_idle_minutes = 3;      // no key in the middle of a problem
};

// Why `student` may need help now ("" when nothing says so): several
// problems wrong in a row in the running Practice or test, or no key for a
// while in the middle of a problem (on a page still connected); in `language`.
std::string help_reason(const StudentStatus& student, const HelpRule& rule,
                        course::Language language = course::Language::english);

// The names `student` signed in with, as the records store them (cut to
// the fields, no trailing blanks), to compare with a teacher's change.
course::StoredName stored_names(const StudentStatus& student);

}  // namespace classroom
