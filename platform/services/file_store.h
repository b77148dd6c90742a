// The course's files in the data directory: fixed-length records with
// random access and whole text files. Every call opens the file, does its
// one step and closes it again, so nothing stays open across a hand-over
// and a failed step leaves no half-open state behind. Failures come back as
// the classic numeric codes (errors.h), and the store remembers the last
// one's operation, path and the system's reason for telling the user.
//
// A file of the data directory must be a regular file: a device, a pipe or
// a directory under a course file's name (a link to /dev/zero, a FIFO) is
// refused with 75 before anything is read, and no read goes past the size
// the file has when it is opened.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"

namespace platform {

// The classic code for an errno value: ENOENT 53, EACCES/EPERM/EROFS 70,
// ENOSPC/EDQUOT/EFBIG 61, EIO 57, ENXIO/ENODEV/ENOMEDIUM 71, EMFILE/ENFILE
// 67, ENOTDIR/ENAMETOOLONG/ELOOP 76, EISDIR/EBUSY/ETXTBSY 75, others 57.
int error_code_from_errno(int errno_value);

// True for a plain file name inside the data directory: not empty, no
// '/', '\\', ':' (drive prefix), NUL, and not "." or holding "..".
bool is_plain_file_name(std::string_view name);

class FileStore {
 public:
  explicit FileStore(std::filesystem::path directory) : directory_(std::move(directory)) {}
  FileStore(const FileStore&) = delete;
  FileStore& operator=(const FileStore&) = delete;
  ~FileStore();
  const std::filesystem::path& directory() const { return directory_; }

  // Each returns 0 or an error code; a name that is not plain gives 64.
  // Creates the file empty when missing. A file that can only be read is
  // opened for reading (its writes fail later with 70).
  int open_record_file(std::string_view name);
  int file_size(std::string_view name, std::uint64_t& size);
  int read_at(std::string_view name, std::uint64_t offset, std::span<std::uint8_t> out, std::size_t& bytes_read);
  // One positioned write, then fsync (creates the file when missing).
  int write_at(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> data);
  // The same write into a file this store holds locked, flushed only when
  // the lock ends: unlock_record_file lets the lock go first and then
  // flushes, so the next course on the file need not wait for this one's
  // disk; flushed() tells how that flush went. Into a file not locked it
  // is write_at.
  int write_at_unflushed(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> data);
  // 0 when everything written by write_at_unflushed into the file is on the
  // disk: flushed now while the file is still locked, or at its unlock
  // (whose failure this returns once).
  int flushed(std::string_view name);
  // Replaces the file whole: the text goes to a new file beside it, which
  // is flushed and renamed over the old one, so a reader (or another
  // course writing at the same moment) finds the old text or the new, never
  // a mix. An existing file that may not be written stays as it is (70);
  // the new file keeps the old one's permissions. In a directory that takes
  // no new files, an existing writable file is rewritten in place under its
  // lock instead.
  int write_text_file(std::string_view name, std::string_view text);
  int read_whole_file(std::string_view name, std::vector<std::uint8_t>& out);
  // 0 when files can be made and replaced in the directory, else the code
  // (70 for a read-only directory or file system).
  int check_directory_writable();

  // The last failure of any call above (operation, path, reason).
  const FailureDetail& last_failure() const { return last_failure_; }
  // The path a user would look for: the directory as given joined with the
  // name, without a leading "./".
  std::string display_path(std::string_view name) const;

  // The advisory lock of one record file, shared by every course on the
  // directory (also over NFS) and by the other stores of this process: a
  // record lock of the open file description on the whole file (exclusive;
  // shared when the file may only be read), or flock where the file system
  // has no record locks. Tried without blocking until
  // `wait_seconds` have passed, then 70. While a file is locked, the calls
  // above on it use the descriptor that holds the lock: a POSIX lock is
  // dropped when any descriptor of the file is closed by the process.
  int lock_record_file(std::string_view name, double wait_seconds = lock_wait_seconds);
  void unlock_record_file(std::string_view name);
  static constexpr double lock_wait_seconds = 5.0;

 private:
  std::filesystem::path path_of(std::string_view name) const { return directory_ / std::string(name); }
  // The descriptor holding the lock on `name`, or -1.
  int locked_descriptor(std::string_view name) const;
  // Remembers a failed step (`status`: an errno value or one of the
  // store's own reasons) and returns its code; 0 passes through.
  int noted(std::string_view operation, std::string_view name, int status);
  int replace_atomically(std::string_view name, std::string_view text);
  int replace_under_lock(std::string_view name, std::string_view text);

  std::filesystem::path directory_;
  struct LockedFile {
    int fd = -1;
    bool unflushed = false;  // written by write_at_unflushed since the last flush
  };
  std::map<std::string, LockedFile, std::less<>> locked_;
  // What the flush at each unlock found (an errno value), until flushed().
  std::map<std::string, int, std::less<>> unlock_flush_status_;
  FailureDetail last_failure_;
  unsigned temporary_serial_ = 0;  // tells this store's temporary files apart
};

// Whole-file helpers for paths outside the data directory (key scripts,
// a password's hash): 0 or an error code as above; on a failure `failure`
// (when given) gets the operation, the path and the system's reason.
int read_file_at_path(const std::filesystem::path& path, std::string& text, FailureDetail* failure = nullptr);
int write_file_at_path(const std::filesystem::path& path, std::string_view text, FailureDetail* failure = nullptr);

// The name every option naming an output file takes for standard output.
inline constexpr std::string_view standard_output_name = "-";

// A file at a path outside the data directory written piece by piece (a
// report of any size, a screen dump) and put in place whole: the pieces go
// to a temporary file beside it, which takes the file's name only on
// commit, so a write that fails never leaves half a file and keeps the one
// that was there. A path naming a device or a pipe is written directly, and
// "-" (standard_output_name) is standard output.
class PathWriter {
 public:
  explicit PathWriter(std::filesystem::path path);
  ~PathWriter();  // removes the temporary file unless committed
  PathWriter(const PathWriter&) = delete;
  PathWriter& operator=(const PathWriter&) = delete;
  // 0 or an error code; after a failure every later call returns it.
  int write(std::string_view text);
  int commit();
  // The first failure: the path as given ("standard output" for "-") and
  // the system's reason.
  const FailureDetail& last_failure() const { return failure_; }

 private:
  // Remembers a failed step (an errno value) and returns its code.
  int failed(std::string_view operation, int errno_value);

  std::filesystem::path path_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool standard_output_ = false;
  bool direct_ = false;  // a device, a pipe or standard output: written in order, never renamed
  std::uint64_t written_ = 0;
  int error_ = 0;
  FailureDetail failure_;
};

}  // namespace platform
