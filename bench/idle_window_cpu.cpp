// What the course's window costs while it sits idle at a key wait: peak
// resident memory, processor time and wake-ups per idle second, for the
// default renderer and for the accelerated one. Starts build/algebra in a
// window (run this under xvfb-run when there is no display), lets it
// settle, samples its CPU time and how often its threads were scheduled
// over some seconds of idling (30 by default), then stops it and reports.
// A report, not a test: the numbers depend on the machine.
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

#include "bench/course_process_use.h"

extern char** environ;

namespace {

constexpr double settle_seconds = 3.0;
constexpr double target_peak_mib = 24.0;
constexpr double target_idle_percent = 0.3;
constexpr double target_wakeups_per_second = 0;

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
  long long idle_wakeups = 0;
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
  const auto before = cpu_use_of(child);
  std::this_thread::sleep_for(std::chrono::duration<double>(idle_seconds));
  const auto after = cpu_use_of(child);

  ::kill(child, SIGTERM);
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  Measurement result;
  result.renderer = traced_renderer(trace);
  std::filesystem::remove(trace);
  if (!before || !after) {
    std::fprintf(stderr, "the course ended early (status %d); is there a display?\n", status);
    return std::nullopt;
  }
  result.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  result.idle_cpu_seconds = after->seconds - before->seconds;
  result.idle_wakeups = after->scheduled - before->scheduled;
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const double idle_seconds = argc > 1 ? std::atof(argv[1]) : 30.0;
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
  std::printf("%-12s %-10s %10s %19s %14s\n", "asked for", "renderer", "peak RSS", "idle CPU", "wake-ups");
  bool all_ran = true;
  std::optional<Measurement> default_run;
  for (const std::string choice : {"", "accelerated"}) {
    const auto run = measure(choice, words, idle_seconds);
    if (!run) {
      all_ran = false;
      continue;
    }
    std::printf("%-12s %-10s %6.1f MiB %8.3f %% of a core %10.2f / s\n", choice.empty() ? "default" : choice.c_str(),
                run->renderer.c_str(), run->peak_mib, 100.0 * run->idle_cpu_seconds / idle_seconds,
                static_cast<double>(run->idle_wakeups) / idle_seconds);
    if (choice.empty()) default_run = run;
  }
  if (default_run) {
    const bool meets = default_run->peak_mib <= target_peak_mib &&
                       100.0 * default_run->idle_cpu_seconds / idle_seconds <= target_idle_percent &&
                       static_cast<double>(default_run->idle_wakeups) / idle_seconds <= target_wakeups_per_second;
    std::printf("default renderer %s the targets (peak <= %.0f MiB, idle <= %.1f %% of a core, %.0f wake-ups / s)\n",
                meets ? "meets" : "misses", target_peak_mib, target_idle_percent, target_wakeups_per_second);
  }
  return all_ran ? 0 : 1;
}
