// Cost of a worksheet: drawing the PDF of a sheet of every unit (time and
// bytes per page), and working the lessons to collect the problems. The
// sheets are those a teacher prints: 20 problems of every lesson in turn
// (three pages of problems and one of the key), and 200 of one lesson.
#include <benchmark/benchmark.h>

#include <string>

#include "teachers/worksheet.h"

namespace {

int page_count(const std::string& pdf) {
  int pages = 0;
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
    pages += pdf.compare(at, 12, "/Type /Pages") != 0;
  return pages;
}

course::Worksheet sheet_of(int unit, std::vector<int> lessons, int count) {
  course::Worksheet sheet;
  course::make_worksheet({.unit = unit, .lessons = std::move(lessons), .count = count, .seed = 7}, sheet);
  return sheet;
}

void report_pages(benchmark::State& state, const std::string& pdf) {
  const int pages = page_count(pdf);
  state.counters["pages"] = pages;
  state.counters["KB_per_page"] = static_cast<double>(pdf.size()) / 1024.0 / pages;
  // Seconds per page (shown as m for milliseconds).
  state.counters["time_per_page"] =
      benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_WorksheetPdfEveryLesson(benchmark::State& state) {
  const course::Worksheet sheet = sheet_of(static_cast<int>(state.range(0)), {1, 2, 3, 4}, 20);
  std::string pdf;
  for (auto _ : state) {
    pdf = course::worksheet_pdf(sheet, {});
    benchmark::DoNotOptimize(pdf.data());
  }
  report_pages(state, pdf);
}
BENCHMARK(BM_WorksheetPdfEveryLesson)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);

void BM_WorksheetPdfTwoHundred(benchmark::State& state) {
  const course::Worksheet sheet = sheet_of(static_cast<int>(state.range(0)), {1}, 200);
  std::string pdf;
  for (auto _ : state) {
    pdf = course::worksheet_pdf(sheet, {});
    benchmark::DoNotOptimize(pdf.data());
  }
  report_pages(state, pdf);
}
BENCHMARK(BM_WorksheetPdfTwoHundred)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_WorksheetProblems(benchmark::State& state) {
  for (auto _ : state) {
    const course::Worksheet sheet = sheet_of(static_cast<int>(state.range(0)), {1, 2, 3, 4}, 20);
    benchmark::DoNotOptimize(sheet.items.data());
  }
}
BENCHMARK(BM_WorksheetProblems)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace
