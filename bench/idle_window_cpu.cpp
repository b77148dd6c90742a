// How much processor time the course uses while its window sits idle at a
// key wait. Starts build/algebra in a window (run this under xvfb-run when
// there is no display), lets it settle, samples its CPU time over a few
// seconds of idling, then closes it and reports. A report, not a test.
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
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// User plus system CPU seconds of a running process, from /proc.
double cpu_seconds_of(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto end_of_name = text.rfind(')');
  if (end_of_name == std::string::npos) return -1;
  std::istringstream fields(text.substr(end_of_name + 2));
  std::string field;
  double user = 0, system = 0;
  // Fields after the name start at field 3 (state); utime and stime are 14 and 15.
  for (int index = 3; index <= 15 && fields >> field; ++index) {
    if (index == 14) user = std::stod(field);
    if (index == 15) system = std::stod(field);
  }
  return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
  const double idle_seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  const double settle_seconds = 3.0;
  std::vector<std::string> words{ALGEBRA_EXECUTABLE};
  if (argc > 2) {
    for (int i = 2; i < argc; ++i) words.emplace_back(argv[i]);
  } else {
    // The volume menu's sign-in screen: a plain key wait.
    words.insert(words.end(), {"--start", "VESKO2", "--data-dir", "/tmp"});
  }
  std::vector<char*> child_argv;
  for (std::string& word : words) child_argv.push_back(word.data());
  child_argv.push_back(nullptr);

  pid_t child = 0;
  if (::posix_spawn(&child, child_argv[0], nullptr, nullptr, child_argv.data(), environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", child_argv[0]);
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(settle_seconds));
  const double cpu_before = cpu_seconds_of(child);
  std::this_thread::sleep_for(std::chrono::duration<double>(idle_seconds));
  const double cpu_after = cpu_seconds_of(child);

  ::kill(child, SIGTERM);
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  const double total = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  if (cpu_before < 0 || cpu_after < 0) {
    std::fprintf(stderr, "the course ended early (status %d); is there a display?\n", status);
    return 1;
  }
  const double idle = cpu_after - cpu_before;
  std::printf("idle window: %.3f s of CPU over %.1f s idle (%.2f %% of one core)\n", idle, idle_seconds,
              100.0 * idle / idle_seconds);
  std::printf("whole run: %.3f s of CPU (start-up included); exit status %d\n", total,
              WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  return 0;
}
