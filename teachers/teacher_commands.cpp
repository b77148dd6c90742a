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

// A message of a count in `language`: `one`'s form for 1, `many`'s for any
// other count ("1 student", "2 students"), the count in place {1}, `other`
// in place {2}.
std::string counted(Language language, std::size_t count, std::string_view one, std::string_view many,
                    std::string_view other = {}) {
  return format_message(tr_utf8(language, count == 1 ? one : many), {std::to_string(count), other});
}

// The class a report is of: --title, else the data directory's own name.
std::string class_title(const ReportOptions& options) {
  if (!options.title.empty()) return options.title;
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
  ActivityLogSource(RecordStore& store, Language language) : store_(store), language_(language) {}

  // The class `store` gives, each block's names noted: the report reads the
  // log for a block's names only, while the block starts, so a store that
  // finds visits by name is asked for those alone.
  menu::MemberSource members() {
    return [this](const course::ClassBlockStart& block_start, const course::ClassVisit& visit) {
      const int code = store_.for_each_class_member(
          visit,
          [&](const std::vector<course::StoredName>& names) {
            block_ = &names;
            if (block_start) block_start(names);
            block_ = nullptr;
          },
          course::class_block_members);
      block_ = nullptr;
      return code;
    };
  }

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
    const LogCheck check = read_once_ ? LogCheck::wanted_lines : LogCheck::every_line;
    const course::ActivityLogReading reading = block_ != nullptr
                                                   ? store_.read_activity_of(*block_, wanted, found, check)
                                                   : store_.read_activity_log(wanted, found, check);
    const std::string log = std::string(course::activity_log_file_name);
    // Every reading finds the same lines: what is said, is said once.
    if (reading.error_code != 0 && !told_error_) {
      std::fprintf(stderr, "algebra report: %s\n",
                   format_message(tr_utf8(language_, "{1}; last activity and time spent may be missing"),
                                  {platform::describe_failure(store_.last_failure())})
                       .c_str());
      told_error_ = true;
    } else if (reading.error_code == 0 && !read_once_ && reading.ignored_lines > 0) {
      std::fprintf(stderr, "algebra report: %s\n",
                   counted(language_, reading.ignored_lines, N_("{1} line of {2} is not a visit line and was left out"),
                           N_("{1} lines of {2} are not visit lines and were left out"), log)
                       .c_str());
    }
    read_once_ = true;
  }

  RecordStore& store_;
  const std::vector<course::StoredName>* block_ = nullptr;  // while a block starts
  bool read_once_ = false;
  bool told_error_ = false;
  Language language_;  // of what is said on standard error
};

// The report of the records into `sink`; when the records cannot be read,
// `records_failure` says which file and why.
menu::ClassReportResult write_report(RecordStore& store, const ReportOptions& options, bool html,
                                     const menu::TextSink& sink, platform::FailureDetail& records_failure) {
  ActivityLogSource log(store, options.language);
  const menu::ClassReportOptions report{.html = html,
                                        .title = class_title(options),
                                        .date_written = platform::date_written_today(),
                                        .since = options.since,
                                        .byte_order_mark = !html && !options.no_bom,
                                        .language = options.language};
  const menu::ClassReportResult result =
      menu::write_class_report(log.members(), log.visits(), report, sink);
  if (result.error_code != 0) records_failure = store.last_failure();  // before the log's reading
  log.finish();
  return result;
}

}  // namespace

// The page's CSV is the command's, byte-order mark and all: both are opened
// in spreadsheets.
int class_report(const std::string& data_dir, const std::string& records_location, ReportForm form,
                 ClassReport& report, Language language) {
  ReportOptions options;
  options.data_dir = data_dir;
  options.records = records_location;
  options.language = language;
  DirectoryRecords records(data_dir, records_location);
  report.text.clear();
  platform::FailureDetail records_failure;
  const menu::ClassReportResult result = write_report(*records.store, options, form == ReportForm::html,
                                                      [&](std::string_view text) { report.text += text; }, records_failure);
  report.students = result.students;
  report.rows = result.rows;
  return result.error_code;
}

// `report --attempts`: the attempts report, to standard output for "-".
int write_attempts_report(RecordStore& store, const ReportOptions& options) {
  const menu::AttemptsReport report = menu::attempts_report(store, !options.no_bom);
  if (report.error_code != 0) {
    std::fprintf(stderr, "algebra report: %s\n",
                 format_message(tr_utf8(options.language, "cannot read the logs in {1}: {2}"),
                                {records_shown(options.data_dir, options.records),
                                 platform::describe_failure(store.last_failure())})
                     .c_str());
    return 1;
  }
  if (report.ignored_lines > 0) {
    std::fprintf(stderr, "algebra report: %s\n",
                 counted(options.language, report.ignored_lines, N_("{1} line of {2} is not an attempt and was left out"),
                         N_("{1} lines of {2} are not attempts and were left out"), attempts_log_file_name)
                     .c_str());
  }
  platform::PathWriter file(options.attempts);
  file.write(report.csv);
  if (file.commit() != 0) {
    std::fprintf(stderr, "algebra report: %s\n", platform::describe_failure(file.last_failure()).c_str());
    return 1;
  }
  return 0;
}

int run_report_command(const ReportOptions& options) {
  DirectoryRecords records(options.data_dir, options.records);
  if (!options.attempts.empty()) return write_attempts_report(*records.store, options);
  const bool html = !options.html.empty();
  const std::string& path = html ? options.html : options.csv;

  // Without a file, or with "-", the report goes to standard output and
  // nothing else does.
  const bool to_stdout = path.empty() || path == platform::standard_output_name;
  platform::PathWriter file(to_stdout ? std::string(platform::standard_output_name) : path);
  platform::FailureDetail records_failure;
  const menu::ClassReportResult result =
      write_report(*records.store, options, html, [&](std::string_view text) { file.write(text); }, records_failure);
  if (result.error_code != 0) {
    std::fprintf(stderr, "algebra report: %s\n",
                 format_message(tr_utf8(options.language, "cannot read the records in {1}: {2}"),
                                {records_shown(options.data_dir, options.records),
                                 platform::describe_failure(records_failure)})
                     .c_str());
    return 1;
  }
  for (const std::string& name : result.damaged_students)
    std::fprintf(stderr, "algebra report: %s\n",
                 format_message(tr_utf8(options.language,
                                        "the record of {1} is damaged (counts no course writes); marked in the report"),
                                {name})
                     .c_str());
  if (file.commit() != 0) {
    std::fprintf(stderr, "algebra report: %s\n", platform::describe_failure(file.last_failure()).c_str());
    return 1;
  }
  if (!to_stdout)
    std::printf("%s\n", format_message(tr_utf8(options.language, "{1}, {2} written to {3}"),
                                       {counted(options.language, result.students, N_("{1} student"), N_("{1} students")),
                                        counted(options.language, result.rows, N_("{1} row"), N_("{1} rows")), path})
                             .c_str());
  return 0;
}

// The creation date a sheet carries: SOURCE_DATE_EPOCH when set (builds
// that must be reproducible), none with --seed (the same seed, the same
// bytes), else the time of the run.
platform::PdfDate worksheet_date(const WorksheetOptions& options) {
  using Kind = platform::PdfDate::Kind;
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
    std::int64_t seconds = 0;
    const char* end = epoch + std::strlen(epoch);
    if (const auto [at, fault] = std::from_chars(epoch, end, seconds); fault == std::errc() && at == end)
      return {Kind::fixed, seconds};
  }
  return {options.seed ? Kind::none : Kind::time_of_run};
}

int run_worksheet_command(const WorksheetOptions& options) {
  // Without --seed a fresh sheet, whose seed is printed so it can be made again.
  const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
  WorksheetRequest request{.unit = options.unit, .count = options.count, .seed = seed, .language = options.language};
  std::string fault = parse_lesson_list(options.lessons, request.lessons, options.language);
  Worksheet sheet;
  if (fault.empty()) fault = make_worksheet(request, sheet);
  if (!fault.empty()) {
    std::fprintf(stderr, "algebra worksheet: %s\n", fault.c_str());
    return 2;
  }
  const std::string pdf = worksheet_pdf(sheet, {.problems = !options.key_only,
                                                .key = !options.no_key,
                                                .created = worksheet_date(options)});
  const bool to_stdout = options.pdf == platform::standard_output_name;
  const std::string& path = options.pdf;
  if (pdf.empty()) {
    std::fprintf(stderr, "algebra worksheet: %s\n", tr_utf8(options.language, "cannot make the PDF: out of memory").data());
    return 1;
  }
  if (to_stdout) {
    if (std::fwrite(pdf.data(), 1, pdf.size(), stdout) != pdf.size() || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "algebra worksheet: %s\n",
                   format_message(tr_utf8(options.language, "cannot write the PDF to standard output: {1}"),
                                  {std::strerror(errno)})
                       .c_str());
      return 1;
    }
  } else if (const std::string failure = platform::save_document(path, pdf); !failure.empty()) {
    std::fprintf(stderr, "algebra worksheet: %s\n",
                 format_message(tr_utf8(options.language, "cannot write {1}: {2}"), {path, failure}).c_str());
    return 1;
  }
  std::string lessons;
  for (const std::string& title : sheet.lesson_titles) lessons += (lessons.empty() ? "" : ", ") + title;
  // With the PDF on standard output the summary goes to standard error.
  const Language language = options.language;
  const std::string where = to_stdout ? std::string(tr_utf8(language, "standard output")) : path;
  std::fprintf(to_stdout ? stderr : stdout, "%s\n",
               format_message(tr_utf8(language, "{1} of {2}, {3} (seed {4}) written to {5}"),
                              {counted(language, sheet.items.size(), N_("{1} problem"), N_("{1} problems")),
                               sheet.unit_title, lessons, std::to_string(seed), where})
                   .c_str());
  return 0;
}

}  // namespace course
