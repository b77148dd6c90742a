/*
 * Raises the process's soft open-file limit, ignores SIGXFSZ, and holds a /dev/null descriptor
 * that can be given up in a shortage and reopened later.
 */
#include "platform/backends/server/process_limits.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

namespace platform {

namespace {

std::size_t open_descriptors() {
  DIR* dir = ::opendir("/proc/self/fd");
  // Zero can therefore also mean that /proc could not be read.
  if (dir == nullptr) return 0;
  std::size_t count = 0;
  while (const dirent* entry = ::readdir(dir))
    if (entry->d_name[0] != '.') ++count;
  ::closedir(dir);
  return count > 0 ? count - 1 : 0;  // less the directory's own
}

}  // namespace

OpenFileLimit raise_open_file_limit() {
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    // Read back after setting, so a refused raise still reports the limit in force.
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
    ::getrlimit(RLIMIT_NOFILE, &files);
  }
  OpenFileLimit out;
  // An unlimited soft limit is reported as 1048576.
  out.limit = files.rlim_cur == RLIM_INFINITY ? static_cast<std::size_t>(1) << 20 : static_cast<std::size_t>(files.rlim_cur);
  out.in_use = open_descriptors();
  return out;
}

void ignore_file_size_signal() { std::signal(SIGXFSZ, SIG_IGN); }

SpareDescriptor::SpareDescriptor() { retake(); }

SpareDescriptor::~SpareDescriptor() { release(); }

bool SpareDescriptor::release() {
  if (fd_ < 0) return false;
  ::close(fd_);
  // Keeps a second release, or the destructor, from closing a number since reused elsewhere.
  fd_ = -1;
  return true;
}

void SpareDescriptor::retake() {
  // A failed open leaves fd_ negative, so a later call tries again.
  if (fd_ < 0) fd_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

}  // namespace platform
