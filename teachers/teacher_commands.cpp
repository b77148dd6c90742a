#include "teachers/teacher_commands.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "teachers/worksheet.h"
#include "teachers/attempts_report.h"
#include "teachers/class_report.h"
#include "teachers/directory_records.h"
#include "platform/backends/files_only_platform.h"
#include "platform/services/file_store.h"
#include "platform/services/pdf_document.h"
#include "records/open_record_store.h"
#include "shared/activity_log.h"
#include "shared/record_store.h"

namespace course {

namespace {

// The class a report is of: --title, else the data directory's own name.
std::string class_title(const CommandLineOptions& options) {
  if (!options.report_title.empty()) return options.report_title;
  std::error_code ignored;
  const std::filesystem::path dir = std::filesystem::weakly_canonical(options.data_dir, ignored);
  const std::string name = (dir.empty() ? std::filesystem::path(options.data_dir) : dir).filename().string();
  return name.empty() ? options.data_dir : name;
}

// The activity log, read once for each block of the class. The log is
// never needed: one that is unreadable or holds lines of another form is
// said so on one line and the report goes on with what could be read.
class ActivityLogSource {
 public:
  explicit ActivityLogSource(RecordStore& store) : store_(store) {}

  menu::VisitSource visits() {
    return [this](const course::VisitWanted& wanted, const std::function<void(const course::ActivityEntry&)>& found) {
      read(wanted, found);
    };
  }
  // A class without students reads no log: it is read once all the same,
  // so that a faulty log is still said.
  void finish() {
    if (!read_once_)
      read([](std::string_view, std::string_view) { return false; }, [](const course::ActivityEntry&) {});
  }

 private:
  void read(const course::VisitWanted& wanted, const std::function<void(const course::ActivityEntry&)>& found) {
    // The lines of other students are checked on the first reading only.
    const course::ActivityLogReading reading =
        store_.read_activity_log(wanted, found, read_once_ ? LogCheck::wanted_lines : LogCheck::every_line);
    const std::string log = std::string(course::activity_log_file_name);
    // Every reading finds the same lines: what is said, is said once.
    if (reading.error_code != 0 && !told_error_) {
      std::fprintf(stderr, "algebra report: cannot read %s (error %d); last activity and time spent may be missing\n",
                   log.c_str(), reading.error_code);
      told_error_ = true;
    } else if (reading.error_code == 0 && !read_once_ && reading.ignored_lines > 0) {
      std::fprintf(stderr, "algebra report: %zu line(s) of %s are not visit lines and were left out\n",
                   reading.ignored_lines, log.c_str());
    }
    read_once_ = true;
  }

  RecordStore& store_;
  bool read_once_ = false;
  bool told_error_ = false;
};

// The report of the records into `sink`.
menu::ClassReportResult write_report(RecordStore& store, const CommandLineOptions& options, bool html,
                                     const menu::TextSink& sink) {
  ActivityLogSource log(store);
  const menu::ClassReportOptions report{.html = html,
                                        .title = class_title(options),
                                        .date_written = platform::date_written_today(),
                                        .since = options.report_since,
                                        .byte_order_mark = !html && !options.report_no_bom};
  const menu::ClassReportResult result =
      menu::write_class_report(menu::class_members_of(store), log.visits(), report, sink);
  log.finish();
  return result;
}

}  // namespace

// The page's CSV is the command's, byte-order mark and all: both are opened
// in spreadsheets.
int class_report(const std::string& data_dir, ReportForm form, ClassReport& report) {
  CommandLineOptions options;
  options.data_dir = data_dir;
  DirectoryRecords records(data_dir);
  report.text.clear();
  const menu::ClassReportResult result = write_report(*records.store, options, form == ReportForm::html,
                                                      [&](std::string_view text) { report.text += text; });
  report.students = result.students;
  report.rows = result.rows;
  return result.error_code;
}

// `report --attempts`: the attempts report, to standard output for "-".
int write_attempts_report(RecordStore& store, const CommandLineOptions& options) {
  const menu::AttemptsReport report = menu::attempts_report(store, !options.report_no_bom);
  if (report.error_code != 0) {
    std::fprintf(stderr, "algebra report: cannot read the logs in %s (error %d)\n", options.data_dir.c_str(),
                 report.error_code);
    return 1;
  }
  if (report.ignored_lines > 0)
    std::fprintf(stderr, "algebra report: %zu line(s) of %s are not attempts and were left out\n", report.ignored_lines,
                 std::string(attempts_log_file_name).c_str());
  const std::string& path = options.report_attempts;
  int code = 0;
  if (path == "-") {
    if (std::fwrite(report.csv.data(), 1, report.csv.size(), stdout) != report.csv.size() || std::fflush(stdout) != 0)
      code = platform::error::device_io;
  } else {
    platform::PathWriter file(path);
    file.write(report.csv);
    code = file.commit();
  }
  if (code != 0) {
    std::fprintf(stderr, "algebra report: cannot write %s (error %d)\n", path == "-" ? "standard output" : path.c_str(),
                 code);
    return 1;
  }
  return 0;
}

int run_report_command(const CommandLineOptions& options) {
  DirectoryRecords records(options.data_dir);
  if (!options.report_attempts.empty()) return write_attempts_report(*records.store, options);
  const bool html = !options.report_html.empty();
  const std::string& path = html ? options.report_html : options.report_csv;

  menu::ClassReportResult result;
  int write_code = 0;
  if (path.empty()) {
    result = write_report(*records.store, options, html, [&](std::string_view text) {
      if (write_code == 0 && std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        write_code = platform::error::device_io;
    });
    if (std::fflush(stdout) != 0 && write_code == 0) write_code = platform::error::device_io;
  } else {
    platform::PathWriter file(path);
    result = write_report(*records.store, options, html, [&](std::string_view text) { file.write(text); });
    if (result.error_code == 0) write_code = file.commit();
  }
  for (const std::string& name : result.damaged_students)
    std::fprintf(stderr, "algebra report: the record of %s is damaged (counts no course writes); marked in the report\n",
                 name.c_str());
  if (result.error_code != 0) {
    std::fprintf(stderr, "algebra report: cannot read the records in %s (error %d)\n", options.data_dir.c_str(),
                 result.error_code);
    return 1;
  }
  if (write_code != 0) {
    std::fprintf(stderr, "algebra report: cannot write %s (error %d)\n", path.empty() ? "standard output" : path.c_str(),
                 write_code);
    return 1;
  }
  if (!path.empty()) std::printf("%zu students, %zu rows written to %s\n", result.students, result.rows, path.c_str());
  return 0;
}

// The creation date a sheet carries: SOURCE_DATE_EPOCH when set (builds
// that must be reproducible), none with --seed (the same seed, the same
// bytes), else the time of the run.
platform::PdfDate worksheet_date(const CommandLineOptions& options) {
  using Kind = platform::PdfDate::Kind;
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
    std::int64_t seconds = 0;
    const char* end = epoch + std::strlen(epoch);
    if (const auto [at, fault] = std::from_chars(epoch, end, seconds); fault == std::errc() && at == end)
      return {Kind::fixed, seconds};
  }
  return {options.seed ? Kind::none : Kind::time_of_run};
}

int run_worksheet_command(const CommandLineOptions& options) {
  // Without --seed a fresh sheet, whose seed is printed so it can be made again.
  const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
  WorksheetRequest request{.unit = options.worksheet_unit, .count = options.worksheet_count, .seed = seed};
  std::string fault = parse_lesson_list(options.worksheet_lesson, request.lessons);
  Worksheet sheet;
  if (fault.empty()) fault = make_worksheet(request, sheet);
  if (!fault.empty()) {
    std::fprintf(stderr, "algebra worksheet: %s\n", fault.c_str());
    return 2;
  }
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
    if (std::fwrite(pdf.data(), 1, pdf.size(), stdout) != pdf.size() || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "algebra worksheet: cannot write the PDF to standard output: %s\n", std::strerror(errno));
      return 1;
    }
  } else if (const std::string failure = platform::save_document(path, pdf); !failure.empty()) {
    std::fprintf(stderr, "algebra worksheet: cannot write %s: %s\n", path.c_str(), failure.c_str());
    return 1;
  }
  std::string lessons;
  for (const std::string& title : sheet.lesson_titles) lessons += (lessons.empty() ? "" : ", ") + title;
  // With the PDF on standard output the summary goes to standard error.
  std::fprintf(to_stdout ? stderr : stdout, "%zu problems of %s, %s (seed %u) written to %s\n", sheet.items.size(),
               sheet.unit_title.c_str(), lessons.c_str(), seed, to_stdout ? "standard output" : path.c_str());
  return 0;
}

}  // namespace course
