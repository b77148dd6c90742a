// Signing in the last of 100,000 students: look_up_student scans the
// progress file in chunks of many records per read, so the lookup stays
// fast on a big class file. Reports the reads each lookup makes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/backends/headless/headless_platform.h"
#include "shared/file_record_store.h"
#include "shared/record_format.h"
#include "shared/student_records.h"

namespace {

namespace fs = std::filesystem;

// Both the number of records written and the record number the lookup must return; the benchmark's
// name repeats the figure.
constexpr int student_count = 100000;

// The random suffix keeps runs at the same time out of each other's directory. The stream closes
// as the constructor ends, so every record is flushed before a store opens the file.
struct ProgressFile {
  fs::path dir;
  ProgressFile() {
    dir = fs::temp_directory_path() / ("records_bench_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    std::ofstream out(dir / "STUDENTS.DAT", std::ios::binary);
    // Counting from 1 makes StudentN record N, which the check after each lookup relies on.
    for (int n = 1; n <= student_count; ++n) {
      const auto record = course::make_progress_record("Student" + std::to_string(n), "Kim", std::string(144, '3'));
      out.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    }
  }
  ~ProgressFile() { fs::remove_all(dir); }
};

// Errors are dropped here, so a failed lookup shows only as a wrong record number.
struct IgnoreErrors : platform::ErrorHandler {
  void handle(int) override {}
};

void BM_LookUpLastOf100000(benchmark::State& bench) {
  // Static because the library may call this function several times while settling the iteration
  // count: the file is built once and removed at exit.
  static ProgressFile file;
  platform::HeadlessConfig config;
  config.data_dir = file.dir;
  platform::HeadlessPlatform platform(config);
  course::FileRecordStore store(platform);
  IgnoreErrors handler;
  course::StudentRecordState records;
  for (auto _ : bench) {
    // Fresh for each lookup, so an earlier result cannot pass the check.
    course::SharedState shared;
    shared.student_last_name = "Student" + std::to_string(student_count);
    shared.student_first_name = "Kim";
    course::look_up_student(store, platform, handler, shared, records);
    if (shared.student_record_number != student_count) bench.SkipWithError("wrong record found");
    benchmark::DoNotOptimize(shared.progress);
  }
  // Computed, not measured: finding the last record counts as reading the whole file.
  bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations()) * student_count *
                          static_cast<std::int64_t>(course::progress_record_size));
}
BENCHMARK(BM_LookUpLastOf100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
