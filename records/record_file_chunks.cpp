/*
 * Reads files of the data directory piece by piece and writes new ones through a buffer.
 * read_records and read_lines both run on read_in_chunks and carry an item cut by a piece's end
 * over to the next piece in a local buffer, whose final size becomes the tail count. AppendedFile
 * opens and locks its file when constructed, gathers bytes in pending_ and writes them at the
 * offset written_, so finish() must come last to write the remainder, flush and unlock. A failed
 * Platform call becomes a RecordFileError.
 */
#include "records/record_file_chunks.h"

#include <algorithm>
#include <vector>

#include "platform/errors.h"

namespace course {

namespace {

std::span<const std::uint8_t> as_bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string_view as_text(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

void record_file_failed(platform::Platform& directory, int code) {
  throw RecordFileError(platform::describe_failure(directory.last_failure(), code));
}

// An empty file gives true without calling piece. The span handed over points into a buffer that
// the next read overwrites, so a callback must copy what it wants to keep.
bool read_in_chunks(platform::Platform& directory, std::string_view name, std::size_t chunk_bytes,
                    const std::function<void(std::span<const std::uint8_t> piece)>& piece) {
  std::uint64_t size = 0;
  if (const int code = directory.file_size(name, size); code == platform::error::file_not_found) {
    return false;
  } else if (code != 0) {
    record_file_failed(directory, code);
  }
  // Sized by the smaller of the two, so a short file does not cost a whole chunk of memory.
  std::vector<std::uint8_t> chunk(static_cast<std::size_t>(std::min<std::uint64_t>(chunk_bytes, size)));
  for (std::uint64_t offset = 0; offset < size;) {
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), size - offset));
    std::size_t read = 0;
    if (const int code = directory.read_at(name, offset, std::span(chunk).first(wanted), read); code != 0) {
      record_file_failed(directory, code);
    }
    if (read == 0) break;  // the file became shorter meanwhile
    piece(std::span<const std::uint8_t>(chunk).first(read));
    // Advances by what was really read, so a short read is continued from where it stopped.
    offset += read;
  }
  return true;
}

// With records of 10 bytes, chunks of 16 and a file of 25, the first piece gives one record and
// leaves 6 bytes in split; the second adds 4 to complete the next record and leaves 5, which
// become tail_bytes.
FileTail read_records(platform::Platform& directory, std::string_view name, std::size_t record_size,
                      std::size_t chunk_bytes,
                      const std::function<void(std::span<const std::uint8_t> record)>& record) {
  std::vector<std::uint8_t> split;  // a record begun in one piece and ended in a later one
  split.reserve(record_size);
  FileTail tail;
  tail.present = read_in_chunks(directory, name, chunk_bytes, [&](std::span<const std::uint8_t> piece) {
    if (!split.empty()) {
      const std::size_t taken = std::min(record_size - split.size(), piece.size());
      split.insert(split.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(taken));
      piece = piece.subspan(taken);
      // The piece ended before the record did, so split must stay as it is and not reach the
      // assign below.
      if (split.size() < record_size) return;
      record(split);
      split.clear();
    }
    for (; piece.size() >= record_size; piece = piece.subspan(record_size)) record(piece.first(record_size));
    split.assign(piece.begin(), piece.end());
  });
  tail.tail_bytes = split.size();
  return tail;
}

FileTail read_lines(platform::Platform& directory, std::string_view name, std::size_t chunk_bytes,
                    const std::function<void(std::string_view line)>& line) {
  std::string split;  // a line begun in one piece and ended in a later one
  FileTail tail;
  tail.present = read_in_chunks(directory, name, chunk_bytes, [&](std::span<const std::uint8_t> piece) {
    std::string_view text = as_text(piece);
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
      if (split.empty()) {
        line(text.substr(0, end));
      } else {
        // A feed that is the first byte of a piece appends nothing here, and the line carried over
        // is passed on as it stands.
        split.append(text.substr(0, end));
        line(split);
        split.clear();
      }
      text.remove_prefix(end + 1);
    }
    split.append(text);
  });
  tail.tail_bytes = split.size();
  return tail;
}

AppendedFile::AppendedFile(platform::Platform& directory, std::string name, std::size_t chunk_bytes)
    : directory_(directory), name_(std::move(name)), chunk_bytes_(std::max<std::size_t>(chunk_bytes, 1)) {
  if (const int code = directory_.open_record_file(name_); code != 0) record_file_failed(directory_, code);
  // Held locked, its chunks reach the disk in one flush at the end rather than one each.
  if (const int code = directory_.lock_record_file(name_); code != 0) record_file_failed(directory_, code);
  // Set only once the lock is held, as the destructor unlocks by this flag.
  locked_ = true;
  pending_.reserve(chunk_bytes_);
}

AppendedFile::~AppendedFile() {
  if (locked_) directory_.unlock_record_file(name_);
}

void AppendedFile::append(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t taken = std::min(chunk_bytes_ - pending_.size(), bytes.size());
    pending_.append(bytes.substr(0, taken));
    bytes.remove_prefix(taken);
    if (pending_.size() == chunk_bytes_) write_pending();
  }
}

void AppendedFile::append(std::span<const std::uint8_t> bytes) { append(as_text(bytes)); }

// With chunks of 8 and 5 bytes pending in a new file, padding to 20 adds 3 zeros and writes, adds
// 8 and writes, then leaves 4 pending.
void AppendedFile::pad_to(std::uint64_t size) {
  while (this->size() < size) {
    const auto zeros =
        static_cast<std::size_t>(std::min<std::uint64_t>(chunk_bytes_ - pending_.size(), size - this->size()));
    pending_.append(zeros, '\0');
    if (pending_.size() == chunk_bytes_) write_pending();
  }
}

void AppendedFile::write_pending() {
  if (pending_.empty()) return;
  if (const int code = directory_.write_at_unflushed(name_, written_, as_bytes(pending_)); code != 0) {
    record_file_failed(directory_, code);
  }
  // Moves on only after a successful write, so size() counts no byte twice or too few.
  written_ += pending_.size();
  pending_.clear();
}

void AppendedFile::finish() {
  write_pending();
  if (const int code = directory_.flush_record_file(name_); code != 0) record_file_failed(directory_, code);
  // Cleared after the flush: if that throws, the destructor still unlocks, and otherwise it does
  // not unlock again.
  locked_ = false;
  directory_.unlock_record_file(name_);
}

}  // namespace course
