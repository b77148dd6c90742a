// look_up_student, compute_unit_statuses and save_progress on real files in
// a temporary data directory, through the headless platform.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <list>
#include <random>
#include <string>

#include "platform/backends/headless/headless_platform.h"
#include "shared/file_record_store.h"
#include "shared/record_format.h"
#include "testing/forwarding_platform.h"
#include "shared/student_records.h"

namespace course {
namespace {

namespace fs = std::filesystem;

// Counts the handler's calls; `on_error` lets a test act between attempts.
struct RecordingHandler : platform::ErrorHandler {
  // Codes stay in order over the whole test, sign-in and save together, so a later check lists the
  // earlier ones too.
  std::vector<int> codes;
  std::function<void(int)> on_error;
  void handle(int code) override {
    codes.push_back(code);
    // Most tests set no function, and calling an empty std::function would throw. Once handle
    // returns, the failed operation is tried again.
    if (on_error) on_error(code);
  }
};

// Counts the file calls that reach the disk.
struct CountingPlatform : testing_support::ForwardingPlatform {
  using ForwardingPlatform::ForwardingPlatform;
  // A test may set these back to zero to count one step alone, as the save test does after signing
  // in.
  int reads = 0;
  int writes = 0;
  int read_at(std::string_view name, std::uint64_t offset, std::span<std::uint8_t> out, std::size_t& n) override {
    ++reads;
    return inner.read_at(name, offset, out, n);
  }
  int write_at(std::string_view name, std::uint64_t offset, std::span<const std::uint8_t> data) override {
    ++writes;
    return inner.write_at(name, offset, data);
  }
};

// A directory, a handler and one StudentRecordState per test. GoogleTest builds a new fixture for
// each test, so nothing carries over between them.
class StudentRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name tells whose directory it is; the random number keeps two runs of the same
    // test apart.
    dir = fs::temp_directory_path() / ("records_" + std::string(info->name()) + "_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Replaces the platform of an earlier call and destroys it, so references to it and stores over
  // it must not be used afterwards. The files stay, since the directory is the same.
  platform::HeadlessPlatform& platform(std::vector<std::string> failures = {}) {
    platform::HeadlessConfig config;
    config.data_dir = dir;
    config.failures = std::move(failures);
    headless = std::make_unique<platform::HeadlessPlatform>(config);
    return *headless;
  }

  // A missing file reads as an empty string, so tests that care about the difference ask
  // fs::exists.
  std::string file(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void put_file(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  // Digits left out at the end count as zeros: "32" stands for 3, 2 and 142 zeros.
  static std::string record(const std::string& last, const std::string& first, const std::string& digits) {
    const ProgressRecord r = make_progress_record(last, first, digits);
    return {r.begin(), r.end()};
  }
  // Last name to byte 15, first name to 22, file name to 34, then the threshold in percent, low
  // byte first, and a blank: 37 bytes. Building it by hand keeps the expected layout independent
  // of the code under test.
  static std::string roster_record(const std::string& last, const std::string& first, const std::string& file_name,
                                   int threshold) {
    std::string r = last;
    r.resize(15, ' ');
    r += first;
    r.resize(22, ' ');
    r += file_name;
    r.resize(34, ' ');
    r += static_cast<char>(threshold & 0xFF);
    r += static_cast<char>((threshold >> 8) & 0xFF);
    r += ' ';
    return r;
  }

  // Signs a student in the way the volume menu does.
  SharedState sign_in(platform::Platform& p, const std::string& last, const std::string& first) {
    SharedState shared;
    shared.student_last_name = last;
    shared.student_first_name = first;
    // The order matters: the lookup fills in the progress and the mastery ratio from which the
    // statuses are worked out. It also adds a record for a student who has none. The next sign-in
    // overwrites records, while the returned state stays with its test.
    look_up_student(store_of(p), p, handler, shared, records);
    compute_unit_statuses(shared, records);
    return shared;
  }

  // A file store over each platform a test signs in or saves on.
  RecordStore& store_of(platform::Platform& p) { return stores.emplace_back(p); }

  fs::path dir;
  std::unique_ptr<platform::HeadlessPlatform> headless;
  // A list, because store_of hands out references that must survive later additions.
  std::list<FileRecordStore> stores;
  RecordingHandler handler;
  StudentRecordState records;
};

// With no roster the defaults apply: STUDENTS.DAT and a ratio of 0.8. The new record is 22 bytes
// of names and 144 digits, and all its lessons start as not tried.
TEST_F(StudentRecords, FirstStudentInAMissingFileGetsRecordOne) {
  auto& p = platform();
  SharedState shared = sign_in(p, "Smith", "Mary");
  save_progress(store_of(p), p, handler, shared, records);
  EXPECT_EQ(shared.student_record_number, 1);
  EXPECT_EQ(file("STUDENTS.DAT"), record("Smith", "Mary", std::string(144, '0')));
  EXPECT_FALSE(fs::exists(dir / "ROSTER.DAT")) << "the roster is the teacher's: never created";
  EXPECT_EQ(file("user.dat"), "Smith         Mary\r\n");
  EXPECT_EQ(records.progress_file_name, "STUDENTS.DAT");
  EXPECT_FLOAT_EQ(records.mastery_ratio, 0.8f);
  EXPECT_EQ(shared.progress[1][1][field_status], status_not_tried);
  EXPECT_EQ(shared.progress[1][unit_lesson][field_status], status_not_tried);
  EXPECT_TRUE(handler.codes.empty());
}

// Mary Smith is not SMITH in record 2, so the first sign-in appends record 3 and the second must
// find it. The final size proves that no fourth record was made.
TEST_F(StudentRecords, SecondSignInFindsTheSameRecordAndCaseMatters) {
  put_file("STUDENTS.DAT", record("Jones", "Al", "") + record("SMITH", "Mary", std::string(144, '1')));
  auto& p = platform();
  EXPECT_EQ(sign_in(p, "Smith", "Mary").student_record_number, 3);  // SMITH is someone else
  EXPECT_EQ(sign_in(p, "Smith", "Mary").student_record_number, 3);
  EXPECT_EQ(sign_in(p, "SMITH", "Mary").student_record_number, 2);
  EXPECT_EQ(file("STUDENTS.DAT").size(), 3 * progress_record_size);
}

TEST_F(StudentRecords, RosterThresholdDecidesMastery) {
  // Three right of six is 0.5, which reaches Ann's threshold of 50 but not Bo's of 80. The same
  // digits in both files leave the roster as the only cause of the different statuses.
  std::string digits(144, '0');
  digits[0] = '6';  // unit 1, lesson 1: 6 tried, 3 correct
  digits[1] = '3';
  put_file("ROSTER.DAT", roster_record("Lee", "Ann", "CLASS5.DAT", 50) + roster_record("Kim", "Bo", "CLASS8.DAT", 80));
  put_file("CLASS5.DAT", record("Lee", "Ann", digits));
  put_file("CLASS8.DAT", record("Kim", "Bo", digits));
  auto& p = platform();

  const SharedState ann = sign_in(p, "Lee", "Ann");
  EXPECT_EQ(records.progress_file_name, "CLASS5.DAT");
  EXPECT_FLOAT_EQ(records.mastery_ratio, 0.5f);
  EXPECT_EQ(ann.student_record_number, 1);
  EXPECT_EQ(ann.progress[1][1][field_practice_tried], 6);
  EXPECT_EQ(ann.progress[1][1][field_status], status_mastered);

  const SharedState bo = sign_in(p, "Kim", "Bo");
  EXPECT_EQ(records.progress_file_name, "CLASS8.DAT");
  EXPECT_EQ(bo.progress[1][1][field_status], status_worked_on);
  // Rostered students go to their class files alone, so the default file is never made.
  EXPECT_FALSE(fs::exists(dir / "STUDENTS.DAT"));
}

TEST_F(StudentRecords, RosterFileNameOutsideTheDataDirectoryIsIgnored) {
  // Outside the data directory, or one of the course's own record files:
  // records appended to the roster, or user.dat rewritten over the student's
  // record, would corrupt them.
  const char* bad_names[] = {"../OUT.DAT", "..\\OUT.DAT", "C:OUT.DAT", "sub/OUT.DAT", "",
                             "ROSTER.DAT", "roster.dat", "user.dat",   "USER.DAT",
                             "QUORN1.PIC", "lpt1.txt"};
  // The eleven names run over one directory. The first round adds Ann to STUDENTS.DAT and the
  // later ones must find her there.
  for (const char* bad : bad_names) {
    const std::string roster = roster_record("Lee", "Ann", bad, 50);
    put_file("ROSTER.DAT", roster);
    auto& p = platform();
    SharedState shared = sign_in(p, "Lee", "Ann");
    save_progress(store_of(p), p, handler, shared, records);
    EXPECT_EQ(records.progress_file_name, "STUDENTS.DAT") << bad;
    // The refused row is dropped whole: its threshold of 50 is not used either.
    EXPECT_FLOAT_EQ(records.mastery_ratio, 0.8f) << bad;
    EXPECT_EQ(file("ROSTER.DAT"), roster) << bad;
  }
  // Where the first of the names would have led, had it been followed.
  EXPECT_FALSE(fs::exists(dir.parent_path() / "OUT.DAT"));
  EXPECT_EQ(file("STUDENTS.DAT").size(), progress_record_size);
}

// The 50 bytes of the tail hold Mary's full 22 bytes of names, so names alone would match. Only
// whole records count: the file has one, the next is number 2, and its 166 bytes from offset 166
// cover the tail.
TEST_F(StudentRecords, ShortLastRecordIsNoMatchAndIsOverwrittenByTheNextRecord) {
  const std::string whole = record("Jones", "Al", std::string(144, '4'));
  // The tail holds the start of a record with Mary's names, cut short.
  put_file("STUDENTS.DAT", whole + record("Smith", "Mary", "").substr(0, 50));
  auto& p = platform();
  const SharedState shared = sign_in(p, "Smith", "Mary");
  EXPECT_EQ(shared.student_record_number, 2);
  EXPECT_EQ(file("STUDENTS.DAT"), whole + record("Smith", "Mary", std::string(144, '0')));
}

TEST_F(StudentRecords, LoadDecodesDigitsAndStatuses) {
  std::string digits(144, '0');
  // A digit's index is 16 * (unit - 1) + 4 * (lesson - 1) + (field - 1), so this one is 36.
  digits[16 * 2 + 4 * 1 + 0] = '5';  // unit 3, lesson 2: 5 tried, 4 correct
  digits[16 * 2 + 4 * 1 + 1] = '4';
  digits[16 * 2 + 4 * 0 + 0] = '4';  // unit 3, lesson 1: 4 tried, 4 correct
  digits[16 * 2 + 4 * 0 + 1] = '4';
  // The fourth digit of a lesson is its test count. Four lessons of 4 give the unit total of 16.
  for (int l = 0; l < 4; ++l) digits[16 * 5 + 4 * l + 3] = '4';  // unit 6: test total 16
  digits[16 * 3 + 3] = '?';                                    // unit 4: one character not a digit
  // Index 143, the last of the 144 digits, so a decoder that stops early shows here.
  digits[16 * 8 + 15] = '7';                                   // unit 9, lesson 4, field 4
  put_file("STUDENTS.DAT", record("Smith", "Mary", digits));
  auto& p = platform();
  const SharedState shared = sign_in(p, "Smith", "Mary");
  EXPECT_EQ(shared.progress[3][2][field_status], status_mastered);
  // Four right of four is a better ratio than lesson 2's four of five, yet only lesson 2 is
  // mastered: the ratio counts only once enough has been tried, and four is not enough.
  EXPECT_EQ(shared.progress[3][1][field_status], status_worked_on);
  EXPECT_EQ(shared.progress[6][unit_lesson][field_status], status_mastered);
  EXPECT_EQ(records.unit_test_total[6], 16);
  // A character that is not a digit reads as 0, and unit 4 then looks untouched.
  EXPECT_EQ(shared.progress[4][1][field_test_correct], 0);
  EXPECT_EQ(shared.progress[4][unit_lesson][field_status], status_not_tried);
  EXPECT_EQ(shared.progress[9][4][field_test_correct], 7);
  // A total of 7 shows work but falls short of mastery, unlike unit 6 with 16.
  EXPECT_EQ(shared.progress[9][unit_lesson][field_status], status_worked_on);
}

// Records on both sides of Mary's would show a write at a wrong offset or of a wrong length.
TEST_F(StudentRecords, SaveRewritesOnlyTheStudentsRecordInOneWrite) {
  const std::string before = record("Jones", "Al", std::string(144, '1'));
  const std::string after = record("Brown", "Cy", std::string(144, '2'));
  put_file("STUDENTS.DAT", before + record("Smith", "Mary", "") + after);
  auto& inner = platform();
  CountingPlatform p(inner);
  SharedState shared = sign_in(p, "Smith", "Mary");
  ASSERT_EQ(shared.student_record_number, 2);
  // One digit per count, so only the last digit of 12 survives; the second sign-in reads back 2.
  shared.progress[5][3][field_practice_tried] = 12;  // stored as 2
  shared.progress[8][1][field_practice_tried] = 6;   // unused units are stored too
  shared.progress[5][3][field_status] = 9;           // statuses are not stored
  // Drops whatever the sign-in wrote, so that the next count is the save's alone.
  p.writes = 0;
  save_progress(store_of(p), p, handler, shared, records);
  EXPECT_EQ(p.writes, 1);
  std::string digits(144, '0');
  // Unit 5, lesson 3 is index 72; unit 8, lesson 1 below it is 112.
  digits[16 * 4 + 4 * 2] = '2';
  digits[16 * 7] = '6';
  EXPECT_EQ(file("STUDENTS.DAT"), before + record("Smith", "Mary", digits) + after);

  const SharedState again = sign_in(p, "Smith", "Mary");
  EXPECT_EQ(again.progress[5][3][field_practice_tried], 2);
  EXPECT_EQ(again.progress[8][1][field_practice_tried], 6);
}

TEST_F(StudentRecords, FailedSaveIsRedoneWholeFromTheMatrix) {
  put_file("STUDENTS.DAT", record("Smith", "Mary", ""));
  // The last number limits each rule to one failure, so the retry goes through.
  auto& p = platform({"write:STUDENTS.DAT:70:1", "open:ROSTER.DAT:71:1"});
  // Mary already has a record, so signing in writes nothing to STUDENTS.DAT and the write failure
  // is still waiting for the save.
  SharedState shared = sign_in(p, "Smith", "Mary");  // meets the roster failure
  ASSERT_EQ(handler.codes, std::vector<int>{71});
  shared.progress[1][1][field_practice_tried] = 3;
  // The matrix changes while the handler waits: the retried save must
  // build the record again rather than rewrite the bytes of the failed try.
  handler.on_error = [&](int) { shared.progress[1][1][field_practice_correct] = 2; };
  save_progress(store_of(p), p, handler, shared, records);
  EXPECT_EQ(handler.codes, (std::vector<int>{71, 70}));
  // The first try carried 3 and 0; the handler then set the second count to 2. Bytes kept from the
  // failed try would leave 30 here.
  EXPECT_EQ(file("STUDENTS.DAT"), record("Smith", "Mary", "32"));
}

// The save must compare the names in the record with the student's before it writes. Finding Al
// there, it looks Mary up again and corrects the number in shared.
TEST_F(StudentRecords, SaveNeverOverwritesAnotherStudentsRecord) {
  const std::string other = record("Jones", "Al", std::string(144, '1'));
  put_file("STUDENTS.DAT", other + record("Smith", "Mary", ""));
  auto& p = platform();
  SharedState shared;
  shared.student_last_name = "Smith";
  shared.student_first_name = "Mary";
  shared.student_record_number = 1;  // stale: record 1 is Al Jones
  shared.progress[2][2][1] = 4;
  save_progress(store_of(p), p, handler, shared, records);
  EXPECT_EQ(shared.student_record_number, 2);
  EXPECT_EQ(file("STUDENTS.DAT").substr(0, progress_record_size), other);
  // Past the one whole record and Mary's 22 bytes of names, unit 2, lesson 2, first field is digit
  // 16 + 4 = 20.
  EXPECT_EQ(file("STUDENTS.DAT").substr(progress_record_size + 22 + 20, 1), "4");
}

// A default SharedState holds no student, and the save must not append a nameless record for it.
TEST_F(StudentRecords, SaveWithNobodySignedInWritesNothing) {
  auto& p = platform();
  SharedState shared;
  save_progress(store_of(p), p, handler, shared, records);
  EXPECT_FALSE(fs::exists(dir / "STUDENTS.DAT"));
}

// Mary comes last, so the lookup has to pass all 2000 others.
TEST_F(StudentRecords, LookupReadsManyRecordsPerCall) {
  std::string many;
  for (int n = 0; n < 2000; ++n) many += record("Student" + std::to_string(n), "X", "");
  put_file("STUDENTS.DAT", many + record("Smith", "Mary", std::string(144, '5')));
  auto& inner = platform();
  CountingPlatform p(inner);
  SharedState shared = sign_in(p, "Smith", "Mary");
  EXPECT_EQ(shared.student_record_number, 2001);
  EXPECT_EQ(shared.progress[1][1][1], 5);
  // 2001 * 166 is 332166 bytes, which takes six chunks; a read per record would take about two
  // thousand.
  EXPECT_LE(p.reads, 10);  // 2001 records of 166 bytes in 64 KiB chunks, plus the roster
}

// A class a volume menu would find, read in blocks of every size: the
// roster's first record of a name decides where it goes; a name's first
// record in its file is the one taken, however far apart its records are
// and whichever blocks they fall in; rostered names are passed over in
// STUDENTS.DAT; the partial tail is no student; no file is made.
TEST_F(StudentRecords, ClassMembersAreTheSameInBlocksOfAnySize) {
  // The repeated rows name a different file and threshold, so taking the wrong row shows in both
  // the ratio and the record found.
  put_file("ROSTER.DAT", roster_record("Lee", "Ann", "CLASS2.DAT", 50) +
                             roster_record("Kim", "Bo", "STUDENTS.DAT", 70) +
                             roster_record("Lee", "Ann", "STUDENTS.DAT", 90) +  // a repeat: the first decides
                             roster_record("Ng", "Cy", "CLASS3.DAT", 80) +       // no such file: left out
                             roster_record("Ox", "Di", "../x", 40) +             // not followed: STUDENTS.DAT, 0.8
                             roster_record("Kim", "Bo", "CLASS2.DAT", 60) +
                             roster_record("Po", "Ed", "CLASS2.DAT", 60));
  // Lee's 1 and Po's 7 come first and count. Kim's 9 must not, since his first roster row sends
  // him to STUDENTS.DAT.
  put_file("CLASS2.DAT", record("Po", "Ed", "7") + record("Lee", "Ann", "1") + record("Lee", "Ann", "2") +
                             record("Po", "Ed", "8") + record("Kim", "Bo", "9"));
  // Lee's 9 here belongs to a rostered name and is passed over. Qu and Ro appear again far from
  // their first records, so a small block has to remember or recheck names it has passed. Vu's 100
  // bytes are not a whole record.
  put_file("STUDENTS.DAT", record("Qu", "Fay", "5") + record("Kim", "Bo", "2") + record("Lee", "Ann", "9") +
                               record("Ro", "Gus", "3") + record("Qu", "Fay", "6") + record("Ox", "Di", "4") +
                               record("Su", "Hal", "1") + record("Kim", "Bo", "8") + record("Ro", "Gus", "9") +
                               record("Tu", "Ivy", "2") + record("Qu", "Fay", "7") +
                               record("Vu", "Jo", "3").substr(0, 100));
  const std::string roster_before = file("ROSTER.DAT"), students_before = file("STUDENTS.DAT");
  // Rostered students come first in roster order, then the others in the order of their first
  // records in STUDENTS.DAT.
  const struct Expected {
    std::string last, first;
    int first_count;  // unit 1, lesson 1, Practice tried: which record was taken
    float ratio;
    std::string file;
  } expected[] = {
      {"Lee", "Ann", 1, 0.5f, "CLASS2.DAT"},   {"Kim", "Bo", 2, 0.7f, "STUDENTS.DAT"},
      {"Ox", "Di", 4, 0.8f, "STUDENTS.DAT"},   {"Po", "Ed", 7, 0.6f, "CLASS2.DAT"},
      {"Qu", "Fay", 5, 0.8f, "STUDENTS.DAT"},  {"Ro", "Gus", 3, 0.8f, "STUDENTS.DAT"},
      {"Su", "Hal", 1, 0.8f, "STUDENTS.DAT"},  {"Tu", "Ivy", 2, 0.8f, "STUDENTS.DAT"},
  };
  // The eight members divide differently over the small sizes, so a fault at a block's edge falls
  // on different names.
  const std::size_t blocks[] = {1, 2, 3, 4, class_block_members};
  for (const std::size_t block : blocks) {
    std::vector<ClassMember> members;
    std::vector<std::string> announced;  // the blocks' names, in order
    std::size_t largest_block = 0, members_before_their_block = 0;
    const int code = store_of(platform()).for_each_class_member(
        [&](const ClassMember& member) {
          members.push_back(member);
          // Counts a member whose block has not been announced yet: the names must already cover
          // the members handed out.
          members_before_their_block += members.size() > announced.size();
        },
        [&](const std::vector<StoredName>& names) {
          largest_block = std::max(largest_block, names.size());
          for (const StoredName& name : names) announced.push_back(name.last_name + "," + name.first_name);
        },
        block);
    ASSERT_EQ(code, 0) << block;
    // Stops here on a wrong count, since the loop below indexes expected by member.
    ASSERT_EQ(members.size(), std::size(expected)) << "block of " << block;
    for (std::size_t i = 0; i < members.size(); ++i) {
      const Expected& want = expected[i];
      EXPECT_EQ(members[i].last_name + "," + members[i].first_name, want.last + "," + want.first)
          << block << " " << i;
      EXPECT_EQ(members[i].progress[1][1][1], want.first_count) << want.first << " in blocks of " << block;
      EXPECT_FLOAT_EQ(members[i].records.mastery_ratio, want.ratio) << want.first;
      EXPECT_EQ(members[i].records.progress_file_name, want.file) << want.first;
      EXPECT_EQ(announced.at(i), want.last + "," + want.first) << "the block names its members first";
    }
    // No name is announced without a member following, so Ng and Vu are absent from both lists.
    EXPECT_EQ(announced.size(), members.size());
    EXPECT_EQ(members_before_their_block, 0u);
    EXPECT_LE(largest_block, block);
  }
  EXPECT_EQ(file("ROSTER.DAT"), roster_before);
  EXPECT_EQ(file("STUDENTS.DAT"), students_before);
  EXPECT_FALSE(fs::exists(dir / "CLASS3.DAT")) << "reading the class makes no file";
}

}  // namespace
}  // namespace course
