// `algebra students`: the teacher manages the class from the command line
// (import, rename, reset and undo, remove and restore, list, history),
// every change through the record store under the records' locks and
// written to the audit log CHANGES.LOG. The data directory's file formats
// stay as the course has always read them.
#pragma once

#include <string>
#include <vector>

namespace course {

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
};

// Runs the action. Returns the exit status: 0 done, 1 refused or the files
// cannot be read or written (a message on standard error), 2 a bad request.
int run_students_command(const StudentsOptions& options);

}  // namespace course
