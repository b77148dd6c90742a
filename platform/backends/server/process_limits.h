// What the classroom server asks of the process it runs in: as many open
// files as the system lets it have (a socket per student's page, and the
// record files their saves open), a spare descriptor kept for telling a
// page that the server is full when every other one is taken, and no death
// by SIGXFSZ when a file may grow no further (that write fails with 61, as
// a full disk does, and is retried).
#pragma once

#include <cstddef>

namespace platform {

struct OpenFileLimit {
  std::size_t limit = 0;   // the soft limit after raising it
  std::size_t in_use = 0;  // descriptors open when it was read
};

// Raises the soft limit of open files to the hard limit and tells both it
// and how many descriptors are open now.
OpenFileLimit raise_open_file_limit();

// A write past the file size limit fails (EFBIG) instead of ending the process.
void ignore_file_size_signal();

// One descriptor held in reserve: when accept() fails for want of
// descriptors, letting it go makes room to accept one connection and
// answer it, instead of leaving it waiting in the queue unanswered.
class SpareDescriptor {
 public:
  SpareDescriptor();
  ~SpareDescriptor();
  SpareDescriptor(const SpareDescriptor&) = delete;
  SpareDescriptor& operator=(const SpareDescriptor&) = delete;
  // Closes the spare; false when none was held.
  bool release();
  // Takes a spare again (when one can be had).
  void retake();

 private:
  int fd_ = -1;
};

}  // namespace platform
