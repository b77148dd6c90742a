// look_up_student, compute_unit_statuses and save_progress over the
// Platform's file calls. Files are scanned in chunks of many records per
// read, so a lookup in a large progress file costs few system calls.
#include "shared/student_records.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "shared/activity_log.h"
#include "shared/progress_codec.h"
#include "shared/record_format.h"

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
// end is no match). With a handler, a failed read is handed to it and tried
// again; without one, the scan stops and returns the code.
int find_by_names(platform::Platform& platform, platform::ErrorHandler* handler, std::string_view file,
                  std::size_t record_size, std::string_view last_name, std::string_view first_name,
                  FoundRecord& found) {
  found = {};
  const StoredNames names(last_name, first_name);
  std::vector<std::uint8_t> chunk(scan_chunk_bytes / record_size * record_size);
  std::uint64_t offset = 0;
  std::int32_t number = 0;
  for (;;) {
    std::size_t bytes_read = 0;
    const auto read = [&] {
      bytes_read = 0;
      return platform.read_at(file, offset, chunk, bytes_read);
    };
    if (handler) {
      platform::retry_until_done(platform, *handler, read);
    } else if (const int code = read(); code != platform::error::ok) {
      return code;
    }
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
// error and is never created. Failures are handled as in find_by_names.
int find_in_roster(platform::Platform& platform, platform::ErrorHandler* handler, std::string_view last_name,
                   std::string_view first_name, FoundRecord& found) {
  found = {};
  int code = platform::error::ok;
  const auto open = [&] {
    std::uint64_t size = 0;
    code = platform.file_size(roster_file_name, size);
    return code == platform::error::file_not_found ? platform::error::ok : code;
  };
  if (handler) {
    platform::retry_until_done(platform, *handler, open);
  } else if (const int failed = open(); failed != platform::error::ok) {
    return failed;
  }
  if (code == platform::error::file_not_found) return platform::error::ok;
  return find_by_names(platform, handler, roster_file_name, roster_record_size, last_name, first_name, found);
}

// The student's progress file and mastery ratio from the roster: the first
// record with the student's names, if it names a plain file name; otherwise
// STUDENTS.DAT and 0.8.
void apply_roster_entry(const FoundRecord& roster_match, StudentRecordState& records) {
  records.progress_file_name = std::string(default_progress_file_name);
  records.mastery_ratio = default_mastery_ratio;
  if (roster_match.record_number == 0) return;
  const RosterEntry entry = parse_roster_record(roster_match.bytes);
  // The roster is outside input that decides a path: follow it only into
  // the data directory, and never onto the roster or user.dat themselves.
  if (!is_progress_file_name(entry.progress_file_name)) return;
  records.progress_file_name = entry.progress_file_name;
  records.mastery_ratio = static_cast<float>(entry.threshold_hundredths) / 100.0f;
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
int find_or_append_attempt(platform::Platform& platform, const std::string& file, SharedState& shared,
                           std::string& digits) {
  return under_lock_then_flushed(platform, file, [&] {
    if (int code = platform.open_record_file(file); code != platform::error::ok) return code;
    FoundRecord own;
    if (int code = find_by_names(platform, nullptr, file, progress_record_size, shared.student_last_name,
                                 shared.student_first_name, own);
        code != platform::error::ok)
      return code;
    if (own.record_number != 0) {
      shared.student_record_number = own.record_number;
      digits = progress_digits_of(own.bytes);
      return platform::error::ok;
    }
    digits.assign(progress_string_length, '0');
    const ProgressRecord record = make_progress_record(shared.student_last_name, shared.student_first_name, digits);
    std::uint64_t size = 0;
    if (int code = platform.file_size(file, size); code != platform::error::ok) return code;
    const std::int32_t number = appended_record_number(size);
    if (int code = platform.write_at_unflushed(file, record_offset(number), record); code != platform::error::ok)
      return code;
    shared.student_record_number = number;
    return platform::error::ok;
  });
}

// The digits in their stored form: what a course that reads `digits` holds
// (a character that is not a digit reads as 0).
std::string canonical_digits(std::string_view digits) {
  ProgressMatrix progress{};
  decode_progress(digits, progress);
  return encode_progress(progress);
}

// The run a digit of the progress string belongs to: a lesson's Practice
// (fields 1 and 2 of the lesson, runs 0..35) or a unit's test (fields 3
// and 4 of the unit's four lessons, runs 36..44).
constexpr std::size_t run_count = stored_units * stored_lessons + stored_units;
constexpr std::size_t run_of(std::size_t position) {
  const std::size_t field = position % stored_fields;  // 0-based
  return field < 2 ? position / stored_fields
                    : stored_units * stored_lessons + position / (stored_lessons * stored_fields);
}

// This course's digits laid onto the stored ones (see save_progress): a run
// that another course changed since `synced` and this course did not keeps
// the stored digits; every other run is this course's.
std::string merged_progress(const std::string& mine, std::string_view stored, const std::string& synced) {
  const std::string theirs = canonical_digits(stored);
  std::array<bool, run_count> mine_changed{};
  std::array<bool, run_count> theirs_changed{};
  for (std::size_t at = 0; at < progress_string_length; ++at) {
    mine_changed[run_of(at)] = mine_changed[run_of(at)] || mine[at] != synced[at];
    theirs_changed[run_of(at)] = theirs_changed[run_of(at)] || theirs[at] != synced[at];
  }
  std::string merged = mine;
  for (std::size_t at = 0; at < progress_string_length; ++at)
    if (theirs_changed[run_of(at)] && !mine_changed[run_of(at)]) merged[at] = stored[at];
  return merged;
}

// The save proper, under the progress file's lock; `written` gets this
// course's digits.
int save_record(platform::Platform& platform, SharedState& shared, const std::string& file, std::string& written) {
  const std::string& last = shared.student_last_name;
  const std::string& first = shared.student_first_name;
  if (int code = platform.open_record_file(file); code != platform::error::ok) return code;

  // The record is found by name at its number; should it hold someone else
  // (the file was replaced since the lookup), the student's own record is
  // looked for by name, or made, rather than overwriting another student.
  std::int32_t number = shared.student_record_number;
  std::vector<std::uint8_t> current(progress_record_size);
  std::size_t bytes_read = 0;
  if (int code = platform.read_at(file, record_offset(number), current, bytes_read); code != platform::error::ok)
    return code;
  std::optional<std::string> stored;  // the student's digits as stored now; none: appended
  if (bytes_read == progress_record_size && names_match(current, last, first)) {
    stored = progress_digits_of(current);
  } else {
    FoundRecord own;
    if (int code = find_by_names(platform, nullptr, file, progress_record_size, last, first, own);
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

  std::string digits = encode_progress(shared.progress);
  const std::string mine = digits;
  if (stored && shared.synced_progress.size() == progress_string_length)
    digits = merged_progress(mine, *stored, shared.synced_progress);
  const ProgressRecord record = make_progress_record(last, first, digits);
  if (int code = platform.write_at_unflushed(file, record_offset(number), record); code != platform::error::ok)
    return code;
  shared.student_record_number = number;
  written = mine;
  return platform::error::ok;
}

// One attempt at the whole save; any failure returns its code, and the
// caller's retry starts again from the matrix in memory.
int save_attempt(platform::Platform& platform, SharedState& shared, StudentRecordState& records) {
  const std::string& last = shared.student_last_name;
  const std::string& first = shared.student_first_name;

  FoundRecord roster_match;
  if (int code = find_in_roster(platform, nullptr, last, first, roster_match); code != platform::error::ok) return code;
  apply_roster_entry(roster_match, records);
  const std::string& file = records.progress_file_name;
  std::string written;
  const auto save = [&] { return save_record(platform, shared, file, written); };
  if (const int code = under_lock_then_flushed(platform, file, save); code != platform::error::ok) return code;
  shared.synced_progress = written;
  // The visit whose work this save stored.
  append_visit_to_log(platform, shared);
  return platform::error::ok;
}

}  // namespace

void look_up_student(platform::Platform& platform, platform::ErrorHandler& handler, SharedState& shared,
                     StudentRecordState& records) {
  const std::string& last = shared.student_last_name;
  const std::string& first = shared.student_first_name;

  FoundRecord roster_match;
  find_in_roster(platform, &handler, last, first, roster_match);
  apply_roster_entry(roster_match, records);

  const std::string file = records.progress_file_name;
  std::string digits;
  platform::retry_until_done(platform, handler,
                             [&] { return find_or_append_attempt(platform, file, shared, digits); });

  const std::string line = user_file_line(last, first);
  platform::retry_until_done(platform, handler, [&] { return platform.write_text_file(user_file_name, line); });

  decode_progress(digits, shared.progress);
  shared.synced_progress = encode_progress(shared.progress);
  apply_lesson_statuses(shared.progress, records.mastery_ratio);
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

std::uint32_t name_hash(std::string_view key) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const char ch : key) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
  return hash;
}

// Gives each whole record of an existing file in order with its number,
// read in large chunks; a missing file has none. A progress file is read
// under its lock, the roster (never written by the course) without one.
template <class Visit>
int scan_records(platform::Platform& platform, const std::string& file, std::size_t record_size, bool locked,
                 Visit visit) {
  std::uint64_t size = 0;
  if (const int code = platform.file_size(file, size); code == platform::error::file_not_found) {
    return platform::error::ok;
  } else if (code != platform::error::ok) {
    return code;
  }
  const auto scan = [&] {
    std::vector<std::uint8_t> chunk(scan_chunk_bytes / record_size * record_size);
    std::int32_t number = 0;
    for (std::uint64_t offset = 0;;) {
      std::size_t got = 0;
      if (const int code = platform.read_at(file, offset, chunk, got); code != platform::error::ok) return code;
      got = std::min(got, chunk.size());
      for (std::size_t at = 0; at + record_size <= got; at += record_size)
        if (const int code = visit(++number, std::span<const std::uint8_t>(chunk.data() + at, record_size)))
          return code;
      if (got < chunk.size()) return platform::error::ok;
      offset += got;
    }
  };
  return locked ? under_lock(platform, file, scan) : scan();
}

// The names of one progress file met so far, to pass over a later record
// of a name already seen (the lookup only ever finds the first). Holds a
// hash and the record number per name; a hash that matches is confirmed
// against the earlier record itself.
class SeenNames {
 public:
  explicit SeenNames(std::uint64_t expected) {
    std::size_t slots = 1024;
    while (slots < expected + expected / 2) slots *= 2;
    slots_.resize(slots);
  }

  // True when the record's names were met before; otherwise notes them.
  // `code` gets a failed read's code (and the names count as new).
  bool seen_before(platform::Platform& platform, const std::string& file, std::int32_t number,
                   std::string_view key, int& code) {
    if (used_ * 2 >= slots_.size()) grow();
    const std::uint32_t hash = name_hash(key);
    for (std::size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      Slot& slot = slots_[i];
      if (slot.record == 0) {
        slot = {hash, number};
        ++used_;
        return false;
      }
      if (slot.hash != hash) continue;
      std::array<std::uint8_t, name_bytes> earlier{};
      std::size_t got = 0;
      code = platform.read_at(file, record_offset(slot.record), earlier, got);
      if (code != platform::error::ok) return false;
      if (got == earlier.size() && name_key(earlier) == key) return true;
    }
  }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::int32_t record = 0;  // 0: free
  };
  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.record == 0) continue;
      std::size_t i = slot.hash & (slots_.size() - 1);
      while (slots_[i].record != 0) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = slot;
    }
  }
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

// A student of the roster: where the roster sends them, and their record
// once the file has been read.
struct RosterStudent {
  std::string key;
  StudentRecordState records;
  bool found = false;
  std::string digits;
};

void fill_member(ClassMember& member, std::span<const std::uint8_t> record, const std::string& digits,
                 SharedState& scratch) {
  member.last_name = stored_field(record, 0, last_name_width);
  member.first_name = stored_field(record, last_name_width, first_name_width);
  decode_progress(digits, member.progress);
  apply_lesson_statuses(member.progress, member.records.mastery_ratio);
  scratch.progress = member.progress;
  compute_unit_statuses(scratch, member.records);
  member.progress = scratch.progress;
}

}  // namespace

int for_each_class_member(platform::Platform& platform, const std::function<void(const ClassMember&)>& visit) {
  // The roster first: the first record of a name decides, as in a lookup.
  std::vector<RosterStudent> roster;
  std::unordered_map<std::string, std::size_t> roster_index;
  const auto note_roster_student = [&](std::int32_t, std::span<const std::uint8_t> record) {
    const std::string key(name_key(record));
    if (roster_index.contains(key)) return 0;
    RosterStudent student{.key = key, .records = {}, .found = false, .digits = {}};
    apply_roster_entry(FoundRecord{.record_number = 1, .bytes = {record.begin(), record.end()}}, student.records);
    roster_index.emplace(key, roster.size());
    roster.push_back(std::move(student));
    return 0;
  };
  if (const int code =
          scan_records(platform, std::string(roster_file_name), roster_record_size, false, note_roster_student))
    return code;

  // Each progress file the roster names, read once for all its students.
  const std::string default_file(default_progress_file_name);
  std::vector<std::string> files{default_file};
  for (const RosterStudent& student : roster)
    if (std::ranges::find(files, student.records.progress_file_name) == files.end())
      files.push_back(student.records.progress_file_name);
  for (const std::string& file : files) {
    if (roster.empty()) break;
    const auto take_roster_record = [&](std::int32_t, std::span<const std::uint8_t> record) {
      const auto found = roster_index.find(std::string(name_key(record)));
      if (found == roster_index.end()) return 0;
      RosterStudent& student = roster[found->second];
      if (student.found || student.records.progress_file_name != file) return 0;
      student.found = true;
      student.digits = progress_digits_of(record);
      return 0;
    };
    if (const int code = scan_records(platform, file, progress_record_size, true, take_roster_record)) return code;
  }

  SharedState scratch;  // compute_unit_statuses works on a shared state
  ClassMember member;
  for (const RosterStudent& student : roster) {
    if (!student.found) continue;  // a student without a record is left out
    member.records = student.records;
    const auto* key = reinterpret_cast<const std::uint8_t*>(student.key.data());
    fill_member(member, {key, student.key.size()}, student.digits, scratch);
    visit(member);
  }

  // Then everyone of STUDENTS.DAT the roster does not name, at their first record.
  std::uint64_t size = 0;
  if (const int code = platform.file_size(default_file, size); code == platform::error::file_not_found) {
    return platform::error::ok;
  } else if (code != platform::error::ok) {
    return code;
  }
  SeenNames seen(size / progress_record_size);
  const auto visit_unrostered = [&](std::int32_t number, std::span<const std::uint8_t> record) {
    const std::string_view key = name_key(record);
    if (!roster.empty() && roster_index.contains(std::string(key))) return 0;
    int code = 0;
    if (seen.seen_before(platform, default_file, number, key, code) || code != 0) return code;
    member.records = StudentRecordState{};
    fill_member(member, record, progress_digits_of(record), scratch);
    visit(member);
    return 0;
  };
  return scan_records(platform, default_file, progress_record_size, true, visit_unrostered);
}

int read_class_progress(platform::Platform& platform, std::vector<ClassMember>& members) {
  members.clear();
  return for_each_class_member(platform, [&](const ClassMember& member) { members.push_back(member); });
}

void compute_unit_statuses(SharedState& shared, StudentRecordState& records) {
  for (int unit = 1; unit <= stored_units; ++unit) {
    int total = 0;
    for (int lesson = 1; lesson <= stored_lessons; ++lesson) total += shared.progress[unit][lesson][field_test_correct];
    records.unit_test_total[static_cast<std::size_t>(unit)] = static_cast<std::int16_t>(total);
    shared.progress[unit][unit_lesson][field_status] = static_cast<std::int16_t>(unit_status(total, records.mastery_ratio));
  }
}

void save_progress(platform::Platform& platform, platform::ErrorHandler& handler, SharedState& shared,
                   StudentRecordState& records) {
  if (shared.student_record_number < 1) return;
  platform::retry_until_done(platform, handler, [&] { return save_attempt(platform, shared, records); });
}

}  // namespace course
