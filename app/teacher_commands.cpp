/*
 * Turns the stored progress of a class into a CSV or HTML report, and a worksheet request into a
 * PDF. The report reads the members through a headless platform, flattens them into rows and
 * formats those as one text. The worksheet goes from lesson list to problems to PDF, with the seed
 * deciding the problems. Each stage is checked before the next one uses its result, and a failure
 * ends the command with a message on standard error.
 */
#include "app/teacher_commands.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "app/worksheet.h"
#include "menu/class_report.h"
#include "platform/backends/headless/headless_platform.h"
#include "platform/services/file_store.h"
#include "platform/services/pdf_document.h"
#include "shared/student_records.h"

namespace course {

int run_report_command(const CommandLineOptions& options) {
  platform::HeadlessConfig config;
  config.data_dir = options.data_dir;
  platform::HeadlessPlatform platform(config);
  std::vector<ClassMember> members;
  if (const int code = read_class_progress(platform, members)) {
    std::fprintf(stderr, "algebra report: cannot read the records in %s (error %d)\n", options.data_dir.c_str(), code);
    return 1;
  }
  const std::vector<menu::ClassReportRow> rows = menu::class_report_rows(members);
  // An HTML path selects HTML even beside a CSV path. With neither, path is the empty report_csv,
  // and the CSV goes to standard output without the summary line, which would otherwise end up
  // among the rows.
  const bool html = !options.report_html.empty();
  const std::string text = html ? menu::class_report_html(rows) : menu::class_report_csv(rows);
  const std::string& path = html ? options.report_html : options.report_csv;
  if (path.empty()) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  if (const int code = platform::write_file_at_path(path, text)) {
    std::fprintf(stderr, "algebra report: cannot write %s (error %d)\n", path.c_str(), code);
    return 1;
  }
  std::printf("%zu students, %zu rows written to %s\n", members.size(), rows.size(), path.c_str());
  return 0;
}

// The creation date a sheet carries: SOURCE_DATE_EPOCH when set (builds
// that must be reproducible), none with --seed (the same seed, the same
// bytes), else the time of the run.
platform::PdfDate worksheet_date(const CommandLineOptions& options) {
  using Kind = platform::PdfDate::Kind;
  // An empty SOURCE_DATE_EPOCH counts as unset.
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
    std::int64_t seconds = 0;
    const char* end = epoch + std::strlen(epoch);
    // The number must fill the whole value: "12x" parses as 12 but stops short of the end, so it
    // is passed over and the rule below decides.
    if (const auto [at, fault] = std::from_chars(epoch, end, seconds); fault == std::errc() && at == end)
      return {Kind::fixed, seconds};
  }
  // The test is whether a seed was given, not its value, so --seed 0 also leaves the date out.
  return {options.seed ? Kind::none : Kind::time_of_run};
}

int run_worksheet_command(const CommandLineOptions& options) {
  // Without --seed a fresh sheet, whose seed is printed so it can be made again.
  const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
  WorksheetRequest request{.unit = options.worksheet_unit, .count = options.worksheet_count, .seed = seed};
  std::string fault = parse_lesson_list(options.worksheet_lesson, request.lessons);
  Worksheet sheet;
  // Runs only when the lesson list was understood, so the first fault is the one reported. Either
  // fault is a bad request and ends with status 2.
  if (fault.empty()) fault = make_worksheet(request, sheet);
  if (!fault.empty()) {
    std::fprintf(stderr, "algebra worksheet: %s\n", fault.c_str());
    return 2;
  }
  // Both options take something away: with neither set the PDF holds the problems and the key.
  const std::string pdf = worksheet_pdf(sheet, {.problems = !options.worksheet_key_only,
                                                .key = !options.worksheet_no_key,
                                                .created = worksheet_date(options)});
  const bool to_stdout = options.worksheet_pdf == "-";
  const std::string& path = options.worksheet_pdf;
  if (pdf.empty()) {
    std::fprintf(stderr, "algebra worksheet: cannot make the PDF: out of memory\n");
    return 1;
  }
  if (to_stdout) {
    // The flush belongs to the check: fwrite may count every byte as written while some are still
    // buffered, and a full device then shows up only when they are flushed.
    if (std::fwrite(pdf.data(), 1, pdf.size(), stdout) != pdf.size() || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "algebra worksheet: cannot write the PDF to standard output: %s\n", std::strerror(errno));
      return 1;
    }
  } else if (const std::string failure = platform::save_document(path, pdf); !failure.empty()) {
    std::fprintf(stderr, "algebra worksheet: cannot write %s: %s\n", path.c_str(), failure.c_str());
    return 1;
  }
  std::string lessons;
  // The separator goes before each title but the first, so two titles give "A, B".
  for (const std::string& title : sheet.lesson_titles) lessons += (lessons.empty() ? "" : ", ") + title;
  // With the PDF on standard output the summary goes to standard error.
  std::fprintf(to_stdout ? stderr : stdout, "%zu problems of %s, %s (seed %u) written to %s\n", sheet.items.size(),
               sheet.unit_title.c_str(), lessons.c_str(), seed, to_stdout ? "standard output" : path.c_str());
  return 0;
}

}  // namespace course
