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
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "shared/activity_log.h"
#include "shared/record_format.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

void make_class(const fs::path& dir, long students) {
  std::mt19937 random(7);
  std::ofstream records(dir / "STUDENTS.DAT", std::ios::binary);
  std::ofstream log(dir / "ACTIVITY.LOG", std::ios::binary);
  log << course::activity_log_heading;
  std::string digits(144, '0');
  for (long n = 1; n <= students; ++n) {
    for (char& digit : digits) digit = static_cast<char>('0' + random() % 6);
    const std::string last = "Student" + std::to_string(n);
    const auto record = course::make_progress_record(last, "Kim", digits);
    records.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    log << course::activity_line({.time = "2026-11-02 09:15:00",
                                  .record_number = static_cast<std::int32_t>(n),
                                  .last_name = last,
                                  .first_name = "Kim",
                                  .unit = static_cast<int>(n % 7 + 1),
                                  .lesson = 2,
                                  .mode = 3,
                                  .tried = 9,
                                  .right = 7,
                                  .seconds = 600});
  }
}

struct Measured {
  int status = -1;
  double seconds = 0;
  double peak_mib = 0;
};

// One run of the executable with standard output to /dev/null.
Measured run_report(std::string program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(program.data());
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  Measured measured;
  if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) return measured;
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  measured.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  measured.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  measured.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
  posix_spawn_file_actions_destroy(&actions);
  return measured;
}

}  // namespace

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
    make_class(dir, students);
    for (const bool html : {false, true}) {
      if (html && students > 100000) continue;
      std::vector<std::string> arguments{"report", "--data-dir", dir.string()};
      if (html) arguments.insert(arguments.end(), {"--html", "/dev/stdout"});
      const Measured m = run_report(program, arguments);
      std::printf("%10ld %6s %10.3f %10.1f%s\n", students, html ? "HTML" : "CSV", m.seconds, m.peak_mib,
                  m.status == 0 ? "" : "   (failed)");
      std::fflush(stdout);
    }
    fs::remove_all(dir);
  }
  return 0;
}
