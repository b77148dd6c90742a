/*
 * Writes the class's progress as CSV or as a printable HTML page, from members and visits that
 * arrive through callbacks. The class comes in blocks: the start of a block loads ClassActivity
 * with the visits of its names, then each member is turned into 35 cells, and the writers format
 * these into an Output that passes large pieces to the sink. Pointers to a student's activity hold
 * until the next block begins, which decides what may be kept between students. The HTML page
 * needs a table per unit, so it either holds a small class or reads a large one again.
 */
#include "teachers/class_report.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "menu/volume_data.h"
#include "shared/cp437_text.h"
#include "shared/messages.h"
#include "shared/name_hash.h"
#include "shared/progress_matrix.h"

namespace menu {

namespace {

// Large pieces: a class of a million students writes gigabytes, and each
// piece costs the sink a call (a write to the file).
constexpr std::size_t sink_chunk_bytes = 256 * 1024;
// Spread over a unit's four lessons this makes 5 items a lesson, the limit unit_cells uses to
// recognise a damaged count.
constexpr int test_item_count = 20;

// Returns a view into the text given, which must outlive it; a text of nothing but blanks gives an
// empty view.
std::string_view without_trailing_blanks(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// Text gathered into pieces of a useful size for the sink.
class Output {
 public:
  // The extra 64 KB lets the text run past the chunk size by the lines of one student without
  // moving. The sink is kept by reference and must outlive this object, whose destructor hands
  // over what is left.
  explicit Output(const TextSink& sink) : sink_(sink) { text_.reserve(sink_chunk_bytes + 64 * 1024); }
  ~Output() { flush(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  std::string& text() { return text_; }
  // Room for `bytes` more bytes at the end, written in place through the
  // pointer returned; wrote() then takes the end of what was written
  // (at most `bytes` on), and drops the rest of the room.
  char* room(std::size_t bytes) {
    // The offset is taken before the resize, which may move the buffer. The pointer returned holds
    // until the text changes again, so nothing may be appended before wrote().
    const std::size_t at = text_.size();
    text_.resize(at + bytes);
    return text_.data() + at;
  }
  void wrote(const char* end) { text_.resize(static_cast<std::size_t>(end - text_.data())); }
  void line_done() {
    // The size is checked between lines, not while one is being written, so a piece may be
    // somewhat larger than the chunk size.
    if (text_.size() >= sink_chunk_bytes) flush();
  }
  void flush() {
    // The sink is not called for an empty text.
    if (!text_.empty()) sink_(text_);
    text_.clear();
  }

 private:
  const TextSink& sink_;
  std::string text_;
};

void append_number(std::string& out, long long number) {
  char digits[24];
  // The longest long long takes 20 characters, a sign and 19 digits, so the conversion fits.
  const auto result = std::to_chars(digits, digits + sizeof digits, number);
  out.append(digits, result.ptr);
}

// `number` (0..99) as two digits.
void append_two_digits(std::string& out, long long number) {
  // 7 gives "07". A number outside 0 to 99 would give characters that are no digits, so callers
  // reduce it first.
  const char digits[2] = {static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
  out.append(digits, 2);
}

// "YYYY-MM-DD HH:MM:SS" of the number YYYYMMDDhhmmss. Written by hand
// rather than by printf: a large class's report writes eight of these per
// student.
void append_last_time(std::string& out, long long t) {
  const long long year = t / 10000000000;
  // Negative numbers and years of more than four digits do not fit append_two_digits and take the
  // slower way.
  if (t < 0 || year > 9999) {
    char text[80];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", year, t / 100000000 % 100,
                  t / 1000000 % 100, t / 10000 % 100, t / 100 % 100, t % 100);
    out += text;
    return;
  }
  append_two_digits(out, year / 100);
  append_two_digits(out, year % 100);
  // Each divisor drops what lies to the right of the wanted field and % 100 drops what lies to its
  // left: 100000000 leaves YYYYMM, of which MM remains.
  for (const auto& [separator, divisor] : {std::pair{'-', 100000000LL}, std::pair{'-', 1000000LL},
                                           std::pair{' ', 10000LL}, std::pair{':', 100LL}, std::pair{':', 1LL}}) {
    out += separator;
    append_two_digits(out, t / divisor % 100);
  }
}

// "H:MM:SS".
void append_duration(std::string& out, long long seconds) {
  // The remainders of a negative number are negative too, which append_two_digits cannot write.
  // Otherwise 3725 seconds give 1:02:05.
  if (seconds < 0) {
    char text[80];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    out += text;
    return;
  }
  append_number(out, seconds / 3600);
  out += ':';
  append_two_digits(out, seconds / 60 % 60);
  out += ':';
  append_two_digits(out, seconds % 60);
}

}  // namespace

// Quotes the field only when a comma, quote or line break requires it. An apostrophe goes before a
// formula-like start, inside the quotes if there are any: =1,2 becomes "'=1,2".
void append_csv_field(std::string& out, std::string_view text) {
  // A leading = + - @ makes a spreadsheet read the field as a formula.
  const bool formula_like =
      !text.empty() && (text.front() == '=' || text.front() == '+' || text.front() == '-' || text.front() == '@');
  bool needs_quotes = false;
  for (const char ch : text) needs_quotes = needs_quotes || ch == ',' || ch == '"' || ch == '\r' || ch == '\n';
  if (!needs_quotes) {
    if (formula_like) out += '\'';
    out += text;
    return;
  }
  out += '"';
  if (formula_like) out += '\'';
  for (const char ch : text) {
    // A quote within a quoted field is written twice, as CSV readers expect.
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

// Both kinds of quote are replaced as well, so the result also fits inside an attribute value.
void append_html_text(std::string& out, std::string_view text) {
  for (const char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += ch;
    }
  }
}

namespace {

// The menus' palette colours of the three statuses.
std::string_view status_class(int status) {
  // The names returned are the classes that html_style colours; renaming one means changing both.
  // An unknown status looks like an untried one.
  switch (status) {
    case course::status_mastered: return "mastered";
    case course::status_worked_on: return "worked";
    case status_damaged: return "damaged";
    default: return "untried";
  }
}

// Gives null for a student without activity and also for a unit without any, recognised by a last
// time of 0. The pointer leads into the student's activity and lives no longer than that.
const ActivityTotal* unit_activity(const StudentActivity* activity, int unit) {
  if (activity == nullptr) return nullptr;
  const ActivityTotal& total = activity->units[static_cast<std::size_t>(unit)];
  return total.last_time == 0 ? nullptr : &total;
}

// The report's units in course order: volume, matrix slot and heading.
struct ReportedUnit {
  int volume;
  // Indexes both the progress matrix and the units of StudentActivity, counting through the course
  // rather than within the volume.
  int slot;
  std::size_t index;         // within the volume's tables
  std::string_view heading;  // without trailing blanks
  const LessonNames* names;
};

// The list's order fixes the order of the cells, the CSV lines and the HTML tables, which all find
// a unit by its position here.
std::vector<ReportedUnit> make_reported_units() {
  std::vector<ReportedUnit> units;
  for (int volume = 1; volume <= 2; ++volume) {
    const VolumeData& data = volume_data(volume);
    for (int i = 0; i < data.unit_count; ++i) {
      const auto index = static_cast<std::size_t>(i);
      // The heading and the names refer to the volume's tables and copy nothing.
      units.push_back({volume, data.first_unit + i, index, without_trailing_blanks(data.contents_items[index]),
                       &data.lesson_names[index]});
    }
  }
  return units;
}

// The course's tables do not change while it runs: worked out once.
const std::vector<ReportedUnit>& reported_units() {
  // A local static is built at the first call, and the language guards that against two threads
  // arriving together.
  static const std::vector<ReportedUnit> units = make_reported_units();
  return units;
}

std::string_view unit_heading(const ReportedUnit& unit) { return unit.heading; }

// The numbers of one row: a lesson, or the unit test.
struct LessonCell {
  // On a unit test's row, tried is 20 or 0 and the two counts of right answers both hold the
  // test's total.
  std::int16_t tried = 0;
  std::int16_t correct = 0;
  std::int16_t test_items_right = 0;
  std::int16_t status = course::status_not_tried;
};
using StudentCells = std::array<LessonCell, rows_per_student>;

// Four lessons and the test, which comes last and so has position 4 of 0 to 4.
constexpr std::size_t rows_per_unit = lessons_per_unit + 1;

// Rows 4, 9, 14 and so on, up to 34, are tests.
bool is_test_row(std::size_t row) { return row % rows_per_unit == lessons_per_unit; }

// The five rows of one unit of a student into cells[first..first+4].
void unit_cells(const course::ClassMember& member, const ReportedUnit& unit, StudentCells& cells, std::size_t first) {
  const auto& matrix = member.progress[static_cast<std::size_t>(unit.slot)];
  // The test counts as taken as soon as one lesson has items put or items right.
  bool test_taken = false;
  for (int lesson = 1; lesson <= lessons_per_unit; ++lesson) {
    const auto& fields = matrix[static_cast<std::size_t>(lesson)];
    test_taken = test_taken || fields[course::field_test_items] > 0 || fields[course::field_test_correct] > 0;
    // Counts no course writes (more right than tried, more items right
    // than a test puts) mean a damaged record, not a result.
    const bool damaged = fields[course::field_practice_correct] > fields[course::field_practice_tried] ||
                         fields[course::field_test_correct] > test_item_count / lessons_per_unit;
    // Damage replaces the status but leaves the counts as they were read; append_totals_row later
    // skips such cells by their status.
    cells[first + static_cast<std::size_t>(lesson - 1)] = {
        fields[course::field_practice_tried], fields[course::field_practice_correct],
        fields[course::field_test_correct],
        damaged ? status_damaged : fields[course::field_status]};
  }
  // The course's own report shows a test with no item right as not
  // taken; the teacher's report tells the two apart.
  const std::int16_t total = member.records.unit_test_total[static_cast<std::size_t>(unit.slot)];
  std::int16_t status = matrix[course::unit_lesson][course::field_status];
  // A test that was taken but has no status yet reads as worked on. The damage check comes after
  // this, so that it has the last word.
  if (test_taken && status == course::status_not_tried) status = course::status_worked_on;
  if (total > test_item_count) status = status_damaged;
  // A taken test without a right answer gives 0 of 20, and an untaken one 0 of 0.
  cells[first + lessons_per_unit] = {static_cast<std::int16_t>(test_taken ? test_item_count : 0), total, total, status};
}

// Unit u fills five cells from 5 * u, so the third unit starts at cell 10.
void member_cells(const course::ClassMember& member, StudentCells& cells) {
  const std::vector<ReportedUnit>& units = reported_units();
  for (std::size_t u = 0; u < units.size(); ++u) unit_cells(member, units[u], cells, u * rows_per_unit);
}

// What the report writes of one student: the names as UTF-8, the numbers
// and the activity of the block being written.
struct ReportedStudent {
  std::string last_name;
  std::string first_name;
  StudentCells cells{};
  // Null when no visit was counted. It points into the ClassActivity, whose next keep_only makes
  // it invalid.
  const StudentActivity* activity = nullptr;
  bool damaged = false;  // a count of the record is impossible
};

// The student as reported; false when --since leaves them out.
bool report_student(const course::ClassMember& member, const ClassActivity& activity, ReportedStudent& student) {
  student.last_name = course::cp437_to_utf8(member.last_name);
  student.first_name = course::cp437_to_utf8(member.first_name);
  // The lookup needs the UTF-8 names, so the conversion above comes first.
  student.activity = activity.find_utf8(student.last_name, student.first_name);
  // With a since date, no activity found means none since then. The cells still hold the previous
  // student at this point, so callers must stop on false.
  if (!activity.since().empty() && student.activity == nullptr) return false;
  member_cells(member, student.cells);
  student.damaged = std::ranges::any_of(student.cells, [](const LessonCell& c) { return c.status == status_damaged; });
  return true;
}

// A damaged student is named once per report.
void note_damaged(const ReportedStudent& student, ClassReportResult& result) {
  // write_html calls this in its first reading only, since the later readings meet the same
  // students again.
  if (student.damaged) result.damaged_students.push_back(student.last_name + ", " + student.first_name);
}

// The activity of a block of the class: the log read once for its names.
void gather_block_activity(const VisitSource& visits, const std::vector<course::StoredName>& names,
                           ClassActivity& activity) {
  // This happens even without a source of visits, because the names and totals of the previous
  // block must go.
  activity.keep_only(names);
  if (!visits) return;
  // The first callback lets the source pass over the entries of students outside the block; the
  // second adds up those that remain.
  visits([&](std::string_view last, std::string_view first) { return activity.wants(last, first); },
         [&](const course::ActivityEntry& entry) { activity.add(entry); });
}

// ---- CSV ---------------------------------------------------------------

constexpr std::string_view csv_header =
    "last name,first name,volume,unit,lesson,tried,correct,test items right,status,"
    "unit last activity,unit time spent,last activity,time spent\r\n";

// Writes two fields with a comma before each, so missing activity gives two commas and the columns
// stay in line.
void append_activity_fields(std::string& out, const ActivityTotal* total) {
  out += ',';
  if (total == nullptr) {
    out += ',';
    return;
  }
  append_last_time(out, total->last_time);
  out += ',';
  append_duration(out, total->seconds);
}

// The part of a row that is the same for every student: volume, unit and
// lesson, each followed by its comma.
const std::vector<std::string>& csv_row_middles() {
  // Built once, in the order of a student's cells: middle i belongs to cell i, which
  // append_csv_rows relies on.
  static const std::vector<std::string> middles = [] {
    std::vector<std::string> all;
    for (const ReportedUnit& unit : reported_units())
      for (const std::string_view lesson : volume_data(unit.volume).lesson_names[unit.index]) {
        std::string middle;
        append_number(middle, unit.volume);
        middle += ',';
        append_csv_field(middle, unit_heading(unit));
        middle += ',';
        append_csv_field(middle, lesson);
        middle += ',';
        all.push_back(std::move(middle));
      }
    return all;
  }();
  return middles;
}

// The most a row's three numbers and its status take, with their commas:
// each number is a 16-bit count.
constexpr std::size_t most_numbers_and_status_bytes = 3 * (6 + 1) + 9;

// Texts kept end to end, each followed by `stride` bytes that are no part
// of it, so that a text is copied a whole stride at a time (fixed-size
// moves the compiler writes out in place) instead of by a call per text.
class PaddedTexts {
 public:
  // The copying step and the padding are the same size, which is what keeps the reading in put()
  // within bytes_.
  static constexpr std::size_t stride = 16;
  void clear() {
    bytes_.clear();
    ends_.clear();
  }
  void add(std::string_view text) {
    bytes_ += text;
    // The end is noted before the padding goes in, so sizes leave the padding out.
    ends_.push_back(bytes_.size());
    bytes_.append(stride, '\0');
  }
  std::size_t size_of(std::size_t i) const { return ends_[i] - start_of(i); }
  // The length of all the texts alone, used to work out how much room a student's lines can need.
  std::size_t total_size() const { return bytes_.size() - stride * ends_.size(); }
  // Writes text i at `at`, and up to a stride beyond it; returns its end.
  char* put(char* at, std::size_t i) const {
    const char* from = bytes_.data() + start_of(i);
    const std::size_t size = size_of(i);
    // Copies whole strides: a text of 18 bytes takes two, 32 bytes, and the 14 surplus ones come
    // from its padding. The next put() starts at the returned end and overwrites them. An empty
    // text copies nothing.
    for (std::size_t done = 0; done < size; done += stride) std::memcpy(at + done, from + done, stride);
    return at + size;
  }

 private:
  // The first text starts at 0, the others one stride past the end of the one before.
  std::size_t start_of(std::size_t i) const { return i == 0 ? 0 : ends_[i - 1] + stride; }
  std::string bytes_;
  std::vector<std::size_t> ends_;
};

const PaddedTexts& padded_row_middles() {
  static const PaddedTexts middles = [] {
    PaddedTexts all;
    for (const std::string& middle : csv_row_middles()) all.add(middle);
    return all;
  }();
  return middles;
}

// Where status_word(status, unit_test) is among padded_status_words(): a
// status past the known ones reads as not tried, as status_word has it.
std::size_t status_word_index(int status, bool unit_test) {
  // The words lie in pairs, lesson then test, so status 1 on a test row has index 3. The loop in
  // padded_status_words must keep this order.
  const int known = status >= 0 && status <= status_damaged ? status : course::status_not_tried;
  return static_cast<std::size_t>(known) * 2 + (unit_test ? 1 : 0);
}

const PaddedTexts& padded_status_words() {
  static const PaddedTexts words = [] {
    PaddedTexts all;
    for (int status = 0; status <= status_damaged; ++status)
      for (const bool unit_test : {false, true}) all.add(status_word(status, unit_test));
    return all;
  }();
  return words;
}

// Reused from student to student, so that a row costs no allocation.
struct CsvScratch {
  std::string field;  // one part being made
  // The parts shared by a student's lines, in this order: the names as
  // CSV fields with their commas, each unit's activity, and the student's
  // activity with the line's end.
  PaddedTexts parts;
};
// With seven units the parts are numbered 0 for the names, 1 to 7 for the units and 8 for the
// student.
constexpr std::size_t names_part = 0;
constexpr std::size_t first_unit_part = 1;
constexpr std::size_t student_part = first_unit_part + rows_per_student / rows_per_unit;

// Writes without any terminator and returns the end. Most counts are small, so a single digit
// skips the general conversion.
char* put_number(char* at, std::int16_t number) {
  if (number >= 0 && number < 10) {
    *at = static_cast<char>('0' + number);
    return at + 1;
  }
  // The longest 16-bit number, -32768, takes 6 characters, so the room of 8 suffices.
  return std::to_chars(at, at + 8, number).ptr;
}

// The student's 35 lines, written in place: the parts shared by a
// student's or a unit's lines are made once, and each line is copies of
// them and three numbers.
void append_csv_rows(Output& output, const ReportedStudent& student, CsvScratch& scratch) {
  // The parts are added in the order that names_part, first_unit_part and student_part count on.
  const std::vector<ReportedUnit>& units = reported_units();
  const PaddedTexts& middles = padded_row_middles();
  const PaddedTexts& words = padded_status_words();
  PaddedTexts& parts = scratch.parts;
  std::string& field = scratch.field;
  parts.clear();
  field.clear();
  append_csv_field(field, student.last_name);
  field += ',';
  append_csv_field(field, student.first_name);
  field += ',';
  parts.add(field);
  for (const ReportedUnit& unit : units) {
    field.clear();
    append_activity_fields(field, unit_activity(student.activity, unit.slot));
    parts.add(field);
  }
  field.clear();
  append_activity_fields(field, student.activity != nullptr ? &student.activity->total : nullptr);
  field += "\r\n";
  parts.add(field);
  // An upper bound for all lines: the names, the numbers, the status and the student's part once a
  // line, each middle once, and each unit's part five times. The last stride is for the surplus
  // bytes of the final put(). A new field in the line must be added here too.
  const std::size_t most_bytes = rows_per_student * (parts.size_of(names_part) + most_numbers_and_status_bytes +
                                                     parts.size_of(student_part)) +
                                 middles.total_size() +
                                 rows_per_unit * (parts.total_size() - parts.size_of(names_part) -
                                                  parts.size_of(student_part)) +
                                 PaddedTexts::stride;
  // From here to wrote() the lines are written through the pointer, so the output's text must not
  // be touched in any other way.
  char* at = output.room(most_bytes);
  for (std::size_t i = 0; i < student.cells.size(); ++i) {
    const LessonCell& cell = student.cells[i];
    at = parts.put(at, names_part);
    at = middles.put(at, i);
    at = put_number(at, cell.tried);
    *at++ = ',';
    at = put_number(at, cell.correct);
    *at++ = ',';
    at = put_number(at, cell.test_items_right);
    *at++ = ',';
    // The CSV has the status words untranslated, whatever the options' language.
    at = words.put(at, status_word_index(cell.status, is_test_row(i)));
    // Row 12 belongs to unit 12 / 5 = 2 and so takes part 3.
    at = parts.put(at, first_unit_part + i / rows_per_unit);
    at = parts.put(at, student_part);
  }
  // Cuts the text back to the bytes really used, before line_done may pass it on.
  output.wrote(at);
  output.line_done();
}

// Reads the class once. Student, scratch and activity live outside the callbacks and are reused
// for each member.
ClassReportResult write_csv(const MemberSource& members, const VisitSource& visits, const ClassReportOptions& options,
                            Output& output) {
  ClassReportResult result;
  ClassActivity activity(options.since);
  ReportedStudent student;
  CsvScratch scratch;
  if (options.byte_order_mark) output.text() += "\xEF\xBB\xBF";
  output.text() += csv_header;
  // A block's names must come before its members, because their activity is looked up as each
  // member arrives.
  result.error_code = members(
      [&](const std::vector<course::StoredName>& names) { gather_block_activity(visits, names, activity); },
      [&](const course::ClassMember& member) {
        // A student left out by the since date counts neither in students nor in rows.
        if (!report_student(member, activity, student)) return;
        append_csv_rows(output, student, scratch);
        note_damaged(student, result);
        ++result.students;
        result.rows += rows_per_student;
      });
  // An error does not take back the lines already written; the caller learns of it from the code.
  return result;
}

// ---- HTML --------------------------------------------------------------

constexpr std::string_view html_style =
    "@page{size:A4;margin:12mm}"
    "*{-webkit-print-color-adjust:exact;print-color-adjust:exact}"
    "body{font-family:sans-serif;margin:2em;color:#000}"
    "header h1{margin:0}header p{margin:.2em 0 1em}"
    "table{border-collapse:collapse;margin-bottom:1.5em;width:100%;table-layout:fixed}"
    "th,td{border:1px solid #888;padding:.2em .4em;text-align:left;vertical-align:top;"
    "overflow-wrap:normal;word-break:keep-all;hyphens:manual}"
    "th:first-child{width:22%}td.n{text-align:right}"
    "h2{break-after:avoid;margin:.8em 0 .3em}tr{break-inside:avoid}"
    ".mastered{background:#55ffff}.worked{background:#ff55ff}.untried{background:#fff}"
    ".word{display:block;font-size:80%}.d{white-space:nowrap}.damaged{background:#fff;outline:2px dashed #000}"
    ".track{display:block;width:100%;height:.5em;background:#ddd;margin-top:.2em;overflow:hidden}"
    ".bar{display:block;height:100%;background:#333}"
    ".key span{border:1px solid #888;padding:0 .4em}"
    "@media print{body{margin:0;font-size:9pt}}";

// A student of the page: the name cell's text written once for all tables.
struct HtmlStudent {
  std::string name;  // "Last, First" as HTML text
  StudentCells cells{};
  // Points into the ClassActivity of the current block, so a held row needs that block to stay
  // loaded.
  const StudentActivity* activity = nullptr;
};

// The name is escaped here once, and the row writers then insert it as it is.
void make_html_student(const ReportedStudent& student, HtmlStudent& html) {
  html.name.clear();
  append_html_text(html.name, student.last_name);
  html.name += ", ";
  append_html_text(html.name, student.first_name);
  html.cells = student.cells;
  html.activity = student.activity;
}

// Both cells are written even without activity, so the table's columns stay in line.
void append_activity_cells(std::string& out, const ActivityTotal* total) {
  out += "<td><span class=\"d\">";
  if (total != nullptr) append_last_time(out, total->last_time);
  out += "</span></td><td class=\"n\">";
  if (total != nullptr) append_duration(out, total->seconds);
  out += "</td>";
}

// "3 of 5" in the page's language.
void append_share(std::string& out, int part, int whole, course::Language language) {
  out += course::format_message(course::tr_utf8(language, "{1} of {2}"),
                                {std::to_string(part), std::to_string(whole)});
}

// Adds up the cells of all units. The shares are out of 28 lessons and 7 tests, while practice and
// test items are measured against what the student has tried.
void append_totals_row(std::string& out, const HtmlStudent& student, course::Language language) {
  int mastered = 0, passed = 0, tried = 0, correct = 0, tests_taken = 0, test_right = 0;
  for (std::size_t i = 0; i < student.cells.size(); ++i) {
    const LessonCell& cell = student.cells[i];
    if (cell.status == status_damaged) continue;  // marked in its unit's table, counted nowhere
    if (is_test_row(i)) {
      // The comparison adds 1 when it holds and 0 otherwise.
      passed += cell.status == course::status_mastered;
      tests_taken += cell.tried > 0;
      test_right += cell.test_items_right;
    } else {
      mastered += cell.status == course::status_mastered;
      tried += cell.tried;
      correct += cell.correct;
    }
  }
  constexpr int tests = static_cast<int>(rows_per_student / rows_per_unit);
  constexpr int lessons = tests * lessons_per_unit;
  out += "<tr><td>";
  out += student.name;
  out += "</td>";
  // The whole for test items grows with the tests taken: 31 right in two tests reads 31 of 40. The
  // order of the pairs follows the headings in write_html.
  const std::pair<int, int> shares[] = {
      {mastered, lessons}, {passed, tests}, {correct, tried}, {test_right, tests_taken * test_item_count}};
  for (const auto& [part, whole] : shares) {
    out += "<td class=\"n\">";
    append_share(out, part, whole, language);
    out += "</td>";
  }
  append_activity_cells(out, student.activity != nullptr ? &student.activity->total : nullptr);
  out += "</tr>\n";
}

void append_lesson_cell(std::string& out, const LessonCell& cell, bool unit_test, course::Language language) {
  // Rounds down, so 3 of 7 gives 42. Nothing tried gives 0 without dividing, and the clamp keeps a
  // damaged count such as 9 of 5 from drawing a bar wider than its track.
  const int percent = cell.tried > 0 ? std::clamp(100 * cell.correct / cell.tried, 0, 100) : 0;
  out += "<td class=\"";
  out += status_class(cell.status);
  out += "\">";
  // A damaged cell shows its word without the impossible numbers.
  if (cell.status != status_damaged) append_share(out, cell.correct, cell.tried, language);
  out += "<span class=\"word\">";
  out += course::tr_utf8(language, status_word(cell.status, unit_test));
  out += "</span><span class=\"track\"><span class=\"bar\" style=\"width:";
  append_number(out, percent);
  out += "%\"></span></span></td>";
}

// The unit is a position in reported_units, not a slot; the slot is looked up for the activity.
void append_unit_row(std::string& out, const HtmlStudent& student, std::size_t unit, course::Language language) {
  const std::size_t first = unit * rows_per_unit;
  out += "<tr><td>";
  out += student.name;
  out += "</td>";
  for (std::size_t i = first; i < first + rows_per_unit; ++i)
    append_lesson_cell(out, student.cells[i], is_test_row(i), language);
  append_activity_cells(out, unit_activity(student.activity, reported_units()[unit].slot));
  out += "</tr>\n";
}

void append_html_head(std::string& out, const ClassReportOptions& options) {
  const course::Language language = options.language;
  std::string title, date, since;
  append_html_text(title, options.title);
  // The date is escaped before the tags go round it, so the markup survives while the text inside
  // cannot add any.
  date = "<time>";
  append_html_text(date, options.date_written);
  date += "</time>";
  append_html_text(since, options.since);
  out += "<!DOCTYPE html>\n<html lang=\"";
  out += course::language_code(language);
  out += "\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\"><title>";
  out += course::format_message(course::tr_utf8(language, "{1} - Algebra 1 class progress"), {title});
  out += "</title>\n<style>";
  out += html_style;
  out += "</style></head><body>\n<header><h1 class=\"class\">";
  out += title;
  out += "</h1><p>";
  // The since date changes the sentence, because it also limits which students appear and which
  // time is counted.
  if (options.since.empty()) {
    out += course::format_message(course::tr_utf8(language, "Algebra 1 class progress, written {1}."), {date});
  } else {
    out += course::format_message(
        course::tr_utf8(language, "Algebra 1 class progress, written {1}; students who worked on or after {2}, time spent since then."),
        {date, since});
  }
  out += "</p></header>\n<p class=\"key\"><span class=\"mastered\">";
  out += course::tr_utf8(language, "mastered / passed");
  out += "</span> <span class=\"worked\">";
  out += course::tr_utf8(language, "worked on");
  out += "</span> <span class=\"untried\">";
  out += course::tr_utf8(language, "not tried");
  out += "</span> &mdash; ";
  out += course::tr_utf8(language, "each cell: correct of tried, the bar shows the share right.");
  out += "</p>\n";
}

void append_unit_table_head(std::string& out, const ReportedUnit& unit, course::Language language) {
  out += "<section class=\"unit\"><h2>";
  append_html_text(out, course::tr_utf8(language, unit_heading(unit)));
  out += "</h2>\n<table><thead><tr><th>";
  out += course::tr_utf8(language, "Student");
  out += "</th>";
  // The five names, four lessons and the test, stand in the same order as the cells
  // append_unit_row writes.
  for (const auto& lesson_name : *unit.names) {
    std::string_view name = course::tr_utf8(language, lesson_name);
    // "Add/Subtract" may break after its slash in a narrow column.
    out += "<th>";
    // Each round writes up to and including one slash and shortens the view. What follows the last
    // slash, or the whole name if it has none, is written after the loop.
    for (std::size_t slash; (slash = name.find('/')) != std::string_view::npos;) {
      append_html_text(out, name.substr(0, slash + 1));
      out += "<wbr>";
      name.remove_prefix(slash + 1);
    }
    append_html_text(out, name);
    out += "</th>";
  }
  out += "<th>";
  out += course::tr_utf8(language, "Last activity");
  out += "</th><th>";
  out += course::tr_utf8(language, "Time spent");
  out += "</th></tr></thead><tbody>\n";
}

// The most students the page holds to write every table from one reading:
// about 5 MB.
constexpr std::size_t most_held_students = 16384;

// The totals table comes first, then a table per unit. A class of one block
// of at most most_held_students is held (a few hundred bytes a student) and
// read once; a larger class is read again for each unit's table, a block at
// a time.
ClassReportResult write_html(const MemberSource& members, const VisitSource& visits,
                             const ClassReportOptions& options, Output& output) {
  // The first reading writes the totals, counts the students and, if the class is small enough,
  // fills held for the tables that follow.
  ClassReportResult result;
  ClassActivity activity(options.since);
  ReportedStudent student;
  HtmlStudent row;
  std::vector<HtmlStudent> held;  // the class, while it is held
  // Held rows keep pointers into activity, so they are usable only while the first block is the
  // one loaded. A second block therefore ends the holding.
  bool holding = true;
  std::size_t blocks = 0;

  const course::Language language = options.language;
  append_html_head(output.text(), options);
  output.text() += "<h2>";
  output.text() += course::tr_utf8(language, "Students");
  output.text() += "</h2>\n<table class=\"totals\"><thead><tr>";
  for (const char* heading : {N_("Student"), N_("Lessons mastered"), N_("Tests passed"), N_("Practice right"),
                              N_("Test items right"), N_("Last activity"), N_("Time spent")}) {
    output.text() += "<th>";
    output.text() += course::tr_utf8(language, heading);
    output.text() += "</th>";
  }
  output.text() += "</tr></thead><tbody>\n";
  result.error_code = members(
      [&](const std::vector<course::StoredName>& names) {
        if (++blocks > 1 || names.size() > most_held_students) {
          holding = false;
          // Swapping with an empty vector gives the memory back, which clear() would not. It
          // happens before the new block replaces the activity these rows point to.
          std::vector<HtmlStudent>().swap(held);
        } else {
          held.reserve(names.size());
        }
        gather_block_activity(visits, names, activity);
      },
      [&](const course::ClassMember& member) {
        if (!report_student(member, activity, student)) return;
        make_html_student(student, row);
        append_totals_row(output.text(), row, language);
        output.line_done();
        // Stores a copy, since row is filled again for the next member.
        if (holding) held.push_back(row);
        note_damaged(student, result);
        ++result.students;
        result.rows += rows_per_student;
      });
  output.text() += "</tbody></table>\n";

  const std::vector<ReportedUnit>& units = reported_units();
  // After an error, or without any student, no further tables are written.
  for (std::size_t u = 0; u < units.size() && result.error_code == 0 && result.students > 0; ++u) {
    append_unit_table_head(output.text(), units[u], language);
    // A held class needs no second reading and no new look at the log.
    if (holding) {
      for (const HtmlStudent& held_row : held) {
        append_unit_row(output.text(), held_row, u, language);
        output.line_done();
      }
    } else {
      // Reads members and visits anew for this unit, loading each block's activity again. Students
      // and damage were counted in the first reading and are not counted here. An error ends the
      // loop after this table is closed.
      result.error_code = members(
          [&](const std::vector<course::StoredName>& names) { gather_block_activity(visits, names, activity); },
          [&](const course::ClassMember& member) {
            if (!report_student(member, activity, student)) return;
            make_html_student(student, row);
            append_unit_row(output.text(), row, u, language);
            output.line_done();
          });
    }
    output.text() += "</tbody></table></section>\n";
  }
  // Also shown when the class has members but the since date left all of them out.
  if (result.students == 0) {
    output.text() += "<p>";
    output.text() += course::tr_utf8(language, "No student records found.");
    output.text() += "</p>\n";
  }
  // The page is closed even after an error, so that what was written remains a complete document.
  output.text() += "</body></html>\n";
  return result;
}

}  // namespace

// Gives the untranslated word: the CSV uses it directly, and append_lesson_cell translates it.
// Tests differ from lessons in one case, "passed" for "mastered".
std::string_view status_word(int status, bool unit_test) {
  switch (status) {
    case course::status_mastered: return unit_test ? N_("passed") : N_("mastered");
    case course::status_worked_on: return N_("worked on");
    case status_damaged: return N_("damaged");
    default: return N_("not tried");
  }
}

// Overwrites the rows given, so a caller can pass the same vector for one member after another and
// reuse its strings.
void member_rows(const course::ClassMember& member, std::vector<ClassReportRow>& rows) {
  rows.resize(rows_per_student);
  const std::string last = course::cp437_to_utf8(member.last_name);
  const std::string first = course::cp437_to_utf8(member.first_name);
  StudentCells cells;
  member_cells(member, cells);
  const std::vector<ReportedUnit>& units = reported_units();
  for (std::size_t i = 0; i < rows_per_student; ++i) {
    const ReportedUnit& unit = units[i / rows_per_unit];
    ClassReportRow& row = rows[i];
    row.last_name.assign(last);
    row.first_name.assign(first);
    row.volume = unit.volume;
    row.unit = unit_heading(unit);
    // Position 4 of the unit's names is the test's, so the test row needs no case of its own.
    row.lesson = (*unit.names)[i % rows_per_unit];
    row.unit_test = is_test_row(i);
    row.tried = cells[i].tried;
    row.correct = cells[i].correct;
    row.test_items_right = cells[i].test_items_right;
    row.status = cells[i].status;
  }
}

// The rows follow the order of the members, 35 for each, with no filter by date.
std::vector<ClassReportRow> class_report_rows(const std::vector<course::ClassMember>& members) {
  std::vector<ClassReportRow> all, rows;
  for (const course::ClassMember& member : members) {
    member_rows(member, rows);
    all.insert(all.end(), rows.begin(), rows.end());
  }
  return all;
}

// Keeps the digits of the time and drops the rest, so YYYY-MM-DD HH:MM:SS becomes the number
// YYYYMMDDhhmmss that append_last_time takes apart again.
void ActivityTotal::add(const course::ActivityEntry& entry) {
  long long time = 0;
  for (const char ch : entry.time)
    if (ch >= '0' && ch <= '9') time = time * 10 + (ch - '0');
  // Taking the larger one makes the result independent of the order of the entries.
  last_time = std::max(last_time, time);
  seconds += entry.seconds;
}

// Looks a name up in an open-addressing hash table whose slots hold the index of the name's key
// and totals. Returns none for an unknown name and changes nothing.
std::uint32_t ClassActivity::index_of(std::string_view last_name, std::string_view first_name) const {
  // Before the first name the table may have no slots, and the mask below would be worthless.
  if (key_ends_.empty()) return none;
  const std::uint32_t hash = course::names_hash(last_name, first_name);
  // A quick no here spares the search through the slots, which matters for a log full of other
  // students.
  if (!may_hold(hash)) return none;
  // The number of slots is a power of two, so the mask does the work of a remainder and wraps the
  // search at the end.
  const std::size_t mask = slots_.size() - 1;
  const std::size_t key_size = last_name.size() + 1 + first_name.size();
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    // An empty slot ends the search. At most half the slots are filled and none is emptied singly,
    // so the loop does end and no chain has a gap.
    if (slot.index == none) return none;
    if (slot.hash != hash) continue;
    // The keys lie end to end in one string; a key starts where the one before it ends.
    const std::uint32_t start = slot.index == 0 ? 0 : key_ends_[slot.index - 1];
    const std::string_view key = std::string_view(keys_).substr(start, key_ends_[slot.index] - start);
    // With the lengths equal, the last name, the tab and the first name together cover the whole
    // key, so no joined copy is needed to compare.
    if (key.size() == key_size && key.starts_with(last_name) && key[last_name.size()] == '\t' &&
        key.ends_with(first_name))
      return slot.index;
  }
}

// Finds the name or, when add is set, gives it the next index. Keys, totals and visited flags grow
// together, so one index serves them all.
std::uint32_t ClassActivity::index_of(std::string_view last_name, std::string_view first_name, bool add) {
  const std::uint32_t found = index_of(last_name, first_name);
  if (found != none || !add) return found;
  // Growing comes before the insertion and keeps the table at most half full: the 33rd name in 64
  // slots needs 66 and doubles it.
  if (2 * (key_ends_.size() + 1) > slots_.size()) grow();
  const auto index = static_cast<std::uint32_t>(key_ends_.size());
  keys_ += last_name;
  keys_ += '\t';
  keys_ += first_name;
  key_ends_.push_back(static_cast<std::uint32_t>(keys_.size()));
  // This may move the earlier totals, so pointers from find() do not outlast a new name. After
  // keep_only no names are added by add(), and the pointers hold for the block.
  activity_.emplace_back();
  visited_.push_back(false);
  const std::uint32_t hash = course::names_hash(last_name, first_name);
  // The mask is taken after any growth, since the slot depends on the new size.
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  while (slots_[i].index != none) i = (i + 1) & mask;
  slots_[i] = {hash, index};
  const std::uint32_t bit = filter_bit(hash);
  // The filter packs 64 bits a word: bit 130 is bit 2 of word 2.
  filter_[bit / 64] |= std::uint64_t{1} << (bit % 64);
  return index;
}

// Doubles the slots, from at least 64, and places the filled ones again. Each slot stores its
// hash, so no name is read, and the indices stay the same.
void ClassActivity::grow() {
  std::vector<Slot> old(std::max<std::size_t>(64, slots_.size() * 2));
  // After the swap, old holds the former slots and slots_ the new empty ones.
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.index == none) continue;
    std::size_t i = slot.hash & mask;
    while (slots_[i].index != none) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

// Starts afresh with just these names and their totals at zero. It invalidates pointers from
// earlier finds, so a block's rows must be written before the next block begins.
void ClassActivity::keep_only(const std::vector<course::StoredName>& names) {
  kept_only_ = true;
  keys_.clear();
  key_ends_.clear();
  activity_.clear();
  visited_.clear();
  // Clears the bits but keeps the filter's size, on which the place of a bit may depend.
  filter_.assign(filter_.size(), 0);
  // Doubles until there is room for twice the names: 100 names take 256 slots. Adding them then
  // does not make the table grow.
  std::size_t slots = 64;
  while (slots < 2 * names.size()) slots *= 2;
  slots_.assign(slots, Slot{});
  // The records' names are converted to UTF-8 because the lookups use that form. A name occurring
  // twice gets one entry.
  for (const course::StoredName& name : names)
    index_of(course::cp437_to_utf8(name.last_name), course::cp437_to_utf8(name.first_name), true);
}

// Until keep_only has been called, every name is wanted.
bool ClassActivity::wants(std::string_view last_name, std::string_view first_name) const {
  return !kept_only_ || index_of(last_name, first_name) != none;
}

void ClassActivity::add(const course::ActivityEntry& entry) {
  // Compares as many characters of the time as since has. With the largest unit first, the order
  // of the text is the order of time, and an entry on the since day itself is kept.
  if (!since_.empty() && entry.time.compare(0, since_.size(), since_) < 0) return;
  // The unit is used as an index below, so others than 1 to 9 are dropped, from the student's
  // total as well.
  if (entry.unit < 1 || entry.unit > 9) return;
  // A new name is added only while there is no list of names to keep; afterwards a stranger's
  // entry is ignored.
  const std::uint32_t index = index_of(entry.last_name, entry.first_name, !kept_only_);
  if (index == none) return;
  // Names from keep_only have totals before any visit, and this flag tells those who really have
  // activity.
  visited_[index] = true;
  activity_[index].total.add(entry);
  activity_[index].units[static_cast<std::size_t>(entry.unit)].add(entry);
}

// Takes the names as the records have them, and skips the conversion when no name is stored.
const StudentActivity* ClassActivity::find(std::string_view last_name, std::string_view first_name) const {
  if (key_ends_.empty()) return nullptr;
  return find_utf8(course::cp437_to_utf8(last_name), course::cp437_to_utf8(first_name));
}

const StudentActivity* ClassActivity::find_utf8(std::string_view last_name, std::string_view first_name) const {
  const std::uint32_t index = index_of(last_name, first_name);
  // A known name without a counted visit gives null too, which is how report_student recognises
  // someone inactive since the date.
  return index == none || !visited_[index] ? nullptr : &activity_[index];
}

std::string ActivityTotal::last_time_text() const {
  std::string text;
  append_last_time(text, last_time);
  return text;
}

std::string duration_text(long long seconds) {
  std::string text;
  append_duration(text, seconds);
  return text;
}

// The returned function refers to the store, which must outlive it, and can be called again for
// another reading, as write_html does for a large class.
MemberSource class_members_of(course::RecordStore& store, std::size_t block_members) {
  return [&store, block_members](const course::ClassBlockStart& block_start, const course::ClassVisit& visit) {
    return store.for_each_class_member(visit, block_start, block_members);
  };
}

ClassReportResult write_class_report(const MemberSource& members, const VisitSource& visits,
                                     const ClassReportOptions& options, const TextSink& sink) {
  // The destructor flushes the last piece on return, so the sink has received everything once this
  // function is done.
  Output output(sink);
  return options.html ? write_html(members, visits, options, output) : write_csv(members, visits, options, output);
}

namespace {

// Serves lists in memory through the same callbacks as a store, with the whole class as one block,
// and collects the pieces into one string.
std::string gathered(const std::vector<course::ClassMember>& members, const std::vector<course::ActivityEntry>& visits,
                     const ClassReportOptions& options) {
  std::vector<course::StoredName> names;
  for (const course::ClassMember& member : members) names.push_back({member.last_name, member.first_name});
  std::string text;
  write_class_report(
      [&](const course::ClassBlockStart& block_start, const course::ClassVisit& visit) {
        // An empty class starts no block, so nothing is gathered and the report has no students.
        if (!members.empty()) block_start(names);
        for (const course::ClassMember& member : members) visit(member);
        // Reading from memory cannot fail, so the error code is 0.
        return 0;
      },
      [&](const course::VisitWanted& wanted, const std::function<void(const course::ActivityEntry&)>& found) {
        for (const course::ActivityEntry& entry : visits)
          if (wanted(entry.last_name, entry.first_name)) found(entry);
      },
      options, [&](std::string_view piece) { text += piece; });
  return text;
}

}  // namespace

// Only the since date is passed on; the other options keep their defaults.
std::string class_report_csv(const std::vector<course::ClassMember>& members,
                             const std::vector<course::ActivityEntry>& visits, const std::string& since) {
  ClassReportOptions csv;
  csv.since = since;
  return gathered(members, visits, csv);
}

std::string class_report_html(const std::vector<course::ClassMember>& members, const ClassReportOptions& options,
                              const std::vector<course::ActivityEntry>& visits) {
  // Works on a copy, so the caller's options keep their own html setting.
  ClassReportOptions html = options;
  html.html = true;
  return gathered(members, visits, html);
}

}  // namespace menu
