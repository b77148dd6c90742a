// The teachers' commands of the executable: `algebra report` (the class's
// progress as CSV or HTML) and `algebra worksheet` (a lesson's problems as
// a PDF with its answer key). Both read the course's own records and use
// its own generators; neither writes a record.
#pragma once

#include "app/command_line.h"

namespace course {

// Returns the program's exit status: 0, 1 when the files cannot be read or
// written (a message goes to standard error), 2 for a bad request.
int run_report_command(const CommandLineOptions& options);
int run_worksheet_command(const CommandLineOptions& options);

}  // namespace course
