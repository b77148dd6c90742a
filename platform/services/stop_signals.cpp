#include "platform/services/stop_signals.h"

#include <csignal>
#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace platform {

namespace {
// Intentionally process-wide: a signal handler can reach nothing else.
volatile std::sig_atomic_t stop_flag = 0;
// The self-pipe behind stop_request_descriptor(): write() is one of the few
// calls a signal handler may make.
int wake_pipe[2] = {-1, -1};

extern "C" void on_stop_signal(int) {
  stop_flag = 1;
  if (wake_pipe[1] < 0) return;
  const int saved_errno = errno;
  const char byte = 1;
  // A full pipe already wakes whoever waits on it.
  [[maybe_unused]] const auto written = ::write(wake_pipe[1], &byte, 1);
  errno = saved_errno;
}
}  // namespace

void install_stop_signal_handlers() {
  if (wake_pipe[0] < 0 && ::pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe[0] = wake_pipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
  // A closed terminal or a logged-out session: store the work like a close.
  ::sigaction(SIGHUP, &action, nullptr);

  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

bool stop_requested() { return stop_flag != 0; }
void clear_stop_request() { stop_flag = 0; }
int stop_request_descriptor() { return wake_pipe[0]; }

}  // namespace platform
