// A district's records at their real size: `build/bench/records_database_bench
// [N] [SIGN_INS]` builds a data directory of N students (default 1,000,000;
// STUDENTS.DAT and a visit of each in ACTIVITY.LOG), imports it into a
// records database with `algebra records import` and then, side by side
// with the data directory, prints
//   - the import's wall time and peak resident memory, and its CPU time,
//   - the export of those records into a new directory: wall time, peak
//     resident memory and CPU time of the command (the server's not counted),
//     and whether its files are the directory's,
//   - a sign-in of a student among the N (the store's find_or_add_student,
//     a course's lookup, its connection made before): p50 / p99 over
//     SIGN_INS random students (default 2000; the data directory's over a
//     tenth of them, as each reads the whole file), one course at a time
//     and 15 courses at once,
//   - `algebra report` of all N as CSV: wall time and peak resident memory.
// Goals: a sign-in p99 at most 5 ms, the report of 1,000,000 students from
// the database in at most 10 s in bounded memory. Figures only: nothing is
// asserted. The database is this run's own throw-away cluster (fsync off).
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/big_class.h"
#include "platform/backends/headless/headless_platform.h"
#include "records/postgres_record_store.h"
#include "shared/file_record_store.h"
#include "testing/postgres_cluster.h"

namespace {

namespace fs = std::filesystem;

double quantile_ms(std::vector<double> seconds, double q) {
  if (seconds.empty()) return 0;
  std::sort(seconds.begin(), seconds.end());
  return 1000 * seconds[std::min(seconds.size() - 1, static_cast<std::size_t>(q * seconds.size()))];
}

// A store of one course, made in the thread that uses it.
using StoreMaker = std::function<std::unique_ptr<course::RecordStore>()>;

// `sign_ins` sign-ins of random students of the N, shared among `courses`
// threads, each with a store of its own; the seconds of each, and the
// failed ones counted.
std::vector<double> timed_sign_ins(const StoreMaker& make_store, long students, int sign_ins, int courses,
                                   int& failures) {
  std::vector<std::vector<double>> seconds(static_cast<std::size_t>(courses));
  std::vector<int> failed(static_cast<std::size_t>(courses));
  std::vector<std::thread> threads;
  for (int c = 0; c < courses; ++c) {
    threads.emplace_back([&, c] {
      const auto store = make_store();
      std::mt19937 random(static_cast<unsigned>(c + 1));
      std::uniform_int_distribution<long> student(1, students);
      // The course's connection is made before its first sign-in is timed.
      course::StudentRecordState placement;
      course::StudentRecord record;
      if (store->find_or_add_student(bench::big_class_last_name(1), bench::big_class_first_name, placement, record) != 0)
        ++failed[static_cast<std::size_t>(c)];
      for (int i = c; i < sign_ins; i += courses) {
        const long n = student(random);
        const auto start = std::chrono::steady_clock::now();
        const int code =
            store->find_or_add_student(bench::big_class_last_name(n), bench::big_class_first_name, placement, record);
        seconds[static_cast<std::size_t>(c)].push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (code != 0 || record.record_number != n) ++failed[static_cast<std::size_t>(c)];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::vector<double> all;
  for (const auto& mine : seconds) all.insert(all.end(), mine.begin(), mine.end());
  for (const int f : failed) failures += f;
  return all;
}

void print_sign_ins(const char* store, const StoreMaker& make_store, long students, int sign_ins) {
  for (const int courses : {1, 15}) {
    int failures = 0;
    const auto seconds = timed_sign_ins(make_store, students, sign_ins, courses, failures);
    std::printf("  sign-in, %-16s %2d at once: p50 %8.2f ms, p99 %8.2f ms over %zu (%d wrong)\n", store, courses,
                quantile_ms(seconds, 0.5), quantile_ms(seconds, 0.99), seconds.size(), failures);
    std::fflush(stdout);
  }
}

void print_run(const char* what, const bench::Measured& m) {
  std::printf("  %-40s %8.2f s, peak %7.1f MiB%s\n", what, m.seconds, m.peak_mib, m.status == 0 ? "" : "  (FAILED)");
  std::fflush(stdout);
}

// Whether two files hold the same bytes, read a piece at a time.
bool same_file(const fs::path& a, const fs::path& b) {
  std::ifstream first(a, std::ios::binary);
  std::ifstream second(b, std::ios::binary);
  if (!first || !second) return false;
  std::vector<char> first_piece(1 << 20);
  std::vector<char> second_piece(first_piece.size());
  while (first && second) {
    first.read(first_piece.data(), static_cast<std::streamsize>(first_piece.size()));
    second.read(second_piece.data(), static_cast<std::streamsize>(second_piece.size()));
    if (first.gcount() != second.gcount() ||
        !std::equal(first_piece.begin(), first_piece.begin() + first.gcount(), second_piece.begin())) {
      return false;
    }
  }
  return first.eof() && second.eof();
}

void print_run_with_cpu(const char* what, const bench::Measured& m) {
  std::printf("  %-40s %8.2f s, peak %7.1f MiB, CPU %6.2f s%s\n", what, m.seconds, m.peak_mib, m.cpu_seconds,
              m.status == 0 ? "" : "  (FAILED)");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const long students = argc > 1 ? std::max(1L, std::atol(argv[1])) : 1000000;
  const int sign_ins = argc > 2 ? std::max(15, std::atoi(argv[2])) : 2000;
  std::string missing;
  course::testing::PostgresCluster* cluster = course::testing::PostgresCluster::shared(&missing);
  if (cluster == nullptr) {
    std::fprintf(stderr, "%s\n", missing.c_str());
    return 1;
  }
  const fs::path dir = fs::temp_directory_path() / ("records_database_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const auto made_start = std::chrono::steady_clock::now();
  bench::make_big_class(dir, students);
  std::printf("%ld students (STUDENTS.DAT %.0f MiB, ACTIVITY.LOG %.0f MiB, made in %.1f s):\n", students,
              static_cast<double>(fs::file_size(dir / "STUDENTS.DAT")) / (1 << 20),
              static_cast<double>(fs::file_size(dir / "ACTIVITY.LOG")) / (1 << 20),
              std::chrono::duration<double>(std::chrono::steady_clock::now() - made_start).count());

  const std::string url = cluster->new_database_url();
  print_run("records init", bench::run_measured(ALGEBRA_EXECUTABLE, {"records", "init", "--records", url}));
  const bench::Measured imported =
      bench::run_measured(ALGEBRA_EXECUTABLE, {"records", "import", "--records", url, "--from", dir.string()});
  print_run("records import --from the directory", imported);
  std::printf("  %-40s %8.2f s\n", "records import, CPU time of the command", imported.cpu_seconds);
  const fs::path exported = dir.string() + "_exported";
  print_run_with_cpu("records export --to a new directory",
                     bench::run_measured(ALGEBRA_EXECUTABLE, {"records", "export", "--records", url, "--to",
                                                              exported.string()}));
  const bool same = same_file(dir / "STUDENTS.DAT", exported / "STUDENTS.DAT") &&
                    same_file(dir / "ACTIVITY.LOG", exported / "ACTIVITY.LOG");
  std::printf("  %-40s %s\n", "the exported files", same ? "the same as the directory's" : "DIFFER");
  fs::remove_all(exported);

  // The course's platform of each data-directory course (the store's files).
  std::vector<std::unique_ptr<platform::HeadlessPlatform>> platforms(16);
  std::atomic<int> next_platform{0};
  print_sign_ins("records database", [&] {
    return std::make_unique<course::PostgresRecordStore>(url, "the bench's database");
  }, students, sign_ins);
  print_sign_ins("data directory", [&]() -> std::unique_ptr<course::RecordStore> {
    platform::HeadlessConfig config;
    config.data_dir = dir;
    config.message_stream = nullptr;
    auto& mine = platforms[static_cast<std::size_t>(next_platform++ % 16)];
    mine = std::make_unique<platform::HeadlessPlatform>(config);
    return std::make_unique<course::FileRecordStore>(*mine);
  }, students, std::max(15, sign_ins / 10));

  print_run("report, records database (CSV)",
            bench::run_measured(ALGEBRA_EXECUTABLE, {"report", "--records", url}));
  print_run("report, data directory (CSV)",
            bench::run_measured(ALGEBRA_EXECUTABLE, {"report", "--data-dir", dir.string()}));
  fs::remove_all(dir);
  return 0;
}
