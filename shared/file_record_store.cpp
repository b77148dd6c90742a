// FileRecordStore: the record files' steps over the Platform's file calls.
#include "shared/file_record_store.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "shared/activity_log.h"
#include "shared/cp437_text.h"
#include "shared/log_file.h"
#include "shared/name_hash.h"
#include "shared/progress_codec.h"
#include "shared/record_format.h"
#include "shared/record_rules.h"
#include "shared/removed_log.h"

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

  // Keeps the record unless the block holds one of the same names; a
  // removed student's record (blank names) is nobody's.
  void add_first(std::span<const std::uint8_t> record) {
    const std::string_view key = name_key(record);
    if (key.find_first_not_of(' ') == std::string_view::npos) return;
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
    if (!seen.emplace(name_key(record)).second || name_key(record).find_first_not_of(' ') == std::string_view::npos)
      return;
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

int FileRecordStore::append_attempt(const AttemptEntry& entry) { return append_attempt_entry(files_, entry); }

AttemptsLogReading FileRecordStore::read_attempts(const AttemptFound& found) {
  return read_attempts_log(files_, found);
}

int FileRecordStore::append_change(const ChangeEntry& entry) { return append_change_entry(files_, entry); }

ChangeLogReading FileRecordStore::read_changes(const ChangeFound& found) { return read_change_log(files_, found); }

// ---- A teacher's changes ---------------------------------------------------

namespace {

std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The name fields of a record: the names cut and blank padded, as stored.
std::string name_fields(const StoredName& names) {
  std::string fields = field_name(names.last_name, last_name_width);
  fields.resize(last_name_width, ' ');
  fields += field_name(names.first_name, first_name_width);
  fields.resize(name_bytes, ' ');
  return fields;
}

std::string roster_record(const StoredName& names, std::string_view class_file) {
  std::string record = name_fields(names) + std::string(class_file.substr(0, file_name_width));
  record.resize(name_bytes + file_name_width, ' ');
  record += static_cast<char>(added_threshold_hundredths & 0xFF);
  record += static_cast<char>((added_threshold_hundredths >> 8) & 0xFF);
  record += ' ';
  return record;
}

std::uint64_t whole_records_end(std::uint64_t size, std::size_t record_size) { return size / record_size * record_size; }

// The roster's records of these names (numbers from 1), in order.
int roster_records_of(platform::Platform& platform, const StoredName& names, std::vector<std::uint64_t>& numbers) {
  numbers.clear();
  const std::string key = name_fields(names);
  std::uint64_t number = 0;
  return scan_whole_file(platform, std::string(roster_file_name), roster_record_size,
                         [&](std::span<const std::uint8_t> record) {
                           ++number;
                           if (name_key(record) == key) numbers.push_back(number);
                         });
}

// Writes the name fields of record `number` of `file`.
int write_names_at(platform::Platform& platform, const std::string& file, std::size_t record_size,
                   std::uint64_t number, const std::string& fields) {
  return platform.write_at_unflushed(file, (number - 1) * record_size, bytes_of(fields));
}

// Where the sign-in would look for the names: the roster's class, and the
// record there (record_number 0: none).
struct Placed {
  StudentRecordState placement;
  FoundRecord record;
};
int place_and_find(platform::Platform& platform, const StoredName& names, Placed& placed) {
  placed = {};
  if (const int code = place_by_roster(platform, names.last_name, names.first_name, placed.placement)) return code;
  const std::string& file = placed.placement.progress_file_name;
  std::uint64_t size = 0;
  bool missing = false;
  if (const int code = existing_file_size(platform, file, size, missing); code != 0 || missing) return code;
  return find_by_names(platform, file, progress_record_size, names.last_name, names.first_name, placed.record);
}

// The same for a change of the student: refused not_found without a record.
int place_student(platform::Platform& platform, const StoredName& names, Placed& placed, ChangeRefusal& refused) {
  refused = ChangeRefusal::none;
  if (const int code = place_and_find(platform, names, placed)) return code;
  if (placed.record.record_number == 0) refused = ChangeRefusal::not_found;
  return platform::error::ok;
}

// The names of every line of a log whose names are `from` given `to`.
std::string renamed_log_text(std::string_view text, const StoredName& from, const StoredName& to) {
  const std::string from_last = escape_log_field(cp437_to_utf8(from.last_name));
  const std::string from_first = escape_log_field(cp437_to_utf8(from.first_name));
  const std::string to_last = escape_log_field(cp437_to_utf8(to.last_name));
  const std::string to_first = escape_log_field(cp437_to_utf8(to.first_name));
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end + 1;
    const std::string_view line = text.substr(start, end - start);
    std::vector<std::string_view> fields = split_escaped(line, '\t');
    if (fields.size() > 4 && fields[2] == from_last && fields[3] == from_first) {
      out.append(line.substr(0, static_cast<std::size_t>(fields[2].data() - line.data())));
      out += to_last + '\t' + to_first;
      out.append(line.substr(static_cast<std::size_t>(fields[3].data() + fields[3].size() - line.data())));
    } else {
      out.append(line);
    }
    start = end;
  }
  return out;
}

// Each name's last line of REMOVED.LOG, in order of those lines.
int read_removed(platform::Platform& platform, std::vector<RemovedLine>& last_lines) {
  last_lines.clear();
  const LogEntriesReading reading =
      read_log_entries(platform, removed_file_name, removed_line_longest_bytes, [&](std::string_view text) {
        auto line = parse_removed_line(text);
        if (!line) return false;
        std::erase_if(last_lines, [&](const RemovedLine& l) { return l.names == line->names; });
        last_lines.push_back(std::move(*line));
        return true;
      });
  return reading.error_code;
}

// The record's name fields are blank: a removed student's place.
int record_is_blank(platform::Platform& platform, const std::string& file, std::size_t record_size,
                    std::uint64_t number, bool& blank) {
  std::vector<std::uint8_t> record(record_size);
  std::size_t got = 0;
  if (const int code = platform.read_at(file, (number - 1) * record_size, record, got)) return code;
  blank = got == record_size && name_key(record).find_first_not_of(' ') == std::string_view::npos;
  return platform::error::ok;
}

template <class Step>
int under_roster_lock_if(platform::Platform& platform, bool lock, Step step) {
  if (!lock) return step();
  return under_lock_then_flushed(platform, std::string(roster_file_name), step);
}

}  // namespace

int FileRecordStore::add_students(const std::vector<NewStudent>& students, std::vector<std::size_t>& taken) {
  platform::Platform& platform = files_;
  taken.clear();
  const bool any_class = std::ranges::any_of(students, [](const NewStudent& s) { return !s.class_file.empty(); });
  // The roster, then each class in order of name, so that two teachers'
  // changes never wait on each other in a circle.
  std::vector<std::string> files;
  return under_roster_lock_if(platform, any_class, [&]() -> int {
    struct Planned {
      std::string file;
      bool roster_line = false;
    };
    std::vector<Planned> planned(students.size());
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < students.size(); ++i) {
      const NewStudent& student = students[i];
      if (!seen.insert(name_fields(student.names)).second) {
        taken.push_back(i);
        continue;
      }
      FoundRecord rostered;
      if (const int code = find_in_roster(platform, student.names.last_name, student.names.first_name, rostered))
        return code;
      StudentRecordState placement;
      apply_roster_entry(rostered, placement);
      if (!student.class_file.empty() && rostered.record_number != 0 &&
          placement.progress_file_name != student.class_file) {
        taken.push_back(i);
        continue;
      }
      planned[i] = {.file = student.class_file.empty() ? placement.progress_file_name : student.class_file,
                    .roster_line = !student.class_file.empty() && rostered.record_number == 0};
      Placed placed;
      std::uint64_t size = 0;
      bool missing = false;
      if (const int code = existing_file_size(platform, planned[i].file, size, missing)) return code;
      if (!missing) {
        if (const int code = under_lock(platform, planned[i].file, [&] {
              return find_by_names(platform, planned[i].file, progress_record_size, student.names.last_name,
                                   student.names.first_name, placed.record);
            }))
          return code;
      }
      if (placed.record.record_number != 0) taken.push_back(i);
    }
    if (!taken.empty()) return platform::error::ok;

    // Roster lines first: a retry after a crash between the two finds the
    // names sent to their class without a record, and adds only that.
    std::string roster_lines;
    for (std::size_t i = 0; i < students.size(); ++i)
      if (planned[i].roster_line) roster_lines += roster_record(students[i].names, students[i].class_file);
    if (!roster_lines.empty()) {
      const std::string roster(roster_file_name);
      if (const int code = platform.open_record_file(roster)) return code;
      std::uint64_t size = 0;
      if (const int code = platform.file_size(roster, size)) return code;
      if (const int code = platform.write_at_unflushed(roster, whole_records_end(size, roster_record_size),
                                                       bytes_of(roster_lines)))
        return code;
    }
    for (const Planned& p : planned)
      if (std::ranges::find(files, p.file) == files.end()) files.push_back(p.file);
    std::ranges::sort(files);
    for (const std::string& file : files) {
      const int code = under_lock_then_flushed(platform, file, [&]() -> int {
        if (const int open = platform.open_record_file(file)) return open;
        std::string records;
        for (std::size_t i = 0; i < students.size(); ++i) {
          if (planned[i].file != file) continue;
          const ProgressRecord record = make_progress_record(
              students[i].names.last_name, students[i].names.first_name, std::string(progress_string_length, '0'));
          records.append(record.begin(), record.end());
        }
        std::uint64_t size = 0;
        if (const int got = platform.file_size(file, size)) return got;
        return platform.write_at_unflushed(file, whole_records_end(size, progress_record_size), bytes_of(records));
      });
      if (code != 0) return code;
    }
    return platform::error::ok;
  });
}

int FileRecordStore::rename_student(const StoredName& from, const StoredName& to, ChangeRefusal& refused) {
  platform::Platform& platform = files_;
  refused = ChangeRefusal::none;
  Placed old_place;
  if (const int code = place_and_find(platform, from, old_place)) return code;
  const std::string& file = old_place.placement.progress_file_name;
  // A rename cut short after the record: the roster and logs are finished.
  FoundRecord resumed;
  if (old_place.record.record_number == 0) {
    std::uint64_t size = 0;
    bool missing = false;
    if (const int code = existing_file_size(platform, file, size, missing)) return code;
    if (!missing)
      if (const int code = find_by_names(platform, file, progress_record_size, to.last_name, to.first_name, resumed))
        return code;
    std::vector<std::uint64_t> rostered_from;
    if (const int code = roster_records_of(platform, from, rostered_from)) return code;
    if (resumed.record_number == 0 || rostered_from.empty()) {
      refused = ChangeRefusal::not_found;
      return platform::error::ok;
    }
  } else {
    std::vector<std::uint64_t> rostered_to;
    if (const int code = roster_records_of(platform, to, rostered_to)) return code;
    Placed new_place;
    if (const int code = place_and_find(platform, to, new_place)) return code;
    FoundRecord in_class;
    if (const int code = find_by_names(platform, file, progress_record_size, to.last_name, to.first_name, in_class))
      return code;
    if (!rostered_to.empty() || new_place.record.record_number != 0 || in_class.record_number != 0) {
      refused = ChangeRefusal::name_taken;
      return platform::error::ok;
    }
    const int code = under_lock_then_flushed(platform, file, [&]() -> int {
      FoundRecord own;
      if (const int found =
              find_by_names(platform, file, progress_record_size, from.last_name, from.first_name, own))
        return found;
      if (own.record_number == 0) return platform::error::ok;  // renamed meanwhile
      return write_names_at(platform, file, progress_record_size, static_cast<std::uint64_t>(own.record_number),
                            name_fields(to));
    });
    if (code != 0) return code;
  }
  std::vector<std::uint64_t> rostered;
  if (const int code = roster_records_of(platform, from, rostered)) return code;
  if (!rostered.empty()) {
    const int code = under_lock_then_flushed(platform, std::string(roster_file_name), [&]() -> int {
      for (const std::uint64_t number : rostered)
        if (const int wrote = write_names_at(platform, std::string(roster_file_name), roster_record_size, number,
                                             name_fields(to)))
          return wrote;
      return platform::error::ok;
    });
    if (code != 0) return code;
  }
  const auto rename_lines = [&](std::string_view text) { return renamed_log_text(text, from, to); };
  if (const int code = rewrite_log(platform, activity_log_file_name, rename_lines)) return code;
  return rewrite_log(platform, attempts_log_file_name, rename_lines);
}

int FileRecordStore::change_progress(const StoredName& names, const ProgressChange& change, std::string& before,
                                     std::string& after, ChangeRefusal& refused) {
  platform::Platform& platform = files_;
  Placed placed;
  if (const int code = place_student(platform, names, placed, refused); code != 0 || refused != ChangeRefusal::none)
    return code;
  const std::string& file = placed.placement.progress_file_name;
  return under_lock_then_flushed(platform, file, [&]() -> int {
    FoundRecord own;
    if (const int code = find_by_names(platform, file, progress_record_size, names.last_name, names.first_name, own))
      return code;
    if (own.record_number == 0) {
      refused = ChangeRefusal::not_found;
      return platform::error::ok;
    }
    before = progress_digits_of(own.bytes);
    after = change(before);
    const ProgressRecord record = make_progress_record(names.last_name, names.first_name, after);
    return platform.write_at_unflushed(file, record_offset(own.record_number), record);
  });
}

int FileRecordStore::remove_student(const StoredName& names, ChangeRefusal& refused) {
  platform::Platform& platform = files_;
  Placed placed;
  if (const int code = place_student(platform, names, placed, refused); code != 0 || refused != ChangeRefusal::none)
    return code;
  RemovedLine line{.removed = true,
                   .class_file = placed.placement.progress_file_name,
                   .record_number = static_cast<std::uint64_t>(placed.record.record_number),
                   .names = names,
                   .roster_records = {}};
  if (const int code = roster_records_of(platform, names, line.roster_records)) return code;
  // Kept aside first: a removal cut short is finished by a retry, and what
  // was blanked can always be restored.
  if (const int code = append_log_line(platform, removed_file_name, removed_heading, removed_line(line))) return code;
  const std::string blank(name_bytes, ' ');
  if (const int code = under_lock_then_flushed(platform, line.class_file, [&] {
        return write_names_at(platform, line.class_file, progress_record_size, line.record_number, blank);
      }))
    return code;
  if (line.roster_records.empty()) return platform::error::ok;
  return under_lock_then_flushed(platform, std::string(roster_file_name), [&]() -> int {
    for (const std::uint64_t number : line.roster_records)
      if (const int code =
              write_names_at(platform, std::string(roster_file_name), roster_record_size, number, blank))
        return code;
    return platform::error::ok;
  });
}

int FileRecordStore::restore_student(const StoredName& names, ChangeRefusal& refused) {
  platform::Platform& platform = files_;
  refused = ChangeRefusal::none;
  std::vector<RemovedLine> lines;
  if (const int code = read_removed(platform, lines)) return code;
  const auto found = std::ranges::find_if(lines, [&](const RemovedLine& l) { return l.names == names && l.removed; });
  if (found == lines.end()) {
    refused = ChangeRefusal::not_removed;
    return platform::error::ok;
  }
  RemovedLine line = *found;
  Placed placed;
  if (const int code = place_and_find(platform, names, placed)) return code;
  std::vector<std::uint64_t> rostered;
  if (const int code = roster_records_of(platform, names, rostered)) return code;
  bool blank = false;
  if (const int code = record_is_blank(platform, line.class_file, progress_record_size, line.record_number, blank))
    return code;
  const bool restored_before = placed.record.record_number == static_cast<std::int32_t>(line.record_number) &&
                               placed.placement.progress_file_name == line.class_file;
  if (!restored_before && (placed.record.record_number != 0 || !rostered.empty() || !blank)) {
    refused = ChangeRefusal::name_taken;
    return platform::error::ok;
  }
  const std::string fields = name_fields(names);
  // The roster first, so the restored record is found where it was.
  if (!line.roster_records.empty()) {
    const int code = under_lock_then_flushed(platform, std::string(roster_file_name), [&]() -> int {
      for (const std::uint64_t number : line.roster_records) {
        bool roster_blank = false;
        if (const int read = record_is_blank(platform, std::string(roster_file_name), roster_record_size, number,
                                             roster_blank))
          return read;
        if (!roster_blank) continue;  // a line the teacher wrote over since
        if (const int wrote =
                write_names_at(platform, std::string(roster_file_name), roster_record_size, number, fields))
          return wrote;
      }
      return platform::error::ok;
    });
    if (code != 0) return code;
  }
  if (!restored_before)
    if (const int code = under_lock_then_flushed(platform, line.class_file, [&] {
          return write_names_at(platform, line.class_file, progress_record_size, line.record_number, fields);
        }))
      return code;
  line.removed = false;
  return append_log_line(platform, removed_file_name, removed_heading, removed_line(line));
}

int FileRecordStore::list_removed_students(std::vector<StoredName>& removed) {
  removed.clear();
  std::vector<RemovedLine> lines;
  if (const int code = read_removed(files_, lines)) return code;
  for (const RemovedLine& line : lines)
    if (line.removed) removed.push_back(line.names);
  return platform::error::ok;
}

int FileRecordStore::signed_in_students(std::vector<StoredName>& names) {
  names.clear();
  std::vector<std::uint8_t> bytes;
  const int code = files_.read_whole_file(user_file_name, bytes);
  if (code == platform::error::file_not_found) return platform::error::ok;
  if (code != 0) return code;
  std::string line(bytes.begin(), bytes.end());
  if (const std::size_t end = line.find_first_of("\r\n"); end != std::string::npos) line.erase(end);
  // The last name fills one or two 14-column print zones, the first name follows.
  constexpr std::size_t zone = 14;
  if (line.size() <= zone) return platform::error::ok;
  const bool long_last = line.size() > 2 * zone && line.substr(zone, zone).find_first_not_of(' ') == std::string::npos;
  const std::size_t first_at = long_last ? 2 * zone : zone;
  names.push_back({field_name(line.substr(0, first_at), last_name_width), field_name(line.substr(first_at), first_name_width)});
  return platform::error::ok;
}

}  // namespace course
