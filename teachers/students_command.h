// `algebra students`: the teacher manages the class from the command line
// (import, rename, reset and undo, remove and restore, list, history),
// every change through the record store under the records' locks and
// written to the audit log CHANGES.LOG. The data directory's file formats
// stay as the course has always read them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shared/messages.h"
#include "shared/student_records.h"

namespace course {

// The courses a classroom server runs now, as the teacher's page acts
// beside them: who is signed in in one at this moment (names as stored),
// and the ending of a student's courses, each storing the work it holds
// first; returns once they have ended.
struct LiveCourses {
  std::vector<StoredName> signed_in;
  std::function<void(const StoredName&)> end_courses_of;
};

struct StudentsOptions {
  std::string data_dir = ".";
  std::string records;  // a records database's location (--records); "": the data directory's files
  std::string teacher;  // who is named in CHANGES.LOG; "": the user running the command
  // import, rename, reset, undo, remove, restore, list or history.
  std::string action;
  std::vector<std::string> arguments;  // the action's FILE or "Last, First" names
  int unit = 0;                        // reset: the course's unit 1..7
  int lesson = 0;                      // reset: the lesson 1..4; 0 with test: the unit test; 0: the whole unit
  bool test = false;
  // rename, remove: go on although the student is signed in (a course holds
  // their work in memory and its save would add a record of the old names).
  bool force = false;
  // import: the class list's text itself (the teacher's page's form), in
  // place of reading the FILE of `arguments`.
  std::optional<std::string> import_text;
  // The server's live courses (the teacher's page): a rename, remove, reset
  // or undo of a student signed in in one is refused, or with `force` their
  // courses end first, so that no later save of theirs undoes the change or
  // brings the old names back. None: only user.dat's last sign-in is known.
  std::optional<LiveCourses> live;
  // The language of what the action says (results and refusals); the
  // change log and the list and history lines stay as they are.
  Language language = Language::english;
};

// What an action did: its exit status (0 done, 1 refused or the files
// cannot be read or written, 2 a bad request), what it tells when done
// (lines, each ending in a line break) and why it refused (each message
// alone, without the command's name).
struct StudentsOutcome {
  int status = 0;
  std::string said;
  std::vector<std::string> errors;
};

// Runs the action on the data directory's records and tells its outcome;
// prints nothing. The command line and the teacher's page both act
// through this.
StudentsOutcome students_action(const StudentsOptions& options);

// Runs the action, prints its outcome (the messages on standard error,
// after "algebra students: ") and returns its exit status.
int run_students_command(const StudentsOptions& options);

}  // namespace course
