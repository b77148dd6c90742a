// What the benches of big classes share: a data directory of N students
// (STUDENTS.DAT, and ACTIVITY.LOG with a visit of every student), and one
// run of the executable timed, with its peak resident memory.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "shared/activity_log.h"
#include "shared/progress_codec.h"
#include "shared/record_format.h"

extern char** environ;

namespace bench {

// Student n (from 1) is "Student<n>, Kim".
inline std::string big_class_last_name(long n) { return "Student" + std::to_string(n); }
inline constexpr const char* big_class_first_name = "Kim";

inline void make_big_class(const std::filesystem::path& dir, long students) {
  std::mt19937 random(7);
  std::ofstream records(dir / "STUDENTS.DAT", std::ios::binary);
  std::ofstream log(dir / "ACTIVITY.LOG", std::ios::binary);
  log << course::activity_log_heading;
  std::string digits(course::progress_string_length, '0');
  for (long n = 1; n <= students; ++n) {
    // Counts a course writes: no more right than tried, at most 5 test items a lesson.
    for (int unit = 1; unit <= course::stored_units; ++unit) {
      for (int lesson = 1; lesson <= course::stored_lessons; ++lesson) {
        const int tried = static_cast<int>(random() % 10);
        const int items = static_cast<int>(random() % 6);
        const int at[] = {tried, tried == 0 ? 0 : static_cast<int>(random() % (tried + 1)), items,
                          items == 0 ? 0 : static_cast<int>(random() % (items + 1))};
        for (int field = 1; field <= course::stored_fields; ++field)
          digits[course::progress_position(unit, lesson, field)] = static_cast<char>('0' + at[field - 1]);
      }
    }
    const std::string last = big_class_last_name(n);
    const auto record = course::make_progress_record(last, big_class_first_name, digits);
    records.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    log << course::activity_line({.time = "2026-11-02 09:15:00",
                                  .record_number = static_cast<std::int32_t>(n),
                                  .last_name = last,
                                  .first_name = big_class_first_name,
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
  double cpu_seconds = 0;  // user and system time of the program itself
};

// One run of `program` with standard output to /dev/null: its wall time,
// exit status, peak resident memory and CPU time.
inline Measured run_measured(std::string program, const std::vector<std::string>& arguments) {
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
  const bool spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!spawned) return measured;
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  measured.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  measured.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  measured.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
  const auto seconds_of = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
  measured.cpu_seconds = seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime);
  return measured;
}

}  // namespace bench
