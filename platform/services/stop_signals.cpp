#include "platform/services/stop_signals.h"

#include <csignal>

#include <signal.h>

namespace platform {

namespace {
// Intentionally process-wide: a signal handler can reach nothing else.
volatile std::sig_atomic_t stop_flag = 0;

extern "C" void on_stop_signal(int) { stop_flag = 1; }
}  // namespace

void install_stop_signal_handlers() {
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

}  // namespace platform
