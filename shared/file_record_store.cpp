// FileRecordStore: the record files' steps over the Platform's file calls.
#include "shared/file_record_store.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "shared/activity_log.h"
#include "shared/name_hash.h"
#include "shared/progress_codec.h"
#include "shared/record_format.h"
#include "shared/record_rules.h"

namespace course {

namespace {

constexpr std::size_t scan_chunk_bytes = 64 * 1024;

// Where a scan by names ended.
struct FoundRecord {
  std::int32_t record_number = 0;  // 0: no whole record matched
  std::vector<std::uint8_t> bytes;
};

// Reads `file` from its first record on, in chunks of whole records, until a
// whole record matches the names or the file ends (a partial record at the
// end is no match). A failed read stops the scan with its code.
int find_by_names(platform::Platform& platform, std::string_view file, std::size_t record_size,
                  std::string_view last_name, std::string_view first_name, FoundRecord& found) {
  found = {};
  const StoredNames names(last_name, first_name);
  std::vector<std::uint8_t> chunk(scan_chunk_bytes / record_size * record_size);
  std::uint64_t offset = 0;
  std::int32_t number = 0;
  for (;;) {
    std::size_t bytes_read = 0;
    if (const int code = platform.read_at(file, offset, chunk, bytes_read); code != platform::error::ok) return code;
    bytes_read = std::min(bytes_read, chunk.size());
    const std::size_t whole = bytes_read / record_size;
    for (std::size_t i = 0; i < whole; ++i) {
      ++number;
      const std::span<const std::uint8_t> record(chunk.data() + i * record_size, record_size);
      if (names.match(record)) {
        found.record_number = number;
        found.bytes.assign(record.begin(), record.end());
        return platform::error::ok;
      }
    }
    if (bytes_read < chunk.size()) return platform::error::ok;  // end of file
    offset += bytes_read;
  }
}

// The student's entry in the roster, when there is a roster: the teacher
// writes ROSTER.DAT, the course only reads it, so a missing roster is no
// error and is never created.
int find_in_roster(platform::Platform& platform, std::string_view last_name, std::string_view first_name,
                   FoundRecord& found) {
  found = {};
  std::uint64_t size = 0;
  const int code = platform.file_size(roster_file_name, size);
  if (code == platform::error::file_not_found) return platform::error::ok;
  if (code != platform::error::ok) return code;
  return find_by_names(platform, roster_file_name, roster_record_size, last_name, first_name, found);
}

// The student's progress file and mastery ratio from the roster: the first
// record with the student's names; STUDENTS.DAT and 0.8 without one.
void apply_roster_entry(const FoundRecord& roster_match, StudentRecordState& records) {
  if (roster_match.record_number == 0) {
    records.progress_file_name = std::string(default_progress_file_name);
    records.mastery_ratio = default_mastery_ratio;
    return;
  }
  place_by_roster_entry(parse_roster_record(roster_match.bytes), records);
}

// The placement a whole roster record gives its student.
void apply_roster_record(std::span<const std::uint8_t> record, StudentRecordState& placement) {
  apply_roster_entry(FoundRecord{.record_number = 1, .bytes = {record.begin(), record.end()}}, placement);
}

// The roster's placement of the names: their progress file and ratio.
int place_by_roster(platform::Platform& platform, std::string_view last_name, std::string_view first_name,
                    StudentRecordState& placement) {
  FoundRecord roster_match;
  if (int code = find_in_roster(platform, last_name, first_name, roster_match); code != platform::error::ok)
    return code;
  apply_roster_entry(roster_match, placement);
  return platform::error::ok;
}

std::uint64_t record_offset(std::int32_t record_number) {
  return static_cast<std::uint64_t>(record_number - 1) * progress_record_size;
}

// Record number a record appended to a file of `size` bytes gets: after the
// last whole record, so a partial tail (a record cut short) is overwritten
// and no whole record is touched.
std::int32_t appended_record_number(std::uint64_t size) {
  return static_cast<std::int32_t>(size / progress_record_size + 1);
}

// Runs `step` with the progress file locked against the other courses on
// the directory, and releases the lock however the step ends. The lock is
// held for one attempt only: the error handler and its wait for the space
// bar run with the file free.
template <class Step>
int under_lock(platform::Platform& platform, const std::string& file, Step step) {
  if (const int code = platform.lock_record_file(file); code != platform::error::ok) return code;
  struct Unlock {
    platform::Platform& platform;
    const std::string& file;
    ~Unlock() { platform.unlock_record_file(file); }
  } unlock{platform, file};
  return step();
}

// A lookup or a save: `attempt` under the file's lock, then its writes
// flushed to the disk once the lock is free again for the other courses.
template <class Attempt>
int under_lock_then_flushed(platform::Platform& platform, const std::string& file, Attempt attempt) {
  if (const int code = under_lock(platform, file, attempt); code != platform::error::ok) return code;
  return platform.flush_record_file(file);
}

// The student's record in the progress file, found by name or appended
// (names and 144 "0") after the last whole record, in one attempt under the
// file's lock, so that a name is never appended twice and two new names
// never get one record number.
int find_or_append_attempt(platform::Platform& platform, const std::string& file, std::string_view last_name,
                           std::string_view first_name, StudentRecord& found) {
  return under_lock_then_flushed(platform, file, [&] {
    if (int code = platform.open_record_file(file); code != platform::error::ok) return code;
    FoundRecord own;
    if (int code = find_by_names(platform, file, progress_record_size, last_name, first_name, own);
        code != platform::error::ok)
      return code;
    if (own.record_number != 0) {
      found = {.record_number = own.record_number, .progress_digits = progress_digits_of(own.bytes)};
      return platform::error::ok;
    }
    std::string digits(progress_string_length, '0');
    const ProgressRecord record = make_progress_record(last_name, first_name, digits);
    std::uint64_t size = 0;
    if (int code = platform.file_size(file, size); code != platform::error::ok) return code;
    const std::int32_t number = appended_record_number(size);
    if (int code = platform.write_at_unflushed(file, record_offset(number), record); code != platform::error::ok)
      return code;
    found = {.record_number = number, .progress_digits = std::move(digits)};
    return platform::error::ok;
  });
}

// The save proper, under the progress file's lock; `written_at` gets the
// record written.
int save_record(platform::Platform& platform, const ProgressSave& save, const std::string& file,
                std::int32_t& written_at) {
  if (int code = platform.open_record_file(file); code != platform::error::ok) return code;

  // The record is found by name at its number; should it hold someone else
  // (the file was replaced since the lookup), the student's own record is
  // looked for by name, or made, rather than overwriting another student.
  std::int32_t number = save.record_number;
  std::vector<std::uint8_t> current(progress_record_size);
  std::size_t bytes_read = 0;
  if (int code = platform.read_at(file, record_offset(number), current, bytes_read); code != platform::error::ok)
    return code;
  std::optional<std::string> stored;  // the student's digits as stored now; none: appended
  if (bytes_read == progress_record_size && names_match(current, save.last_name, save.first_name)) {
    stored = progress_digits_of(current);
  } else {
    FoundRecord own;
    if (int code = find_by_names(platform, file, progress_record_size, save.last_name, save.first_name, own);
        code != platform::error::ok)
      return code;
    if (own.record_number != 0) {
      number = own.record_number;
      stored = progress_digits_of(own.bytes);
    } else {
      std::uint64_t size = 0;
      if (int code = platform.file_size(file, size); code != platform::error::ok) return code;
      number = appended_record_number(size);
    }
  }

  std::string digits(save.digits);
  if (stored && save.synced_digits.size() == progress_string_length)
    digits = merged_progress(save.digits, *stored, save.synced_digits);
  const ProgressRecord record = make_progress_record(save.last_name, save.first_name, digits);
  if (int code = platform.write_at_unflushed(file, record_offset(number), record); code != platform::error::ok)
    return code;
  written_at = number;
  return platform::error::ok;
}

}  // namespace

int FileRecordStore::find_or_add_student(std::string_view last_name, std::string_view first_name,
                                         StudentRecordState& placement, StudentRecord& record) {
  if (int code = place_by_roster(files_, last_name, first_name, placement); code != platform::error::ok) return code;
  if (int code = find_or_append_attempt(files_, placement.progress_file_name, last_name, first_name, record);
      code != platform::error::ok)
    return code;
  return files_.write_text_file(user_file_name, user_file_line(last_name, first_name));
}

int FileRecordStore::save_progress(const ProgressSave& save, StudentRecordState& placement,
                                   std::int32_t& record_number) {
  if (int code = place_by_roster(files_, save.last_name, save.first_name, placement); code != platform::error::ok)
    return code;
  const std::string& file = placement.progress_file_name;
  return under_lock_then_flushed(files_, file, [&] { return save_record(files_, save, file, record_number); });
}

namespace {

std::string stored_field(std::span<const std::uint8_t> record, std::size_t at, std::size_t width) {
  std::string text(reinterpret_cast<const char*>(record.data()) + at, width);
  const auto end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

constexpr std::size_t name_bytes = last_name_width + first_name_width;

// The two name fields as stored, blanks and all: two records hold the same
// names exactly when these bytes are equal (both fields are blank padded).
std::string_view name_key(std::span<const std::uint8_t> record) {
  return {reinterpret_cast<const char*>(record.data()), name_bytes};
}

// The size of an existing file; a missing one is `missing` and no error.
int existing_file_size(platform::Platform& platform, const std::string& file, std::uint64_t& size, bool& missing) {
  size = 0;
  const int code = platform.file_size(file, size);
  missing = code == platform::error::file_not_found;
  return missing ? platform::error::ok : code;
}

// Gives the whole records numbered first + 1 .. first + count of a file in
// order (fewer at its end), read in large chunks; `records_read` gets how
// many there were. A missing file has none.
template <class Visit>
int scan_record_range(platform::Platform& platform, const std::string& file, std::size_t record_size,
                      std::uint64_t first, std::uint64_t count, Visit visit, std::uint64_t& records_read) {
  records_read = 0;
  std::vector<std::uint8_t> chunk(scan_chunk_bytes / record_size * record_size);
  for (std::uint64_t offset = first * record_size; records_read < count;) {
    const auto wanted = static_cast<std::size_t>(
        std::min<std::uint64_t>(chunk.size() / record_size, count - records_read) * record_size);
    std::size_t got = 0;
    if (const int code = platform.read_at(file, offset, {chunk.data(), wanted}, got); code != platform::error::ok)
      return code == platform::error::file_not_found ? platform::error::ok : code;
    got = std::min(got, wanted);
    for (std::size_t at = 0; at + record_size <= got; at += record_size, ++records_read)
      visit(std::span<const std::uint8_t>(chunk.data() + at, record_size));
    if (got < wanted) return platform::error::ok;
    offset += got;
  }
  return platform::error::ok;
}

template <class Visit>
int scan_whole_file(platform::Platform& platform, const std::string& file, std::size_t record_size, Visit visit) {
  std::uint64_t ignored = 0;
  return scan_record_range(platform, file, record_size, 0, UINT64_MAX / record_size, visit, ignored);
}

// A block of records of one file, each with names not met before in the
// block, looked up by names: the class is read a bounded block at a time,
// so a class of any size needs the same memory.
class RecordBlock {
 public:
  static constexpr std::size_t npos = SIZE_MAX;

  RecordBlock(std::size_t record_size, std::size_t capacity) : record_size_(record_size) {
    std::size_t slots = 64;
    while (slots < 2 * capacity) slots *= 2;
    slots_.assign(slots, 0);
    bytes_.reserve(capacity * record_size);
    kept_.reserve(capacity);
  }

  void clear() {
    bytes_.clear();
    kept_.clear();
    std::fill(slots_.begin(), slots_.end(), 0u);
  }
  std::size_t size() const { return kept_.size(); }
  std::span<const std::uint8_t> record(std::size_t i) const { return {bytes_.data() + i * record_size_, record_size_}; }
  bool kept(std::size_t i) const { return kept_[i]; }
  void drop(std::size_t i) { kept_[i] = false; }

  // Keeps the record unless the block holds one of the same names.
  void add_first(std::span<const std::uint8_t> record) {
    const std::string_view key = name_key(record);
    std::size_t slot = find_slot(key);
    if (slots_[slot] != 0) return;
    slots_[slot] = static_cast<std::uint32_t>(size() + 1);
    bytes_.insert(bytes_.end(), record.begin(), record.end());
    kept_.push_back(true);
  }

  // The block's record of these names, or npos.
  std::size_t find(std::string_view key) const {
    const std::uint32_t held = slots_[find_slot(key)];
    return held == 0 ? npos : held - 1;
  }

 private:
  // The slot holding these names, else the free slot where they would go
  // (the table is never more than half full).
  std::size_t find_slot(std::string_view key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = names_hash(key, {}) & mask;; i = (i + 1) & mask)
      if (slots_[i] == 0 || name_key(record(slots_[i] - 1)) == key) return i;
  }

  std::size_t record_size_;
  std::vector<std::uint8_t> bytes_;
  std::vector<bool> kept_;
  std::vector<std::uint32_t> slots_;  // index + 1 into the block, 0: free
};

// Reads records first + 1 .. first + capacity of `file` into `block`, each
// name at its first record in the block, then drops every name met in an
// earlier record of the file (the lookup only ever finds the first).
int read_block(platform::Platform& platform, const std::string& file, std::size_t record_size, std::uint64_t first,
               std::size_t capacity, RecordBlock& block, std::uint64_t& records_read) {
  block.clear();
  if (const int code = scan_record_range(
          platform, file, record_size, first, capacity,
          [&](std::span<const std::uint8_t> record) { block.add_first(record); }, records_read))
    return code;
  std::uint64_t earlier = 0;
  return scan_record_range(
      platform, file, record_size, 0, first,
      [&](std::span<const std::uint8_t> record) {
        if (const std::size_t i = block.find(name_key(record)); i != RecordBlock::npos) block.drop(i);
      },
      earlier);
}

StoredName stored_names(std::span<const std::uint8_t> record) {
  return {stored_field(record, 0, last_name_width), stored_field(record, last_name_width, first_name_width)};
}

// Hands a block's members on: their names first, then each member.
class MemberOutput {
 public:
  MemberOutput(const ClassVisit& visit, const ClassBlockStart& block_start)
      : visit_(visit), block_start_(block_start) {}

  void start_block() { names_.clear(); }
  void note(std::span<const std::uint8_t> record) { names_.push_back(stored_names(record)); }
  void names_done() {
    if (block_start_ && !names_.empty()) block_start_(names_);
  }
  void visit(std::span<const std::uint8_t> names_record, std::string_view digits, const StudentRecordState& records) {
    fill_class_member(member_, stored_names(names_record), digits, records);
    visit_(member_);
  }

 private:
  const ClassVisit& visit_;
  const ClassBlockStart& block_start_;
  std::vector<StoredName> names_;
  ClassMember member_;
};

// The roster's students, a block of roster records at a time: each name at
// its first roster record, followed to the progress file it names, at the
// first record of that name there.
int visit_roster_students(platform::Platform& platform, std::size_t block_members, MemberOutput& output) {
  const std::string roster(roster_file_name);
  RecordBlock block(roster_record_size, block_members);
  std::vector<StudentRecordState> states;
  std::vector<std::string> digits;  // empty: no record found yet
  std::vector<std::string> files;
  for (std::uint64_t first = 0;; first += block_members) {
    std::uint64_t records_read = 0;
    if (const int code = read_block(platform, roster, roster_record_size, first, block_members, block, records_read))
      return code;
    states.assign(block.size(), StudentRecordState{});
    digits.assign(block.size(), std::string());
    files.clear();
    for (std::size_t i = 0; i < block.size(); ++i) {
      if (!block.kept(i)) continue;
      const auto record = block.record(i);
      apply_roster_record(record, states[i]);
      if (std::ranges::find(files, states[i].progress_file_name) == files.end())
        files.push_back(states[i].progress_file_name);
    }
    // Each progress file the block's students are sent to, read once for all of them.
    for (const std::string& file : files) {
      const auto take_record = [&](std::span<const std::uint8_t> record) {
        const std::size_t i = block.find(name_key(record));
        if (i == RecordBlock::npos || !block.kept(i) || !digits[i].empty() || states[i].progress_file_name != file)
          return;
        digits[i] = progress_digits_of(record);
      };
      // Locking would create a missing file: the report writes nothing.
      std::uint64_t size = 0;
      bool missing = false;
      if (const int code = existing_file_size(platform, file, size, missing)) return code;
      if (missing) continue;
      const auto scan = [&] { return scan_whole_file(platform, file, progress_record_size, take_record); };
      if (const int code = under_lock(platform, file, scan)) return code;
    }
    // A student without a record is left out.
    output.start_block();
    for (std::size_t i = 0; i < block.size(); ++i)
      if (block.kept(i) && !digits[i].empty()) output.note(block.record(i));
    output.names_done();
    for (std::size_t i = 0; i < block.size(); ++i)
      if (block.kept(i) && !digits[i].empty()) output.visit(block.record(i), digits[i], states[i]);
    if (records_read < block_members) return platform::error::ok;
  }
}

// Everyone of STUDENTS.DAT the roster does not name, at their first record,
// a block of records at a time.
int visit_unrostered_students(platform::Platform& platform, std::size_t block_members, bool roster_present,
                              MemberOutput& output) {
  const std::string file(default_progress_file_name);
  const std::string roster(roster_file_name);
  RecordBlock block(progress_record_size, block_members);
  const StudentRecordState unrostered;
  for (std::uint64_t first = 0;; first += block_members) {
    std::uint64_t records_read = 0;
    if (const int code = under_lock(platform, file, [&] {
          return read_block(platform, file, progress_record_size, first, block_members, block, records_read);
        }))
      return code;
    if (roster_present) {
      const auto drop_rostered = [&](std::span<const std::uint8_t> record) {
        if (const std::size_t i = block.find(name_key(record)); i != RecordBlock::npos) block.drop(i);
      };
      if (const int code = scan_whole_file(platform, roster, roster_record_size, drop_rostered)) return code;
    }
    output.start_block();
    for (std::size_t i = 0; i < block.size(); ++i)
      if (block.kept(i)) output.note(block.record(i));
    output.names_done();
    for (std::size_t i = 0; i < block.size(); ++i)
      if (block.kept(i)) output.visit(block.record(i), progress_digits_of(block.record(i)), unrostered);
    if (records_read < block_members) return platform::error::ok;
  }
}

}  // namespace

int FileRecordStore::for_each_class_member(const ClassVisit& visit, const ClassBlockStart& block_start,
                                           std::size_t block_members) {
  platform::Platform& platform = files_;
  block_members = std::max<std::size_t>(block_members, 1);
  MemberOutput output(visit, block_start);
  std::uint64_t size = 0;
  bool roster_missing = false;
  if (const int code = existing_file_size(platform, std::string(roster_file_name), size, roster_missing)) return code;
  if (!roster_missing)
    if (const int code = visit_roster_students(platform, block_members, output)) return code;
  bool students_missing = false;
  if (const int code = existing_file_size(platform, std::string(default_progress_file_name), size, students_missing))
    return code;
  if (students_missing) return platform::error::ok;
  return visit_unrostered_students(platform, block_members, !roster_missing, output);
}

int FileRecordStore::read_student(std::string_view last_name, std::string_view first_name,
                                  StudentRecordState& placement, StudentRecord& record) {
  record = {};
  if (int code = place_by_roster(files_, last_name, first_name, placement); code != platform::error::ok) return code;
  const std::string& file = placement.progress_file_name;
  // Locking would create a missing file: a read writes nothing.
  std::uint64_t size = 0;
  bool missing = false;
  if (const int code = existing_file_size(files_, file, size, missing); code != platform::error::ok || missing)
    return code;
  FoundRecord own;
  if (const int code = under_lock(files_, file, [&] {
        return find_by_names(files_, file, progress_record_size, last_name, first_name, own);
      }))
    return code;
  if (own.record_number != 0)
    record = {.record_number = own.record_number, .progress_digits = progress_digits_of(own.bytes)};
  return platform::error::ok;
}

int FileRecordStore::list_roster_classes(std::vector<RosterClass>& classes) {
  classes.clear();
  std::unordered_set<std::string> seen;  // name fields of the roster students met
  const auto take = [&](std::span<const std::uint8_t> record) {
    if (!seen.emplace(name_key(record)).second) return;
    StudentRecordState placement;
    apply_roster_record(record, placement);
    auto found = std::ranges::find(classes, placement.progress_file_name, &RosterClass::progress_file_name);
    if (found == classes.end()) found = classes.insert(classes.end(), {placement.progress_file_name, {}});
    found->students.push_back(stored_names(record));
  };
  return scan_whole_file(files_, std::string(roster_file_name), roster_record_size, take);
}

int FileRecordStore::append_visit(const ActivityEntry& entry) { return append_activity_entry(files_, entry); }

ActivityLogReading FileRecordStore::read_activity_log(const VisitWanted& wanted, const ActivityFound& found,
                                                      LogCheck check) {
  return course::read_activity_log(files_, wanted, found, check);
}

}  // namespace course
