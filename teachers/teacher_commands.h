// The teachers' commands of the executable: `algebra report` (the class's
// progress as CSV or HTML) and `algebra worksheet` (a lesson's problems as
// a PDF with its answer key). Both read the course's own records and use
// its own generators; neither writes a record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "shared/messages.h"

namespace course {

// `algebra report`.
struct ReportOptions {
  std::string data_dir = ".";  // the class's data directory, read only
  std::string records;         // --records: a records database instead ("": the data directory's files)
  std::string csv;             // write the class table as CSV here ("-": standard output)
  std::string html;            // write it as one HTML page here
  std::string title;           // the class named in the HTML heading ("": the data directory's name)
  std::string since;           // "YYYY-MM-DD", only work on or after that day ("": all)
  std::string attempts;        // write what the class gets wrong (ATTEMPTS.LOG) as CSV here; "-": standard output
  bool no_bom = false;         // no UTF-8 byte-order mark at the start of a CSV
  course::Language language = course::Language::english;  // of the HTML page (the CSV is always English)
};

// `algebra worksheet`.
struct WorksheetOptions {
  int unit = 0;                // the course's unit 1..7 (--unit takes a number or a unit's name)
  std::string lessons;         // "2", "1,3" or "all"
  int count = 20;
  std::optional<std::uint32_t> seed;  // none: a fresh one, printed
  std::string pdf;             // "-": standard output
  bool no_key = false;
  bool key_only = false;
  course::Language language = course::Language::english;  // of the sheet: its words and its problems
};

enum class ReportForm { csv, html };
struct ClassReport {
  std::string text;
  std::size_t students = 0;
  std::size_t rows = 0;
};
// The class report of the records in `data_dir`, or in the records database
// `records` names (its --records location; "": the directory's files), as
// `algebra report` writes it (the HTML page's words in `language`); 0 or
// the code of the read that failed. Writes nothing.
int class_report(const std::string& data_dir, const std::string& records, ReportForm form, ClassReport& report,
                 Language language = Language::english);

// Returns the program's exit status: 0, 1 when the files cannot be read or
// written (a message goes to standard error), 2 for a bad request.
int run_report_command(const ReportOptions& options);
int run_worksheet_command(const WorksheetOptions& options);

}  // namespace course
