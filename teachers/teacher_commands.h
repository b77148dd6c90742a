// The teachers' commands of the executable: `algebra report` (the class's
// progress as CSV or HTML) and `algebra worksheet` (a lesson's problems as
// a PDF with its answer key). Both read the course's own records and use
// its own generators; neither writes a record.
#pragma once

#include <cstddef>
#include <string>

#include "app/command_line.h"

namespace course {

enum class ReportForm { csv, html };
struct ClassReport {
  std::string text;
  std::size_t students = 0;
  std::size_t rows = 0;
};
// The class report of the records in `data_dir`, as `algebra report`
// writes it; 0 or the code of the read that failed. Writes nothing.
int class_report(const std::string& data_dir, ReportForm form, ClassReport& report);

// Returns the program's exit status: 0, 1 when the files cannot be read or
// written (a message goes to standard error), 2 for a bad request.
int run_report_command(const CommandLineOptions& options);
int run_worksheet_command(const CommandLineOptions& options);

}  // namespace course
