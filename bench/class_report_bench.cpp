// The teacher's class report on big classes: builds a data directory of N
// students (STUDENTS.DAT, and ACTIVITY.LOG with a visit of every student),
// runs `algebra report` on it as a teacher would and prints the wall time
// and the peak resident memory of that process, for CSV (to standard
// output, sent to /dev/null) and, up to 100,000 students, for HTML. Goals:
// 10,000 students in at most 0.2 s and 32 MiB; 1,000,000 in under a
// minute, in the same memory as 10,000.
//
//   build/bench/class_report_bench [--algebra PATH] [N ...]
//       (default 10000 100000 1000000; --algebra runs another build's executable)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/big_class.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::vector<long> sizes;
  std::string program = ALGEBRA_EXECUTABLE;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--algebra" && i + 1 < argc) {
      program = argv[++i];
    } else {
      sizes.push_back(std::atol(argv[i]));
    }
  }
  if (sizes.empty()) sizes = {10000, 100000, 1000000};
  std::printf("%10s %6s %10s %10s   (ACTIVITY.LOG: a visit of every student)\n", "students", "form", "seconds",
              "peak MiB");
  for (const long students : sizes) {
    const fs::path dir = fs::temp_directory_path() / ("class_report_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    bench::make_big_class(dir, students);
    for (const bool html : {false, true}) {
      if (html && students > 100000) continue;
      std::vector<std::string> arguments{"report", "--data-dir", dir.string()};
      if (html) arguments.insert(arguments.end(), {"--html", "/dev/stdout"});
      const bench::Measured m = bench::run_measured(program, arguments);
      std::printf("%10ld %6s %10.3f %10.1f%s\n", students, html ? "HTML" : "CSV", m.seconds, m.peak_mib,
                  m.status == 0 ? "" : "   (failed)");
      std::fflush(stdout);
    }
    fs::remove_all(dir);
  }
  return 0;
}
