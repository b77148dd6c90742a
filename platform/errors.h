// The classic numeric error codes through which every failed platform
// operation reaches a program, and the one retry mechanism that all programs
// use: an operation returns 0 or a code; the program's error handler shows its
// message (and waits, where the program's rules say so) and the operation is
// tried again until it succeeds.
#pragma once

#include <string>
#include <string_view>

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

// What a failed call tried and why the system refused it, for telling the
// person running the course what went wrong and where.
struct FailureDetail {
  std::string operation;  // "open", "read", "write", "lock", "print", "start"
  std::string path;       // the file as the data directory was given ("class/STUDENTS.DAT"), or a program's name
  std::string reason;     // the system's words ("Read-only file system")
};

// What a code means in plain words ("disk full"), for a failure that has no
// reason from the system (an injected one); "error N" for a code without one.
std::string error_meaning(int code);

// "cannot write class/STUDENTS.DAT: Read-only file system (error 70)"; just
// "error 70" when nothing is known of the failure.
std::string describe_failure(const FailureDetail& failure, int code);
// The same without the code, for commands whose users never meet the
// course's numbers: "cannot write class.csv: Permission denied". Of a
// failure whose operation is known.
std::string describe_failure(const FailureDetail& failure);

class Platform;

// A program's error handler. `handle` receives the code of a failed
// operation; when it returns, the operation is retried.
class ErrorHandler {
 public:
  virtual ~ErrorHandler() = default;
  virtual void handle(int code) = 0;
};

// Records a failure that goes to an error handler: an "error" trace event
// with the code and the platform's last_failure(), and the same said in one
// line to the person running the course (Platform::tell_user). The screen
// keeps the course's own message.
void trace_error(Platform& platform, int code);
// The same with the detail of a failure that another service than the
// platform's own calls met (a record store's).
void trace_error(Platform& platform, int code, const FailureDetail& failure);

// Runs `operation` (a callable returning 0 or an error code) until it
// returns 0, handing every failure to `handler` first, after trace_error.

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
