// How long the course's window takes from exec to its first frame on the
// screen: starts build/algebra in a window (run this under xvfb-run when
// there is no display) with its trace on a pipe, takes the time when the
// trace's "first-frame" line (written right after the first present)
// arrives, stops the course and does it again. Reports the shortest, the
// median and the longest run against the 60 ms goal, and how much of the
// median the window backend took (the line's "t" counts from its start:
// the rest is loading the executable and reading the options). A report,
// not a test.
//
//   window_startup [runs] [algebra arguments...]
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double target_milliseconds = 60;

struct Start {
  double milliseconds = 0;          // from just before the spawn to the first-frame line
  double backend_milliseconds = 0;  // the line's own "t": since the window backend started
};

// One start, or nothing when the course ended without a first frame.
std::optional<Start> time_to_first_frame(std::vector<std::string> words) {
  words.insert(words.end(), {"--trace", "-"});
  std::vector<char*> child_argv;
  for (std::string& word : words) child_argv.push_back(word.data());
  child_argv.push_back(nullptr);

  int trace_pipe[2];
  if (::pipe(trace_pipe) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, trace_pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, trace_pipe[0]);
  posix_spawn_file_actions_addclose(&actions, trace_pipe[1]);

  const auto started = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawn_error = ::posix_spawn(&child, child_argv[0], &actions, nullptr, child_argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(trace_pipe[1]);
  if (spawn_error != 0) {
    ::close(trace_pipe[0]);
    std::fprintf(stderr, "cannot start %s\n", child_argv[0]);
    return std::nullopt;
  }

  std::optional<Start> start;
  std::FILE* trace = ::fdopen(trace_pipe[0], "r");
  char line[4096];
  while (trace != nullptr && std::fgets(line, sizeof line, trace) != nullptr) {
    const std::string text = line;
    if (text.find("\"event\":\"first-frame\"") == std::string::npos) continue;
    start = Start{std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count(),
                  1000 * std::atof(text.c_str() + text.find("\"t\":") + 4)};
    break;
  }
  ::kill(child, SIGTERM);
  // The course goes on tracing until it has stopped: keep the pipe drained.
  while (trace != nullptr && std::fgets(line, sizeof line, trace) != nullptr) {
  }
  if (trace != nullptr) std::fclose(trace);
  int status = 0;
  ::waitpid(child, &status, 0);
  return start;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
  if (runs < 1) {
    std::fprintf(stderr, "usage: window_startup [runs] [algebra arguments...]\n");
    return 2;
  }
  std::vector<std::string> words{ALGEBRA_EXECUTABLE};
  if (argc > 2) {
    for (int i = 2; i < argc; ++i) words.emplace_back(argv[i]);
  } else {
    words.insert(words.end(), {"--data-dir", std::filesystem::temp_directory_path().string()});
  }

  std::vector<Start> starts;
  for (int run = 0; run < runs; ++run) {
    const auto start = time_to_first_frame(words);
    if (!start) {
      std::fprintf(stderr, "the course showed no frame; is there a display?\n");
      return 1;
    }
    starts.push_back(*start);
  }
  std::ranges::sort(starts, {}, &Start::milliseconds);
  const Start& median_start = starts[starts.size() / 2];
  const double median = median_start.milliseconds;
  std::printf("exec to first frame over %d runs: shortest %.1f ms, median %.1f ms (%.1f ms of it in the window "
              "backend), longest %.1f ms\n",
              runs, starts.front().milliseconds, median, median_start.backend_milliseconds,
              starts.back().milliseconds);
  std::printf("the median %s the goal of %.0f ms\n", median <= target_milliseconds ? "meets" : "misses",
              target_milliseconds);
  return 0;
}
