#include "app/teacher_commands.h"

#include <cstdio>
#include <random>

#include "app/worksheet.h"
#include "menu/class_report.h"
#include "platform/backends/headless/headless_platform.h"
#include "platform/services/file_store.h"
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

int run_worksheet_command(const CommandLineOptions& options) {
  // Without --seed a fresh sheet, whose seed is printed so it can be made again.
  const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
  Worksheet sheet;
  const WorksheetRequest request{.unit = options.worksheet_unit,
                                 .lesson = options.worksheet_lesson,
                                 .count = options.worksheet_count,
                                 .seed = seed};
  if (const std::string fault = make_worksheet(request, sheet); !fault.empty()) {
    std::fprintf(stderr, "algebra worksheet: %s\n", fault.c_str());
    return 2;
  }
  if (const int code = write_worksheet_pdf(sheet, options.worksheet_pdf)) {
    std::fprintf(stderr, "algebra worksheet: cannot write %s (error %d)\n", options.worksheet_pdf.c_str(), code);
    return 1;
  }
  std::printf("%zu problems of %s, %s (seed %u) written to %s\n", sheet.items.size(), sheet.unit_title.c_str(),
              sheet.lesson_title.c_str(), seed, options.worksheet_pdf.c_str());
  return 0;
}

}  // namespace course
