#include "platform/services/file_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

namespace platform {

namespace {

// The store's step results are errno values (0 for success), and these
// reasons of its own, which have no errno.
constexpr int not_a_regular_file = -1;  // a device, pipe or directory under a course file's name
constexpr int lock_held_elsewhere = -2;  // another course kept the lock past the wait
constexpr int nothing_written = -3;      // a write that moved no byte

int code_of(int status) {
  switch (status) {
    case 0:
      return error::ok;
    case not_a_regular_file:
      return error::path_file_access;
    case lock_held_elsewhere:
      return error::permission_denied;
    case nothing_written:
      return error::disk_full;
    default:
      return error_code_from_errno(status);
  }
}

std::string reason_of(int status) {
  switch (status) {
    case not_a_regular_file:
      return "not a regular file";
    case lock_held_elsewhere:
      return "held locked by another course";
    case nothing_written:
      return "nothing could be written";
    default:
      return std::strerror(status);
  }
}

// Closes a descriptor when the step is done, whatever way it ends.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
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
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Writes all of `data` at `offset`, or without one at the descriptor's own
// position (a pipe or a terminal has no other).
int write_all(int fd, std::span<const std::uint8_t> data, std::optional<std::uint64_t> offset) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t written =
        offset ? ::pwrite(fd, data.data() + done, data.size() - done, static_cast<off_t>(*offset + done))
               : ::write(fd, data.data() + done, data.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return nothing_written;
    done += static_cast<std::size_t>(written);
  }
  return 0;
}

// The data must be on the disk before the program goes on. File systems
// that cannot flush (EINVAL) have nothing more to give.
int flush_to_disk(int fd) { return ::fsync(fd) != 0 && errno != EINVAL ? errno : 0; }

// Reads from `offset` up to the size the file has now: a file that grows
// while it is read (or claims to be endless) never keeps the read going.
int read_all(int fd, std::uint64_t offset, std::span<std::uint8_t> out, std::size_t& bytes_read) {
  bytes_read = 0;
  struct stat info {};
  if (::fstat(fd, &info) != 0) return errno;
  const auto size = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
  const std::size_t wanted =
      offset >= size ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), size - offset));
  while (bytes_read < wanted) {
    const ssize_t got =
        ::pread(fd, out.data() + bytes_read, wanted - bytes_read, static_cast<off_t>(offset + bytes_read));
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) break;  // the file shrank meanwhile: a short read
    bytes_read += static_cast<std::size_t>(got);
  }
  return 0;
}

int open_retrying(const std::filesystem::path& path, int flags) {
  for (;;) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

// Opens a file of the data directory, refusing anything but a regular file.
// Non-blocking while it is looked at, so that a FIFO under the name cannot
// hold the open until a writer comes; never a controlling terminal.
int open_regular(const std::filesystem::path& path, int flags, FileDescriptor& out) {
  FileDescriptor file(open_retrying(path, flags | O_NONBLOCK | O_NOCTTY));
  if (!file.valid()) {
    const int status = errno;
    // A FIFO without a reader refuses a non-blocking open for writing.
    struct stat info {};
    if (status == ENXIO && ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return not_a_regular_file;
    return status;
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return errno;
  if (!S_ISREG(info.st_mode)) return not_a_regular_file;
  const int status_flags = ::fcntl(file.get(), F_GETFL);
  if (status_flags >= 0) ::fcntl(file.get(), F_SETFL, status_flags & ~O_NONBLOCK);
  swap(out, file);
  return 0;
}

// Opens a record file for reading and writing, creating it when missing; an
// existing file that may only be read is opened for reading (`writable`
// false), so a lookup can go on and a write fails on its own with 70.
int open_record(const std::filesystem::path& path, FileDescriptor& out, bool& writable) {
  writable = true;
  const int status = open_regular(path, O_RDWR | O_CREAT, out);
  if (status != EACCES && status != EROFS && status != EPERM) return status;
  writable = false;
  FileDescriptor read_only;
  if (open_regular(path, O_RDONLY, read_only) != 0) return status;
  swap(out, read_only);
  return 0;
}

// A whole file into `out`. Data-directory files must be regular and are
// read up to their size; other paths (a key script from a pipe) to their end.
int read_whole(const std::filesystem::path& path, std::vector<std::uint8_t>& out, bool regular_only) {
  FileDescriptor file;
  if (regular_only) {
    if (const int status = open_regular(path, O_RDONLY, file)) return status;
  } else {
    FileDescriptor any(open_retrying(path, O_RDONLY));
    if (!any.valid()) return errno;
    swap(file, any);
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  out.clear();
  if (S_ISREG(info.st_mode)) {
    out.resize(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)));
    std::size_t got = 0;
    if (const int status = read_all(file.get(), 0, out, got)) return status;
    out.resize(got);
    return 0;
  }
  std::uint8_t buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return 0;
    out.insert(out.end(), buffer, buffer + got);
  }
}

// Truncates and writes: for paths outside the data directory (screen dumps).
int replace_in_place(const std::filesystem::path& path, std::string_view text) {
  FileDescriptor file(open_retrying(path, O_WRONLY | O_CREAT | O_TRUNC));
  if (!file.valid()) return errno;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (const int status = write_all(file.get(), {bytes, text.size()}, 0)) return status;
  if (const int status = flush_to_disk(file.get())) return status;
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

std::string FileStore::display_path(std::string_view name) const {
  return (directory_ / std::string(name)).lexically_normal().string();
}

int FileStore::noted(std::string_view operation, std::string_view name, int status) {
  if (status == 0) return error::ok;
  last_failure_ = {std::string(operation), display_path(name), reason_of(status)};
  return code_of(status);
}

int FileStore::open_record_file(std::string_view name) {
  if (!is_plain_file_name(name)) return error::bad_file_name_64;
  if (locked_descriptor(name) >= 0) return error::ok;
  FileDescriptor file;
  bool writable = true;
  return noted("open", name, open_record(path_of(name), file, writable));
}

int FileStore::file_size(std::string_view name, std::uint64_t& size) {
  if (!is_plain_file_name(name)) return error::bad_file_name_64;
  struct stat info {};
  const int locked = locked_descriptor(name);
  const int result = locked >= 0 ? ::fstat(locked, &info) : ::stat(path_of(name).c_str(), &info);
  if (result != 0) return noted("open", name, errno);
  if (!S_ISREG(info.st_mode)) return noted("open", name, not_a_regular_file);
  size = static_cast<std::uint64_t>(info.st_size);
  return error::ok;
}

int FileStore::read_at(std::string_view name, std::uint64_t offset, std::span<std::uint8_t> out,
                       std::size_t& bytes_read) {
  bytes_read = 0;
  if (!is_plain_file_name(name)) return error::bad_file_name_64;
  if (const int locked = locked_descriptor(name); locked >= 0)
    return noted("read", name, read_all(locked, offset, out, bytes_read));
  FileDescriptor file;
  if (const int status = open_regular(path_of(name), O_RDONLY, file)) return noted("read", name, status);
  return noted("read", name, read_all(file.get(), offset, out, bytes_read));
}

int FileStore::write_at(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> data) {
  if (!is_plain_file_name(name)) return error::bad_file_name_64;
  if (const int locked = locked_descriptor(name); locked >= 0) {
    if (const int status = write_all(locked, data, offset)) return noted("write", name, status);
    return noted("write", name, flush_to_disk(locked));
  }
  FileDescriptor file;
  if (const int status = open_regular(path_of(name), O_WRONLY | O_CREAT, file)) return noted("write", name, status);
  if (const int status = write_all(file.get(), data, offset)) return noted("write", name, status);
  if (const int status = flush_to_disk(file.get())) return noted("write", name, status);
  return noted("write", name, file.close_checked());
}

int FileStore::write_at_unflushed(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> data) {
  if (!is_plain_file_name(name)) return error::bad_file_name_64;
  const auto locked = locked_.find(name);
  if (locked == locked_.end()) return write_at(name, offset, data);
  if (const int status = write_all(locked->second.fd, data, offset)) return noted("write", name, status);
  locked->second.unflushed = true;
  return error::ok;
}

int FileStore::flushed(std::string_view name) {
  if (const auto locked = locked_.find(name); locked != locked_.end()) {
    if (!locked->second.unflushed) return error::ok;
    locked->second.unflushed = false;
    return noted("write", name, flush_to_disk(locked->second.fd));
  }
  const auto found = unlock_flush_status_.find(name);
  if (found == unlock_flush_status_.end()) return error::ok;
  const int status = found->second;
  unlock_flush_status_.erase(found);
  return noted("write", name, status);
}

int FileStore::write_text_file(std::string_view name, std::string_view text) {
  if (!is_plain_file_name(name)) return error::bad_file_name_64;
  return replace_atomically(name, text);
}

int FileStore::replace_atomically(std::string_view name, std::string_view text) {
  const std::filesystem::path target = path_of(name);
  // The file it replaces: a regular file this user may write (a
  // write-protected one stays protected), whose permissions the new one
  // takes, so a class sharing the directory can go on replacing it.
  mode_t mode = 0644;
  bool keep_mode = false;
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return noted("write", name, not_a_regular_file);
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return noted("write", name, errno);
    mode = info.st_mode & 07777;
    keep_mode = true;
  } else if (errno != ENOENT) {
    return noted("write", name, errno);
  }

  // A name of its own beside the file (the rename stays in one directory,
  // hence one file system); a leftover of a crashed course is never taken.
  FileDescriptor file;
  std::filesystem::path temporary;
  for (int attempt = 0; attempt < 100 && !file.valid(); ++attempt) {
    temporary = directory_ / ("." + std::string(name) + "." + std::to_string(::getpid()) + "." +
                              std::to_string(temporary_serial_++) + ".new");
    FileDescriptor created(open_retrying(temporary, O_WRONLY | O_CREAT | O_EXCL));
    if (!created.valid() && errno != EEXIST) {
      // A directory that takes no new files, holding a file that may be
      // written: that file is rewritten where it is, under its lock.
      if ((errno == EACCES || errno == EPERM) && keep_mode) return replace_under_lock(name, text);
      return noted("write", name, errno);
    }
    swap(file, created);
  }
  if (!file.valid()) return noted("write", name, EEXIST);

  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  int status = write_all(file.get(), {bytes, text.size()}, 0);
  if (status == 0 && keep_mode && ::fchmod(file.get(), mode) != 0) status = errno;
  if (status == 0) status = flush_to_disk(file.get());
  if (status == 0) status = file.close_checked();
  if (status == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) status = errno;
  if (status != 0) {
    ::unlink(temporary.c_str());
    return noted("write", name, status);
  }
  // The rename itself on the disk too (best effort: not every file system
  // can flush a directory).
  FileDescriptor directory(open_retrying(directory_, O_RDONLY | O_DIRECTORY));
  if (directory.valid()) ::fsync(directory.get());
  return error::ok;
}

int FileStore::replace_under_lock(std::string_view name, std::string_view text) {
  if (const int code = lock_record_file(name)) return code;
  const int fd = locked_descriptor(name);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  // Written first and cut to length after, so the file is never empty.
  int status = write_all(fd, {bytes, text.size()}, 0);
  if (status == 0 && ::ftruncate(fd, static_cast<off_t>(text.size())) != 0) status = errno;
  if (status == 0) status = flush_to_disk(fd);
  unlock_record_file(name);
  return noted("write", name, status);
}

int FileStore::read_whole_file(std::string_view name, std::vector<std::uint8_t>& out) {
  if (!is_plain_file_name(name)) return error::bad_file_name_64;
  return noted("read", name, read_whole(path_of(name), out, true));
}

int FileStore::check_directory_writable() {
  // Asked of the system rather than tried, so that the check leaves nothing
  // behind; the effective user decides, as it does for the writes.
  if (::faccessat(AT_FDCWD, directory_.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return error::ok;
  const int status = errno;
  last_failure_ = {"write", directory_.lexically_normal().string(), reason_of(status)};
  return code_of(status);
}

FileStore::~FileStore() {
  for (const auto& [name, file] : locked_) {
    if (file.unflushed) flush_to_disk(file.fd);
    ::close(file.fd);
  }
}

int FileStore::locked_descriptor(std::string_view name) const {
  const auto found = locked_.find(name);
  return found == locked_.end() ? -1 : found->second.fd;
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
  // A lock of the open file description: it excludes the other courses of
  // this process too (a classroom server runs many), and no other
  // descriptor's close drops it. It conflicts with the process-owned
  // record locks of older courses on the directory, which remain the
  // fallback on a kernel without it.
  if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return LockResult::taken;
  if (errno == EINVAL && ::fcntl(fd, F_SETLK, &lock) == 0) return LockResult::taken;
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
  // A file that may only be read is locked for reading: a lookup can go
  // on, an append or a save fails on its write with 70.
  FileDescriptor file;
  bool exclusive = true;
  if (const int status = open_record(path_of(name), file, exclusive)) return noted("lock", name, status);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wait_seconds);
  bool record_locks = true;
  for (;;) {
    LockResult result = record_locks ? try_record_lock(file.get(), exclusive) : try_flock(file.get(), exclusive);
    if (result == LockResult::unsupported) {
      record_locks = false;
      result = try_flock(file.get(), exclusive);
    }
    if (result == LockResult::taken) break;
    if (result == LockResult::failed) return noted("lock", name, errno);
    // Another course holds it: it keeps a lock only for one lookup or save.
    if (std::chrono::steady_clock::now() >= deadline) return noted("lock", name, lock_held_elsewhere);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  locked_.emplace(std::string(name), LockedFile{.fd = file.release(), .unflushed = false});
  unlock_flush_status_.erase(std::string(name));
  return error::ok;
}

void FileStore::unlock_record_file(std::string_view name) {
  const auto found = locked_.find(name);
  if (found == locked_.end()) return;
  const LockedFile file = found->second;
  locked_.erase(found);
  if (file.unflushed) {
    // The lock goes first (whichever kind was taken: letting go of a kind
    // not held does nothing), then the descriptor that wrote flushes; the
    // next course reads the written bytes from the system's buffers.
    struct flock unlock {};
    unlock.l_type = F_UNLCK;
    unlock.l_whence = SEEK_SET;
    if (::fcntl(file.fd, F_OFD_SETLK, &unlock) != 0) ::fcntl(file.fd, F_SETLK, &unlock);
    ::flock(file.fd, LOCK_UN);
    unlock_flush_status_[std::string(name)] = flush_to_disk(file.fd);
  }
  // Closing the descriptor releases the lock (of either kind).
  ::close(file.fd);
}

namespace {

// The helpers' failure, told to a caller that asked for it.
int noted_at_path(std::string_view operation, const std::filesystem::path& path, int status, FailureDetail* failure) {
  if (status != 0 && failure != nullptr) *failure = {std::string(operation), path.string(), reason_of(status)};
  return code_of(status);
}

}  // namespace

int read_file_at_path(const std::filesystem::path& path, std::string& text, FailureDetail* failure) {
  std::vector<std::uint8_t> bytes;
  if (const int status = read_whole(path, bytes, false)) return noted_at_path("read", path, status, failure);
  text.assign(bytes.begin(), bytes.end());
  return error::ok;
}

int write_file_at_path(const std::filesystem::path& path, std::string_view text, FailureDetail* failure) {
  return noted_at_path("write", path, replace_in_place(path, text), failure);
}

PathWriter::PathWriter(std::filesystem::path path) : path_(std::move(path)) {
  if (path_ == standard_output_name) {
    standard_output_ = direct_ = true;
    fd_ = STDOUT_FILENO;
    std::fflush(stdout);  // what the program printed goes first
    return;
  }
  // A device or a pipe (/dev/stdout, a named pipe) is written as it is:
  // there is no file to put in place, and none beside it to make.
  struct stat info {};
  direct_ = ::stat(path_.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
  if (!direct_) {
    temporary_ = path_;
    temporary_ += ".part";
  }
  fd_ = open_retrying(direct_ ? path_ : temporary_, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd_ < 0) failed("write", errno);
}

PathWriter::~PathWriter() {
  if (fd_ >= 0 && !standard_output_) ::close(fd_);
  if (!temporary_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
  }
}

int PathWriter::failed(std::string_view operation, int errno_value) {
  if (error_ != 0) return error_;
  failure_ = {std::string(operation), standard_output_ ? "standard output" : path_.string(), reason_of(errno_value)};
  error_ = code_of(errno_value);
  return error_;
}

int PathWriter::write(std::string_view text) {
  if (error_ != 0) return error_;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const int status = write_all(fd_, {bytes, text.size()}, direct_ ? std::nullopt : std::optional(written_));
  written_ += text.size();
  return status == 0 ? error::ok : failed("write", status);
}

int PathWriter::commit() {
  if (error_ != 0) return error_;
  // A terminal or a pipe cannot be flushed to a disk (EINVAL): nothing to wait for.
  if (const int status = flush_to_disk(fd_)) return failed("write", status);
  if (standard_output_) return error::ok;
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) return failed("write", errno);
  if (!temporary_.empty() && ::rename(temporary_.c_str(), path_.c_str()) != 0) return failed("write", errno);
  temporary_.clear();
  return error::ok;
}

}  // namespace platform
