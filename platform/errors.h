// The classic numeric error codes through which every failed platform
// operation reaches a program, and the one retry mechanism that all programs
// use: an operation returns 0 or a code; the program's error handler shows its
// message (and waits, where the program's rules say so) and the operation is
// tried again until it succeeds.
#pragma once

namespace platform {

namespace error {
inline constexpr int ok = 0;
inline constexpr int device_timeout = 24;   // printer time-out
inline constexpr int device_fault = 25;     // printer fault
inline constexpr int out_of_paper = 27;     // printer out of paper
inline constexpr int bad_file_name = 52;
inline constexpr int file_not_found = 53;   // also: no program of that name
inline constexpr int device_io = 57;
inline constexpr int disk_full = 61;
inline constexpr int input_past_end = 62;
inline constexpr int bad_record_number = 63;
inline constexpr int bad_file_name_64 = 64;
inline constexpr int too_many_files = 67;
inline constexpr int permission_denied = 70;  // disk write-protected
inline constexpr int disk_not_ready = 71;
inline constexpr int path_file_access = 75;  // path/file access error
inline constexpr int path_not_found = 76;
}  // namespace error

class Platform;

// A program's error handler. `handle` receives the code of a failed
// operation; when it returns, the operation is retried.
class ErrorHandler {
 public:
  virtual ~ErrorHandler() = default;
  virtual void handle(int code) = 0;
};

// Runs `operation` (a callable returning 0 or an error code) until it
// returns 0, handing every failure to `handler` first. Each failure is
// recorded as an "error" trace event.
void trace_error(Platform& platform, int code);

template <class Operation>
void retry_until_done(Platform& platform, ErrorHandler& handler, Operation&& operation) {
  for (;;) {
    const int code = operation();
    if (code == error::ok) return;
    trace_error(platform, code);
    handler.handle(code);
  }
}

}  // namespace platform
