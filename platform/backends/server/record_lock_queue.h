// The courses of one classroom server take a record file's lock in turn.
// The file system's lock (which also keeps out the courses of other
// processes on the directory: desktop courses, other servers, reports) is
// only ever tried and retried after a short sleep, so a hundred courses of
// one process asking for it at once would leave it idle between holders
// and serve them in no order. Queued here first, in the order they asked,
// each course is handed the file the moment the one before lets it go and
// then finds the file system's lock free, unless another process holds it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

class RecordLockQueue {
 public:
  // Waits until `file` is this caller's turn, first come first served;
  // false when `deadline` passed first (the caller then has no turn).
  bool acquire(std::string_view file, std::chrono::steady_clock::time_point deadline);
  // Ends the caller's turn at `file` and hands it to the next in line.
  void release(std::string_view file);

 private:
  struct Waiter {
    std::condition_variable handed;
    bool granted = false;
  };
  struct File {
    bool held = false;
    std::deque<Waiter*> waiting;
  };
  std::mutex mutex_;
  std::map<std::string, File, std::less<>> files_;
};

}  // namespace platform
