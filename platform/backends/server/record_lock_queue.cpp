#include "platform/backends/server/record_lock_queue.h"

#include <algorithm>

namespace platform {

bool RecordLockQueue::acquire(std::string_view file, std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  auto found = files_.find(file);
  if (found == files_.end()) found = files_.emplace(std::string(file), File{}).first;
  File& entry = found->second;
  if (!entry.held && entry.waiting.empty()) {
    entry.held = true;
    return true;
  }
  Waiter me;
  entry.waiting.push_back(&me);
  // The node of a file with a waiter is never erased, so `entry` stays valid.
  if (me.handed.wait_until(lock, deadline, [&] { return me.granted; })) return true;
  entry.waiting.erase(std::find(entry.waiting.begin(), entry.waiting.end(), &me));
  return false;
}

void RecordLockQueue::release(std::string_view file) {
  std::lock_guard lock(mutex_);
  const auto found = files_.find(file);
  if (found == files_.end()) return;
  File& entry = found->second;
  if (entry.waiting.empty()) {
    files_.erase(found);
    return;
  }
  // Handed over directly: nobody who came later can slip in between.
  Waiter* next = entry.waiting.front();
  entry.waiting.pop_front();
  next->granted = true;
  next->handed.notify_one();
}

}  // namespace platform
