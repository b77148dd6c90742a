// The data directory's files read and written a chunk at a time, so that
// moving a class's records in or out needs the same memory for a roster of
// ten students as for a log of several GiB. Reading cuts the bytes into
// fixed-size records or into lines whatever the chunks' boundaries; writing
// appends at a running offset. Only the Platform's file calls are used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace course {

// A file of the data directory that could not be read or written.
class RecordFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How much of a file is read or buffered for writing at a time.
inline constexpr std::size_t file_chunk_bytes = std::size_t{1} << 20;

// Throws RecordFileError telling the platform's last failure, which returned `code`.
[[noreturn]] void record_file_failed(platform::Platform& directory, int code);

// Calls `piece` with the file's bytes in order, at most `chunk_bytes`
// (> 0) at a time, up to the size the file has when it is opened. False
// when the file is not there; throws RecordFileError when it cannot be
// read (pieces given before that stay given).
bool read_in_chunks(platform::Platform& directory, std::string_view name, std::size_t chunk_bytes,
                    const std::function<void(std::span<const std::uint8_t> piece)>& piece);

// What a file read as records or as lines left over after its last whole one.
struct FileTail {
  bool present = false;  // false: the file is not there, and nothing was called
  std::size_t tail_bytes = 0;
};

// Calls `record` with each whole record of `record_size` bytes, in order;
// the bytes after the last whole one are only counted.
FileTail read_records(platform::Platform& directory, std::string_view name, std::size_t record_size,
                      std::size_t chunk_bytes, const std::function<void(std::span<const std::uint8_t> record)>& record);

// Calls `line` with each line ended by a line feed, without the feed (a CR
// before it stays); the bytes after the last feed are only counted.
FileTail read_lines(platform::Platform& directory, std::string_view name, std::size_t chunk_bytes,
                    const std::function<void(std::string_view line)>& line);

// A new file of the data directory written from its start: the bytes
// appended are gathered into chunks of `chunk_bytes`, each written at the
// running offset, and everything is flushed to the disk by finish(). The
// file is held locked until then. Failures throw RecordFileError.
class AppendedFile {
 public:
  AppendedFile(platform::Platform& directory, std::string name, std::size_t chunk_bytes = file_chunk_bytes);
  AppendedFile(const AppendedFile&) = delete;
  AppendedFile& operator=(const AppendedFile&) = delete;
  ~AppendedFile();  // lets the lock go; what was not finished may be missing

  void append(std::string_view bytes);
  void append(std::span<const std::uint8_t> bytes);
  // Zero bytes appended until the file holds `size` bytes (none when it
  // holds as many already).
  void pad_to(std::uint64_t size);
  // How many bytes were appended so far.
  std::uint64_t size() const { return written_ + pending_.size(); }
  // Writes what is pending and flushes the file; call once, last.
  void finish();

 private:
  void write_pending();

  platform::Platform& directory_;
  std::string name_;
  std::size_t chunk_bytes_;
  std::string pending_;
  std::uint64_t written_ = 0;
  bool locked_ = false;
};

}  // namespace course
