// The class report a teacher exports: every student of the data directory,
// one row per student and lesson (and unit test), with the very numbers the
// volume menu's progress report shows that student, and when and how long
// the student last worked (from the activity log), as CSV (RFC 4180) or as
// one self-contained HTML page that prints on A4.
//
// The report is written as the records are read, a block of students at a
// time into a sink, so a class of any size needs the same memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/messages.h"
#include "shared/activity_log.h"
#include "shared/record_store.h"
#include "shared/student_records.h"

namespace menu {

struct ClassReportRow {
  std::string last_name;  // UTF-8, decoded from the records' code page 437
  std::string first_name;
  int volume = 1;
  std::string_view unit;    // the unit's entry on its volume menu, without trailing blanks
  std::string_view lesson;  // the lesson's (or the unit test's) name in the report (the course's own tables)
  bool unit_test = false;
  // Practice problems tried; for the test 20 once it was taken, else 0
  // (a test taken with no item right still counts as taken).
  int tried = 0;
  int correct = 0;  // Practice problems right; for the test, test items right
  // Test items right: a lesson's items of the last unit test (0..5); for the
  // test row the test's total (0..20).
  int test_items_right = 0;
  int status = 3;  // 1 mastered or passed, 2 worked on, 3 not tried: the menus' colours; 4 damaged
};

inline constexpr std::size_t rows_per_student = 35;
// The report's status of a count no course writes (more right than tried, a
// test above 20): the record is damaged.
inline constexpr std::int16_t status_damaged = 4;  // 7 units of 4 lessons and a test

// The rows of one student, in course order, into `rows` (replaced).
void member_rows(const course::ClassMember& member, std::vector<ClassReportRow>& rows);
std::vector<ClassReportRow> class_report_rows(const std::vector<course::ClassMember>& members);

// Appends `text` as a CSV field: quoted where RFC 4180 asks, a leading
// = + - @ behind an apostrophe so a spreadsheet shows it as text.
void append_csv_field(std::string& out, std::string_view text);

// Appends `text` for an HTML page: & < > " ' as entities.
void append_html_text(std::string& out, std::string_view text);

// "mastered" / "passed", "worked on", "not tried", "damaged".
std::string_view status_word(int status, bool unit_test);

// When and how long: the latest visit's time and the seconds of all visits.
struct ActivityTotal {
  // The latest visit's time as the number YYYYMMDDhhmmss, 0 for none (a
  // class's worth of these stays small).
  long long last_time = 0;
  long long seconds = 0;
  void add(const course::ActivityEntry& entry);
  std::string last_time_text() const;  // "YYYY-MM-DD HH:MM:SS"
};
struct StudentActivity {
  ActivityTotal total;
  std::array<ActivityTotal, 10> units;  // index = unit 1..9
};

// The activity log summed per student (by the names as stored), counting
// only visits on or after `since` ("YYYY-MM-DD", "" for all). A report keeps
// one block of its class at a time: keep_only() names the students whose
// visits count from then on.
class ClassActivity {
 public:
  ClassActivity() = default;
  explicit ClassActivity(std::string since) : since_(std::move(since)) {}
  // Forgets every student and keeps only the visits of these (names as stored).
  void keep_only(const std::vector<course::StoredName>& names);
  // Whether add() would keep a visit of these names (UTF-8, as in the log).
  bool wants(std::string_view last_name, std::string_view first_name) const;
  void add(const course::ActivityEntry& entry);
  // The student's activity, nullptr when the log has none (since the date).
  // By the names as stored (code page 437), or as UTF-8.
  const StudentActivity* find(std::string_view last_name, std::string_view first_name) const;
  const StudentActivity* find_utf8(std::string_view last_name, std::string_view first_name) const;
  const std::string& since() const { return since_; }

 private:
  static constexpr std::uint32_t none = UINT32_MAX;
  // The student of these names (UTF-8), or `none`; with `add`, made when missing.
  std::uint32_t index_of(std::string_view last_name, std::string_view first_name, bool add);
  std::uint32_t index_of(std::string_view last_name, std::string_view first_name) const;
  void grow();

  std::string since_;
  bool kept_only_ = false;
  // The students in a flat open-addressing table: a log read once per
  // block looks up every line's names, nearly all of them missing.
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t index = none;
  };
  std::vector<Slot> slots_;
  // A bit per hash of the students' names, small enough to stay in the
  // nearest cache: a name whose bit is clear is missing, without a probe.
  static constexpr std::uint32_t filter_bits_log2 = 18;
  static std::uint32_t filter_bit(std::uint32_t hash) { return hash >> (32 - filter_bits_log2); }
  bool may_hold(std::uint32_t hash) const {
    const std::uint32_t bit = filter_bit(hash);
    return (filter_[bit / 64] >> (bit % 64) & 1) != 0;
  }
  std::vector<std::uint64_t> filter_ = std::vector<std::uint64_t>((std::size_t{1} << filter_bits_log2) / 64);
  std::string keys_;                      // every student's "last\tfirst", end to end
  std::vector<std::uint32_t> key_ends_;   // where each key ends in keys_
  std::vector<StudentActivity> activity_;
  std::vector<bool> visited_;
};

// "H:MM:SS".
std::string duration_text(long long seconds);

struct ClassReportOptions {
  bool html = false;
  std::string title;         // the class: the HTML heading
  std::string date_written;  // "YYYY-MM-DD", in the HTML heading
  std::string since;         // "YYYY-MM-DD": only work on or after that day; "" for all
  bool byte_order_mark = false;  // CSV: a UTF-8 byte-order mark first, so spreadsheets read accents right
  // The HTML page's words. The CSV stays in English whatever the language:
  // its header and status words are data that other programs read.
  course::Language language = course::Language::english;
};

// Runs over the class's members, in order, a block at a time (the block's
// names, then its members), and returns 0 or a file error's code; may be run
// more than once (a large class's HTML page is written a table at a time).
using MemberSource = std::function<int(const course::ClassBlockStart&, const course::ClassVisit&)>;
// The class as `store` gives it, `block_members` records at a time.
MemberSource class_members_of(course::RecordStore& store, std::size_t block_members = course::class_block_members);
// One pass over the activity log, giving the visits `wanted` asks for; run
// once per block of the class.
using VisitSource =
    std::function<void(const course::VisitWanted&, const std::function<void(const course::ActivityEntry&)>&)>;
using TextSink = std::function<void(std::string_view)>;

struct ClassReportResult {
  int error_code = 0;
  std::size_t students = 0;
  std::size_t rows = 0;
  std::vector<std::string> damaged_students;  // "Last, First" (UTF-8) of records with impossible counts
};

// Writes the whole report into `sink` in pieces, holding one block of the
// class and its activity at a time. With options.since set, only students
// who worked on or after that day are in it. `visits` may be empty (no log).
//
// CSV: a header line, then one line per row, fields quoted where RFC 4180
// asks (a comma, a quote or a line break), lines ended by CR LF. A text
// field starting with "=", "+", "-" or "@" gets a leading apostrophe, so a
// spreadsheet shows it as text instead of running it as a formula.
// HTML: the class, the date written, a table of every student's totals,
// then a table per unit, every cell in the status colour with a bar of
// correct / tried. A class of one block is read once; a larger one once per
// table.
ClassReportResult write_class_report(const MemberSource& members, const VisitSource& visits,
                                     const ClassReportOptions& options, const TextSink& sink);

// The CSV or HTML of members already gathered (one block) and of these
// visits, as one text.
std::string class_report_csv(const std::vector<course::ClassMember>& members,
                             const std::vector<course::ActivityEntry>& visits = {}, const std::string& since = {});
std::string class_report_html(const std::vector<course::ClassMember>& members, const ClassReportOptions& options,
                              const std::vector<course::ActivityEntry>& visits = {});

}  // namespace menu
