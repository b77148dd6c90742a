// The logs' shared steps over the Platform's file calls.
#include "shared/log_file.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace course {

namespace {

// Appends to, reads and rewrites line-based text logs, and escapes and splits the fields of their
// lines. Both writers take the file's lock, measure the file, write unflushed, let LogLock free
// the lock and flush last. Reading takes no lock: read_log_lines cuts chunks into lines, and
// read_log_entries filters those for its callback. Nothing is kept between calls, and a failed
// step ends the work with the platform's code. The field helpers touch no file; a list must be
// split before its pieces are unescaped, or a separator inside a piece would count as a real one.
constexpr std::size_t read_chunk_bytes = 256 * 1024;

// Releases a log's lock however the step ends.
struct LogLock {
  // Both members only refer to the caller's objects, so the guard must not outlive them.
  platform::Platform& platform;
  std::string_view file;
  ~LogLock() { platform.unlock_record_file(file); }
};

// A view, not a copy: the text must stay alive and unchanged until the write has returned.
std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The line appended under the log's lock (not yet flushed).
int append_line_locked(platform::Platform& platform, std::string_view file, std::string_view heading,
                       const std::string& line) {
  // The lock comes before the size is read. Otherwise two courses could find the same size and
  // write their lines over each other. The guard is made only after this succeeds, so a lock that
  // was not gained is never released.
  if (const int code = platform.lock_record_file(file)) return code;
  const LogLock lock{platform, file};
  std::uint64_t size = 0;
  if (const int code = platform.file_size(file, size)) return code;
  std::string text;
  if (size == 0) {
    // Nothing is put between heading and line, so the heading must bring its own line feed.
    text = heading;
  } else {
    // A log whose last line was cut short (a crash, a full disk) gets the
    // new line on a line of its own; the cut one stays unreadable.
    std::uint8_t last = 0;
    std::size_t got = 0;
    if (const int code = platform.read_at(file, size - 1, {&last, 1}, got)) return code;
    if (got == 1 && last != '\n') text = "\n";
  }
  text += line;
  // The size found under the lock is the offset of the write, which makes it an append. Heading or
  // mending line feed and the line go out in one call.
  return platform.write_at_unflushed(file, size, bytes_of(text));
}

}  // namespace

int append_log_line(platform::Platform& platform, std::string_view file, std::string_view heading,
                    const std::string& line) {
  // The lock is already free when this returns, as the guard ends with the inner function. An
  // error from the flush below therefore comes after the line was written, and does not mean that
  // the line is absent.
  if (const int code = append_line_locked(platform, file, heading, line)) return code;
  return platform.flush_record_file(file);
}

LogFileReading read_log_lines(platform::Platform& platform, std::string_view file, std::size_t longest_line_bytes,
                              const std::function<void(std::string_view)>& line_found,
                              const std::function<void()>& overlong) {
  LogFileReading reading;
  std::uint64_t size = 0;
  if (const int code = platform.file_size(file, size)) {
    // A missing log is no error: present stays false and error_code 0. With another failure
    // present is false too, so callers must look at the code to tell the two apart.
    if (code != platform::error::file_not_found) reading.error_code = code;
    return reading;
  }
  reading.present = true;
  std::vector<std::uint8_t> chunk(read_chunk_bytes);
  std::string pending;          // the start of a line that goes on in the next chunk
  bool pending_overlong = false;  // the line being read is longer than any line of the log
  for (std::uint64_t offset = 0; offset < size;) {
    const auto to_read = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), size - offset));
    std::size_t got = 0;
    if (const int code = platform.read_at(file, offset, {chunk.data(), to_read}, got)) {
      reading.error_code = code;
      return reading;
    }
    // The file may have become shorter since its size was taken; without this the offset would
    // stand still and the loop never end.
    if (got == 0) break;
    offset += got;
    const std::string_view text(reinterpret_cast<const char*>(chunk.data()), got);
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
      std::string_view line = text.substr(start, end - start);
      // The line began in an earlier chunk. The view then points into pending, or into the chunk
      // otherwise, so line_found must copy whatever it wants to keep.
      if (!pending.empty()) {
        pending += line;
        line = pending;
      }
      // Done after the joining, because a CR may end one chunk and its line feed start the next.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (pending_overlong) {
        overlong();
      } else {
        line_found(line);
      }
      pending.clear();
      pending_overlong = false;
    }
    // Keeps the unfinished tail for the next chunk. What is left here after the last chunk has no
    // line feed and is dropped.
    if (!pending_overlong) pending += text.substr(start);
    if (pending.size() > longest_line_bytes) {
      // The text is let go, so a file without line feeds cannot fill the memory; the flag stays
      // set until the line's end is found.
      pending_overlong = true;
      pending.clear();
    }
  }
  return reading;
}

LogEntriesReading read_log_entries(platform::Platform& platform, std::string_view file,
                                   std::size_t longest_line_bytes,
                                   const std::function<bool(std::string_view)>& take_entry) {
  LogEntriesReading reading;
  const LogFileReading read = read_log_lines(
      platform, file, longest_line_bytes,
      [&](std::string_view line) {
        // The order of the tests matters: take_entry is not called for blank lines and headings,
        // and these do not count as ignored.
        if (!line.empty() && line.front() != '#' && !take_entry(line)) ++reading.ignored_lines;
      },
      [&] { ++reading.ignored_lines; });
  reading.present = read.present;
  reading.error_code = read.error_code;
  return reading;
}

int rewrite_log(platform::Platform& platform, std::string_view file,
                const std::function<std::string(std::string_view)>& rewrite) {
  std::uint64_t size = 0;
  if (const int code = platform.file_size(file, size))
    return code == platform::error::file_not_found ? platform::error::ok : code;
  if (const int code = platform.lock_record_file(file)) return code;
  int code = platform::error::ok;
  {
    const LogLock lock{platform, file};
    // Measured again, since another course may have appended between the first look and the lock;
    // the old size would leave its lines out of the rewriting.
    code = platform.file_size(file, size);
    std::vector<std::uint8_t> old_bytes(static_cast<std::size_t>(size));
    std::size_t got = 0;
    if (code == 0) code = platform.read_at(file, 0, old_bytes, got);
    if (code == 0) {
      std::string text = rewrite({reinterpret_cast<const char*>(old_bytes.data()), got});
      // The file is rewritten where it is, so that a course waiting for the
      // lock appends to this very file; a shorter text is made up with
      // empty lines, which every reader passes over.
      if (text.size() < got) text.append(got - text.size(), '\n');
      code = platform.write_at_unflushed(file, 0, bytes_of(text));
    }
  }
  if (code != 0) return code;
  return platform.flush_record_file(file);
}

// The extra character is written as a backslash and itself: with ',' the text a,b becomes a\,b. It
// must not be t, n or r, whose escapes are read back as tab, line feed and CR.
std::string escape_log_field(std::string_view text, char also) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    switch (ch) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        if (ch == also) out += '\\';
        out += ch;
    }
  }
  return out;
}

// The field must not be a view of text, which is cleared first. After a false return text holds
// the part decoded so far.
bool unescape_log_field(std::string_view field, std::string& text) {
  text.clear();
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      text += field[i];
      continue;
    }
    if (++i == field.size()) return false;
    switch (field[i]) {
      case 't': text += '\t'; break;
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      // Covers the backslash itself and the extra separator of escape_log_field; another unknown
      // escape also gives its bare character.
      default: text += field[i];
    }
  }
  return true;
}

// The pieces are views into text and keep their escapes: a\,b,c split at ',' gives a\,b and c.
// Empty text gives one empty piece, and a separator at the end gives an empty last one.
std::vector<std::string_view> split_escaped(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      // Steps over the escaped character, so neither an escaped separator nor the second of two
      // backslashes is looked at.
      ++i;
    } else if (text[i] == separator) {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  pieces.push_back(text.substr(std::min(start, text.size())));
  return pieces;
}

bool is_log_time_text(std::string_view text) {
  static constexpr std::string_view pattern = "dddd-dd-dd dd:dd:dd";
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // A 'd' stands for one digit and other places must match exactly. Only the shape is tested, so
    // a month of 13 passes.
    if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) return false;
  }
  return true;
}

}  // namespace course
