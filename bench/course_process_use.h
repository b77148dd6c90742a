// What a running course process has used so far, read from the scheduler's
// own counts, for the window benchmarks (the clock ticks of /proc/PID/stat
// are too coarse for a start-up or an idle process).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

struct CpuUse {
  double seconds = 0;       // on a processor, over all threads
  long long scheduled = 0;  // times a thread was put on a processor: its wake-ups
};

// Over all the threads of `pid` (nanoseconds on a processor, time spent
// waiting for one, times scheduled); nothing once it has gone.
inline std::optional<CpuUse> cpu_use_of(pid_t pid) {
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  CpuUse use;
  bool found = false;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    double on_cpu_ns = 0;
    double waiting_ns = 0;
    long long timeslices = 0;
    if (schedstat >> on_cpu_ns >> waiting_ns >> timeslices) {
      use.seconds += on_cpu_ns / 1e9;
      use.scheduled += timeslices;
      found = true;
    }
  }
  if (!found) return std::nullopt;
  return use;
}
