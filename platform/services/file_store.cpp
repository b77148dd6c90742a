#include "platform/services/file_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/errors.h"

namespace platform {

namespace {

// Closes a descriptor when the step is done, whatever way it ends.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  friend void swap(FileDescriptor& a, FileDescriptor& b) noexcept { std::swap(a.fd_, b.fd_); }
  // Closes now and reports a late write failure (some file systems report
  // them only here).
  int close_checked() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? error::ok : error_code_from_errno(errno);
  }

 private:
  int fd_;
};

int write_all(int fd, std::span<const std::uint8_t> data, std::uint64_t offset) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t written =
        ::pwrite(fd, data.data() + done, data.size() - done, static_cast<off_t>(offset + done));
    if (written < 0) {
      if (errno == EINTR) continue;
      return error_code_from_errno(errno);
    }
    if (written == 0) return error::disk_full;
    done += static_cast<std::size_t>(written);
  }
  return error::ok;
}

int read_all(int fd, std::uint64_t offset, std::span<std::uint8_t> out, std::size_t& bytes_read) {
  bytes_read = 0;
  while (bytes_read < out.size()) {
    const ssize_t got = ::pread(fd, out.data() + bytes_read, out.size() - bytes_read,
                                static_cast<off_t>(offset + bytes_read));
    if (got < 0) {
      if (errno == EINTR) continue;
      return error_code_from_errno(errno);
    }
    if (got == 0) break;  // end of the file: a short read
    bytes_read += static_cast<std::size_t>(got);
  }
  return error::ok;
}

int open_retrying(const std::filesystem::path& path, int flags) {
  for (;;) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

int read_whole(const std::filesystem::path& path, std::vector<std::uint8_t>& out) {
  FileDescriptor file(open_retrying(path, O_RDONLY));
  if (!file.valid()) return error_code_from_errno(errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return error_code_from_errno(errno);
  if (S_ISDIR(info.st_mode)) return error::path_file_access;
  out.clear();
  std::uint8_t buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return error_code_from_errno(errno);
    }
    if (got == 0) return error::ok;
    out.insert(out.end(), buffer, buffer + got);
  }
}

int replace_whole(const std::filesystem::path& path, std::string_view text) {
  FileDescriptor file(open_retrying(path, O_WRONLY | O_CREAT | O_TRUNC));
  if (!file.valid()) return error_code_from_errno(errno);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (const int code = write_all(file.get(), {bytes, text.size()}, 0)) return code;
  if (::fsync(file.get()) != 0 && errno != EINVAL) return error_code_from_errno(errno);
  return file.close_checked();
}

}  // namespace

int error_code_from_errno(int errno_value) {
  switch (errno_value) {
    case ENOENT:
      return error::file_not_found;
    case EACCES:
    case EPERM:
    case EROFS:
      return error::permission_denied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return error::disk_full;
    case EIO:
      return error::device_io;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return error::disk_not_ready;
    case EMFILE:
    case ENFILE:
      return error::too_many_files;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return error::path_not_found;
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
      return error::path_file_access;
    default:
      return error::device_io;
  }
}

bool is_plain_file_name(std::string_view name) {
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  for (char ch : name)
    if (ch == '/' || ch == '\\' || ch == ':' || ch == '\0') return false;
  return true;
}

int FileStore::open_record_file(std::string_view name) {
  if (!is_plain_file_name(name)) return error::bad_file_name_64;
  if (locked_descriptor(name) >= 0) return error::ok;
  const std::filesystem::path path = path_of(name);
  FileDescriptor file(open_retrying(path, O_RDWR | O_CREAT));
  if (file.valid()) return error::ok;
  const int first_errno = errno;
  if (first_errno == EACCES || first_errno == EROFS || first_errno == EPERM) {
    // An existing file that may only be read still serves for reading.
    FileDescriptor read_only(open_retrying(path, O_RDONLY));
    if (read_only.valid()) return error::ok;
  }
  return error_code_from_errno(first_errno);
}

int FileStore::file_size(std::string_view name, std::uint64_t& size) {
  if (!is_plain_file_name(name)) return error::bad_file_name_64;
  struct stat info {};
  const int locked = locked_descriptor(name);
  const int result = locked >= 0 ? ::fstat(locked, &info) : ::stat(path_of(name).c_str(), &info);
  if (result != 0) return error_code_from_errno(errno);
  if (S_ISDIR(info.st_mode)) return error::path_file_access;
  size = static_cast<std::uint64_t>(info.st_size);
  return error::ok;
}

int FileStore::read_at(std::string_view name, std::uint64_t offset, std::span<std::uint8_t> out,
                       std::size_t& bytes_read) {
  bytes_read = 0;
  if (!is_plain_file_name(name)) return error::bad_file_name_64;
  if (const int locked = locked_descriptor(name); locked >= 0) return read_all(locked, offset, out, bytes_read);
  FileDescriptor file(open_retrying(path_of(name), O_RDONLY));
  if (!file.valid()) return error_code_from_errno(errno);
  return read_all(file.get(), offset, out, bytes_read);
}

int FileStore::write_at(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> data) {
  if (!is_plain_file_name(name)) return error::bad_file_name_64;
  if (const int locked = locked_descriptor(name); locked >= 0) {
    if (const int code = write_all(locked, data, offset)) return code;
    if (::fsync(locked) != 0 && errno != EINVAL) return error_code_from_errno(errno);
    return error::ok;
  }
  FileDescriptor file(open_retrying(path_of(name), O_WRONLY | O_CREAT));
  if (!file.valid()) return error_code_from_errno(errno);
  if (const int code = write_all(file.get(), data, offset)) return code;
  // The record must be on the disk before the program goes on.
  if (::fsync(file.get()) != 0 && errno != EINVAL) return error_code_from_errno(errno);
  return file.close_checked();
}

int FileStore::write_text_file(std::string_view name, std::string_view text) {
  if (!is_plain_file_name(name)) return error::bad_file_name_64;
  return replace_whole(path_of(name), text);
}

int FileStore::read_whole_file(std::string_view name, std::vector<std::uint8_t>& out) {
  if (!is_plain_file_name(name)) return error::bad_file_name_64;
  return read_whole(path_of(name), out);
}

FileStore::~FileStore() {
  for (const auto& [name, fd] : locked_) ::close(fd);
}

int FileStore::locked_descriptor(std::string_view name) const {
  const auto found = locked_.find(name);
  return found == locked_.end() ? -1 : found->second;
}

namespace {

enum class LockResult { taken, busy, unsupported, failed };

// One try at the whole-file record lock without blocking.
LockResult try_record_lock(int fd, bool exclusive) {
  struct flock lock {};
  lock.l_type = static_cast<short>(exclusive ? F_WRLCK : F_RDLCK);
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // to the end of the file, however far it grows
  if (::fcntl(fd, F_SETLK, &lock) == 0) return LockResult::taken;
  if (errno == EACCES || errno == EAGAIN || errno == EINTR) return LockResult::busy;
  if (errno == ENOLCK || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) return LockResult::unsupported;
  return LockResult::failed;
}

LockResult try_flock(int fd, bool exclusive) {
  if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return LockResult::taken;
  if (errno == EWOULDBLOCK || errno == EINTR) return LockResult::busy;
  return LockResult::failed;
}

}  // namespace

int FileStore::lock_record_file(std::string_view name, double wait_seconds) {
  if (!is_plain_file_name(name)) return error::bad_file_name_64;
  if (locked_descriptor(name) >= 0) return error::ok;
  const std::filesystem::path path = path_of(name);
  bool exclusive = true;
  FileDescriptor file(open_retrying(path, O_RDWR | O_CREAT));
  if (!file.valid()) {
    const int first_errno = errno;
    if (first_errno != EACCES && first_errno != EROFS && first_errno != EPERM) return error_code_from_errno(first_errno);
    // A file that may only be read is locked for reading: a lookup can go
    // on, an append or a save fails on its write with 70.
    FileDescriptor read_only(open_retrying(path, O_RDONLY));
    if (!read_only.valid()) return error_code_from_errno(first_errno);
    swap(file, read_only);
    exclusive = false;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wait_seconds);
  bool record_locks = true;
  for (;;) {
    LockResult result = record_locks ? try_record_lock(file.get(), exclusive) : try_flock(file.get(), exclusive);
    if (result == LockResult::unsupported) {
      record_locks = false;
      result = try_flock(file.get(), exclusive);
    }
    if (result == LockResult::taken) break;
    if (result == LockResult::failed) return error_code_from_errno(errno);
    // Another course holds it: it keeps a lock only for one lookup or save.
    if (std::chrono::steady_clock::now() >= deadline) return error::permission_denied;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  locked_.emplace(std::string(name), file.release());
  return error::ok;
}

void FileStore::unlock_record_file(std::string_view name) {
  const auto found = locked_.find(name);
  if (found == locked_.end()) return;
  // Closing the descriptor releases the lock (of either kind).
  ::close(found->second);
  locked_.erase(found);
}

int read_file_at_path(const std::filesystem::path& path, std::string& text) {
  std::vector<std::uint8_t> bytes;
  if (const int code = read_whole(path, bytes)) return code;
  text.assign(bytes.begin(), bytes.end());
  return error::ok;
}

int write_file_at_path(const std::filesystem::path& path, std::string_view text) { return replace_whole(path, text); }

PathWriter::PathWriter(std::filesystem::path path) : path_(std::move(path)) {
  // A device or a pipe (/dev/stdout, a named pipe) is written as it is:
  // there is no file to put in place, and none beside it to make.
  struct stat info {};
  const bool special = ::stat(path_.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
  if (!special) {
    temporary_ = path_;
    temporary_ += ".part";
  }
  fd_ = open_retrying(special ? path_ : temporary_, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd_ < 0) error_ = error_code_from_errno(errno);
}

PathWriter::~PathWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
  }
}

int PathWriter::write(std::string_view text) {
  if (error_ != 0) return error_;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  error_ = write_all(fd_, {bytes, text.size()}, written_);
  written_ += text.size();
  return error_;
}

int PathWriter::commit() {
  if (error_ != 0) return error_;
  if (::fsync(fd_) != 0 && errno != EINVAL) error_ = error_code_from_errno(errno);
  const int result = ::close(fd_);
  fd_ = -1;
  if (error_ == 0 && result != 0) error_ = error_code_from_errno(errno);
  if (error_ == 0 && !temporary_.empty() && ::rename(temporary_.c_str(), path_.c_str()) != 0)
    error_ = error_code_from_errno(errno);
  if (error_ == 0) temporary_.clear();
  return error_;
}

}  // namespace platform
