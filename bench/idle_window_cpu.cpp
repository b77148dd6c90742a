// What the course's window costs while it sits idle at a key wait: peak
// resident memory and processor time per idle second, for the default
// renderer and for the accelerated one. Starts build/algebra in a window
// (run this under xvfb-run when there is no display), lets it settle,
// samples its CPU time over some seconds of idling, then stops it and
// reports. A report, not a test: the numbers depend on the machine.
//
//   idle_window_cpu [seconds] [algebra arguments...]
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr double settle_seconds = 3.0;
constexpr double target_peak_mib = 24.0;
constexpr double target_idle_percent = 0.3;

// CPU seconds of a running process over all its threads, from the
// scheduler's nanosecond counts (the clock ticks of /proc/PID/stat are too
// coarse for an idle process); -1 once it has gone.
double cpu_seconds_of(pid_t pid) {
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  double seconds = 0;
  bool found = false;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    double on_cpu_ns = 0;
    if (schedstat >> on_cpu_ns) {
      seconds += on_cpu_ns / 1e9;
      found = true;
    }
  }
  return found ? seconds : -1;
}

// The renderer the course reported in its trace ("?" when it did not).
std::string traced_renderer(const std::filesystem::path& trace) {
  std::ifstream in(trace);
  const std::string marker = "\"event\":\"renderer\",\"name\":\"";
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find(marker);
    if (at == std::string::npos) continue;
    const auto start = at + marker.size();
    return line.substr(start, line.find('"', start) - start);
  }
  return "?";
}

struct Measurement {
  std::string renderer;
  double peak_mib = 0;
  double idle_cpu_seconds = 0;
};

// One run of the course with ALGEBRA_RENDERER set to `renderer_choice`, or
// unset when it is empty.
std::optional<Measurement> measure(const std::string& renderer_choice, std::vector<std::string> words,
                                   double idle_seconds) {
  const std::filesystem::path trace =
      std::filesystem::temp_directory_path() / ("idle_window_" + std::to_string(::getpid()) + ".jsonl");
  words.insert(words.end(), {"--trace", trace.string()});
  std::vector<char*> child_argv;
  for (std::string& word : words) child_argv.push_back(word.data());
  child_argv.push_back(nullptr);

  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry)
    if (std::strncmp(*entry, "ALGEBRA_RENDERER=", 17) != 0) environment.emplace_back(*entry);
  if (!renderer_choice.empty()) environment.push_back("ALGEBRA_RENDERER=" + renderer_choice);
  std::vector<char*> child_env;
  for (std::string& entry : environment) child_env.push_back(entry.data());
  child_env.push_back(nullptr);

  pid_t child = 0;
  if (::posix_spawn(&child, child_argv[0], nullptr, nullptr, child_argv.data(), child_env.data()) != 0) {
    std::fprintf(stderr, "cannot start %s\n", child_argv[0]);
    return std::nullopt;
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(settle_seconds));
  const double cpu_before = cpu_seconds_of(child);
  std::this_thread::sleep_for(std::chrono::duration<double>(idle_seconds));
  const double cpu_after = cpu_seconds_of(child);

  ::kill(child, SIGTERM);
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  Measurement result;
  result.renderer = traced_renderer(trace);
  std::filesystem::remove(trace);
  if (cpu_before < 0 || cpu_after < 0) {
    std::fprintf(stderr, "the course ended early (status %d); is there a display?\n", status);
    return std::nullopt;
  }
  result.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  result.idle_cpu_seconds = cpu_after - cpu_before;
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const double idle_seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  if (!(idle_seconds > 0)) {
    std::fprintf(stderr, "usage: idle_window_cpu [seconds] [algebra arguments...]\n");
    return 2;
  }
  std::vector<std::string> words{ALGEBRA_EXECUTABLE};
  if (argc > 2) {
    for (int i = 2; i < argc; ++i) words.emplace_back(argv[i]);
  } else {
    // The volume menu's sign-in screen: a plain key wait.
    words.insert(words.end(), {"--start", "VESKO2", "--data-dir", std::filesystem::temp_directory_path().string()});
  }

  std::printf("idle window over %.1f s (after %.1f s to settle)\n", idle_seconds, settle_seconds);
  std::printf("%-12s %-10s %10s %14s\n", "asked for", "renderer", "peak RSS", "idle CPU");
  bool all_ran = true;
  std::optional<Measurement> default_run;
  for (const std::string choice : {"", "accelerated"}) {
    const auto run = measure(choice, words, idle_seconds);
    if (!run) {
      all_ran = false;
      continue;
    }
    std::printf("%-12s %-10s %6.1f MiB %8.3f %% of a core\n", choice.empty() ? "default" : choice.c_str(),
                run->renderer.c_str(), run->peak_mib, 100.0 * run->idle_cpu_seconds / idle_seconds);
    if (choice.empty()) default_run = run;
  }
  if (default_run) {
    const bool meets = default_run->peak_mib <= target_peak_mib &&
                       100.0 * default_run->idle_cpu_seconds / idle_seconds <= target_idle_percent;
    std::printf("default renderer %s the targets (peak <= %.0f MiB, idle <= %.1f %% of a core)\n",
                meets ? "meets" : "misses", target_peak_mib, target_idle_percent);
  }
  return all_ran ? 0 : 1;
}
