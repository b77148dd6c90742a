// How long the course's window takes from exec to its first frame on the
// screen: starts build/algebra in a window (run this under xvfb-run when
// there is no display) with its trace on a pipe, takes the time when the
// trace's "first-frame" line (written right after the first present)
// arrives, stops the course and does it again. A report, not a test.
//
// The starts are timed twice. First with another course window open on
// the display all along, as a desktop always has clients of its own: the
// goal of 60 ms is for these. Then alone on the display: an X server left
// without clients resets itself (under xvfb-run it compiles its keymap
// again), and the next start waits for that, which a desktop never does.
// For each, the shortest, median and longest time and the medians of its
// parts: before the window backend starts (loading the executable and its
// libraries, reading the options), the video start with the window and its
// renderer (up to the "renderer" line), the first frame (up to the
// "first-frame" line), and the processor time the course used meanwhile.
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

#include "bench/course_process_use.h"

extern char** environ;

namespace {

constexpr double target_milliseconds = 60;

struct Start {
  double milliseconds = 0;           // from just before the spawn to the first-frame line
  double backend_milliseconds = 0;   // the first-frame line's own "t": since the window backend started
  double renderer_milliseconds = 0;  // the renderer line's "t"
  double cpu_milliseconds = 0;       // on a processor, all threads, until the first-frame line
};

// The "t" of a trace line, in milliseconds.
double trace_milliseconds(const std::string& line) {
  const auto at = line.find("\"t\":");
  return at == std::string::npos ? 0 : 1000 * std::atof(line.c_str() + at + 4);
}

// A course in a window with its trace on a pipe.
class CourseWindow {
 public:
  explicit CourseWindow(std::vector<std::string> words) {
    words.insert(words.end(), {"--trace", "-"});
    std::vector<char*> child_argv;
    for (std::string& word : words) child_argv.push_back(word.data());
    child_argv.push_back(nullptr);
    int trace_pipe[2];
    if (::pipe(trace_pipe) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, trace_pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, trace_pipe[0]);
    posix_spawn_file_actions_addclose(&actions, trace_pipe[1]);
    started_ = std::chrono::steady_clock::now();
    const int spawn_error = ::posix_spawn(&pid_, child_argv[0], &actions, nullptr, child_argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(trace_pipe[1]);
    if (spawn_error != 0) {
      ::close(trace_pipe[0]);
      pid_ = 0;
      std::fprintf(stderr, "cannot start %s\n", child_argv[0]);
      return;
    }
    trace_ = ::fdopen(trace_pipe[0], "r");
  }
  // Stops the course and waits for it.
  ~CourseWindow() {
    if (pid_ == 0) return;
    ::kill(pid_, SIGTERM);
    // The course goes on tracing until it has stopped: keep the pipe drained.
    char line[4096];
    while (trace_ != nullptr && std::fgets(line, sizeof line, trace_) != nullptr) {
    }
    if (trace_ != nullptr) std::fclose(trace_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  CourseWindow(const CourseWindow&) = delete;
  CourseWindow& operator=(const CourseWindow&) = delete;

  // Reads the trace up to the first frame; nothing when the course ended
  // without one.
  std::optional<Start> first_frame() {
    Start start;
    char line[4096];
    while (trace_ != nullptr && std::fgets(line, sizeof line, trace_) != nullptr) {
      const std::string text = line;
      if (text.find("\"event\":\"renderer\"") != std::string::npos) start.renderer_milliseconds = trace_milliseconds(text);
      if (text.find("\"event\":\"first-frame\"") == std::string::npos) continue;
      start.milliseconds =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
      start.backend_milliseconds = trace_milliseconds(text);
      if (const auto use = cpu_use_of(pid_)) start.cpu_milliseconds = 1000 * use->seconds;
      return start;
    }
    return std::nullopt;
  }

 private:
  pid_t pid_ = 0;
  std::FILE* trace_ = nullptr;
  std::chrono::steady_clock::time_point started_;
};

double median_of(const std::vector<Start>& starts, double Start::*part) {
  std::vector<double> values;
  for (const Start& start : starts) values.push_back(start.*part);
  std::ranges::sort(values);
  return values[values.size() / 2];
}

// `runs` starts one after the other; nothing when one showed no frame.
std::optional<std::vector<Start>> time_starts(const std::vector<std::string>& words, int runs) {
  std::vector<Start> starts;
  for (int run = 0; run < runs; ++run) {
    const auto start = CourseWindow(words).first_frame();
    if (!start) return std::nullopt;
    starts.push_back(*start);
  }
  return starts;
}

void report(const char* condition, const std::vector<Start>& starts) {
  std::vector<double> totals;
  for (const Start& start : starts) totals.push_back(start.milliseconds);
  std::ranges::sort(totals);
  const double backend = median_of(starts, &Start::backend_milliseconds);
  const double renderer = median_of(starts, &Start::renderer_milliseconds);
  std::printf("%s:\n  shortest %.1f ms, median %.1f ms, longest %.1f ms\n", condition, totals.front(),
              totals[totals.size() / 2], totals.back());
  std::printf("  medians: %.1f ms before the window backend, %.1f ms video start and window, %.1f ms first frame; "
              "%.1f ms of processor time\n",
              median_of(starts, &Start::milliseconds) - backend, renderer, backend - renderer,
              median_of(starts, &Start::cpu_milliseconds));
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
  if (runs < 1) {
    std::fprintf(stderr, "usage: window_startup [runs] [algebra arguments...]\n");
    return 2;
  }
  const std::string data_dir = std::filesystem::temp_directory_path().string();
  std::vector<std::string> words{ALGEBRA_EXECUTABLE};
  if (argc > 2) {
    for (int i = 2; i < argc; ++i) words.emplace_back(argv[i]);
  } else {
    words.insert(words.end(), {"--data-dir", data_dir});
  }

  std::printf("exec to first frame, %d starts each\n", runs);
  std::optional<std::vector<Start>> with_client;
  {
    // A small window, so that its repaints under the timed ones cost little.
    CourseWindow other_client({ALGEBRA_EXECUTABLE, "--scale", "1", "--data-dir", data_dir});
    if (other_client.first_frame()) with_client = time_starts(words, runs);
  }
  const auto alone = with_client ? time_starts(words, runs) : std::nullopt;
  if (!with_client || !alone) {
    std::fprintf(stderr, "the course showed no frame; is there a display?\n");
    return 1;
  }
  report("with another client on the display", *with_client);
  report("alone on the display (the server resets after each start)", *alone);
  const double median = median_of(*with_client, &Start::milliseconds);
  std::printf("the median with another client on the display %s the goal of %.0f ms\n",
              median <= target_milliseconds ? "meets" : "misses", target_milliseconds);
  return 0;
}
