// The rules every RecordStore keeps, written against the interface alone:
// the sign-in, merges of two courses' saves, writes cut short by a crash,
// saves of many courses at once, the class read in blocks, the activity log
// and the roster's classes. A store's test file includes this once and
// instantiates the suite with a maker of its RecordWorld:
//   INSTANTIATE_TEST_SUITE_P(MyStore, RecordStoreContract, ::testing::Values(&make_my_world));
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <functional>
#include <latch>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "shared/progress_codec.h"
#include "shared/record_store.h"

namespace course::contract {

// Tests fill this by position, as in {"Lee", "Ann", "CLASS2.DAT", 50}, so a change in the order of
// the fields would silently mix up names and class. The order of the lines counts as well: the
// first line of a repeated name is the one that holds.
struct RosterLine {
  std::string last_name;
  std::string first_name;
  std::string class_name;  // the progress file the teacher sends the student to
  // A percentage as a whole number: 50 here is expected back as a mastery ratio of 0.5f. The
  // default 80 equals the 0.8f that the sign-in cases expect for a student without a roster line.
  int threshold_hundredths = 80;
};

// The records the courses of one test share, empty at the start, and what
// only a teacher or a crash does to them.
class RecordWorld {
 public:
  // Worlds are held and deleted through a pointer to this base class, so the destructor must be
  // virtual for a store's own cleanup to run.
  virtual ~RecordWorld() = default;
  // A store of one more course on these records; the world outlives it.
  virtual std::unique_ptr<RecordStore> open_store() = 0;
  // The same, whose next `count` writes (of any kind) fail with `code`.
  virtual std::unique_ptr<RecordStore> open_failing_store(int code, int count) = 0;
  // The teacher's roster, replaced.
  virtual void put_roster(const std::vector<RosterLine>& lines) = 0;
  // What a crash in the middle of adding a record to the class, or of
  // appending a visit to the log, leaves behind.
  virtual void cut_class_records(std::string_view class_name) = 0;
  // Called after one complete visit has been appended. That visit must stay readable; only the
  // unfinished one after it may be lost.
  virtual void cut_activity_log() = 0;
  // The same rule as for the visits: the attempts already written whole are read back unchanged,
  // and the next append still works.
  virtual void cut_attempts_log() = 0;
};

// Makes a world; nothing where this machine cannot hold the store's records
// (a database store without its server), and the suite is skipped.
using WorldMaker = std::unique_ptr<RecordWorld> (*)();

// 144 digits, all "0" but the given positions of progress_position.
struct Digit {
  // Unit, lesson and field count from 1 in the tests, up to unit 9, lesson 4, field 4; 9 * 4 * 4
  // gives the 144 digits. The value is a character such as '7', not the number 7.
  int unit, lesson, field;
  char value;
};
// Starts from all "0" and overwrites the listed positions, so the order of the list does not
// matter unless a position is named twice; then the last one stays. Positions are not checked
// here: a unit, lesson or field out of range would index outside the string.
inline std::string digits_with(std::initializer_list<Digit> set) {
  std::string digits(progress_string_length, '0');
  for (const Digit& d : set) digits[progress_position(d.unit, d.lesson, d.field)] = d.value;
  return digits;
}
// What a student who was just added must have as progress, and the synced digits of a course that
// has read such a record.
inline const std::string zeros(progress_string_length, '0');

// Only the names, record number, unit and seconds differ between visits. Entries are compared
// whole, so a test that wants to tell two visits of one student apart must vary the unit or the
// seconds, as with 4 and 312 against 5 and 7.
inline ActivityEntry visit_of(std::string last, std::string first, std::int32_t record, int unit, long long seconds) {
  return {.time = "2026-12-20 16:40:12",
          .record_number = record,
          .last_name = std::move(last),
          .first_name = std::move(first),
          .unit = unit,
          .lesson = 2,
          .mode = 3,
          .tried = 9,
          .right = 7,
          .seconds = seconds};
}

// `right` is stored as given and is not worked out from `typed`. The expected answer is fixed at
// "2", yet a test may pair any typed text with either value, since a store only has to give back
// what it was handed.
inline AttemptEntry attempt_of(std::string last, std::string first, std::int32_t record, std::string typed, bool right) {
  return {.time = "2026-12-21 09:05:00",
          .record_number = record,
          .last_name = std::move(last),
          .first_name = std::move(first),
          .unit = 3,
          .lesson = 1,
          .mode = 3,
          .problem = {{"a", "-4"}, {"answer_text", "x=2"}},
          .expected = {"2"},
          .typed = {std::move(typed)},
          .right = right};
}

// Each test runs once per maker and starts from a world of its own. `store` plays the course, or
// the teacher, that the test looks through; tests of several courses open more stores on the same
// world. Tests driven by a table make a new world for each case, so that record numbers start at 1
// again.
class RecordStoreContract : public ::testing::TestWithParam<WorldMaker> {
 protected:
  void SetUp() override {
    world = GetParam()();
    // GTEST_SKIP returns from SetUp at once, so no store is opened on a missing world, and the
    // test body does not run.
    if (!world) GTEST_SKIP() << "this store's records cannot be made on this machine";
    store = world->open_store();
  }

  // The sign-in's record, which must succeed.
  StudentRecord sign_in(RecordStore& on, std::string_view last, std::string_view first,
                        StudentRecordState* placement_out = nullptr) {
    // A failure is reported with EXPECT because the ASSERT macros can only be used in functions
    // that return void. The test then goes on with whatever the call left in `record`.
    StudentRecordState placement;
    StudentRecord record;
    EXPECT_EQ(on.find_or_add_student(last, first, placement, record), 0) << last << ", " << first;
    if (placement_out) *placement_out = placement;
    return record;
  }
  // Looks through the fixture's `store`, whichever store wrote the record. A student who is not
  // found is no failure: the call still returns 0, and the record number is 0.
  StudentRecord read(std::string_view last, std::string_view first) {
    StudentRecordState placement;
    StudentRecord record;
    EXPECT_EQ(store->read_student(last, first, placement, record), 0);
    return record;
  }
  // Gives back the number the record was really written at, which can differ from `number` when
  // that record belongs to someone else. `synced` is what the course last knew to be stored; an
  // empty view means it tells nothing, and then no merge takes place.
  std::int32_t save(RecordStore& on, std::string_view last, std::string_view first, std::int32_t number,
                    std::string_view digits, std::string_view synced) {
    StudentRecordState placement;
    std::int32_t written = 0;
    EXPECT_EQ(on.save_progress({last, first, number, digits, synced}, placement, written), 0);
    return written;
  }
  // The block size changes only how the class is fetched, not the members or their order, so tests
  // that do not care leave the default.
  std::vector<ClassMember> members(std::size_t block = class_block_members) {
    std::vector<ClassMember> all;
    EXPECT_EQ(read_class_progress(*store, all, block), 0);
    return all;
  }
  // Joined as "Smith,Mary", without a blank after the comma; the expected lists in the tests are
  // spelled the same way.
  static std::vector<std::string> names_of(const std::vector<ClassMember>& all) {
    std::vector<std::string> names;
    for (const ClassMember& m : all) names.push_back(m.last_name + "," + m.first_name);
    return names;
  }
  // An empty `wanted` selects every visit. The reading's error code is not checked here, so a test
  // that cares passes `reading_out` and looks at it itself.
  std::vector<ActivityEntry> log(ActivityLogReading* reading_out = nullptr, const VisitWanted& wanted = {}) {
    std::vector<ActivityEntry> found;
    // The callback only collects, so `found` keeps the order in which the store hands the visits
    // out; the tests compare that order too.
    const ActivityLogReading reading =
        store->read_activity_log(wanted, [&](const ActivityEntry& e) { found.push_back(e); }, LogCheck::every_line);
    if (reading_out) *reading_out = reading;
    return found;
  }

  // Has no filter: every attempt that can be read is returned, in log order. As with log(),
  // presence, errors and ignored lines reach the test only through `reading_out`.
  std::vector<AttemptEntry> attempts(AttemptsLogReading* reading_out = nullptr) {
    std::vector<AttemptEntry> found;
    const AttemptsLogReading reading = store->read_attempts([&](const AttemptEntry& e) { found.push_back(e); });
    if (reading_out) *reading_out = reading;
    return found;
  }
  // The names come in the order of removal, not of the alphabet: Lee removed before Jones is
  // listed before Jones.
  std::vector<StoredName> removed() {
    std::vector<StoredName> names;
    EXPECT_EQ(store->list_removed_students(names), 0);
    return names;
  }

  // Declared before `store` because members are destroyed in reverse order: when the fixture goes,
  // the store is closed first and the world it works on after it.
  std::unique_ptr<RecordWorld> world;
  std::unique_ptr<RecordStore> store;
};

// ---- Sign-in -----------------------------------------------------------

struct SignInCase {
  // Put into each failure message, since all the cases run inside one test and would otherwise
  // look alike.
  const char* name;
  std::vector<RosterLine> roster;
  // The order decides the numbers: each sign-in of a new name takes the next record of its class.
  std::vector<std::pair<std::string, std::string>> earlier;  // signed in before, in order
  std::string last, first;
  std::int32_t record_number;
  std::string class_name;
  float ratio;
};

// Each row is one world: a roster, the earlier sign-ins, then the sign-in under test with its
// expected place. In EachClassNumbersItsOwnRecords, Smith and Jones take records 1 and 2 of
// STUDENTS.DAT and Lee takes record 1 of CLASS2.DAT, so Kim, sent to CLASS2.DAT, gets 2 there and
// not 4.
TEST_P(RecordStoreContract, SignInFindsOrAddsByTheCoursesRules) {
  // In the case of the cut names, the 16th letter of the last name and the 8th of the first name
  // do not count, nor does the blank at the end, so both spellings reach record 1. Where a roster
  // line names an unusable class, its threshold is dropped with it: Lee gets 0.8 and not 0.5.
  const SignInCase cases[] = {
      {"FirstStudentGetsRecordOne", {}, {}, "Smith", "Mary", 1, "STUDENTS.DAT", 0.8f},
      {"SecondSignInFindsTheSameRecord", {}, {{"Smith", "Mary"}, {"Jones", "Al"}}, "Smith", "Mary", 1,
       "STUDENTS.DAT", 0.8f},
      {"NewNamesComeAfterTheOthers", {}, {{"Smith", "Mary"}, {"Jones", "Al"}}, "Brown", "Cy", 3, "STUDENTS.DAT",
       0.8f},
      {"LetterCaseMatters", {}, {{"SMITH", "Mary"}}, "Smith", "Mary", 2, "STUDENTS.DAT", 0.8f},
      {"BothNamesMustMatch", {}, {{"Smith", "Ann"}, {"Jones", "Mary"}}, "Smith", "Mary", 3, "STUDENTS.DAT", 0.8f},
      {"NamesCompareAsStoredCutAndWithoutTrailingBlanks", {}, {{"Abcdefghijklmnop", "Maryanne"}},
       "Abcdefghijklmno ", "Maryann", 1, "STUDENTS.DAT", 0.8f},
      {"TheRosterSendsAStudentToAClassWithItsRatio", {{"Lee", "Ann", "CLASS2.DAT", 50}}, {{"Smith", "Mary"}}, "Lee",
       "Ann", 1, "CLASS2.DAT", 0.5f},
      {"EachClassNumbersItsOwnRecords", {{"Lee", "Ann", "CLASS2.DAT", 50}, {"Kim", "Bo", "CLASS2.DAT", 70}},
       {{"Smith", "Mary"}, {"Lee", "Ann"}, {"Jones", "Al"}}, "Kim", "Bo", 2, "CLASS2.DAT", 0.7f},
      {"TheFirstRosterLineOfTheNamesCounts", {{"Lee", "Ann", "CLASS2.DAT", 50}, {"Lee", "Ann", "CLASS3.DAT", 90}},
       {}, "Lee", "Ann", 1, "CLASS2.DAT", 0.5f},
      {"AClassThatIsNoPlainProgressFileIsNotFollowed", {{"Lee", "Ann", "../OUT.DAT", 50}}, {{"Smith", "Mary"}},
       "Lee", "Ann", 2, "STUDENTS.DAT", 0.8f},
      {"TheRosterItselfIsNoClass", {{"Lee", "Ann", "ROSTER.DAT", 50}}, {}, "Lee", "Ann", 1, "STUDENTS.DAT", 0.8f},
      {"AStudentNotInTheRosterGoesToTheDefaultClass", {{"Lee", "Ann", "CLASS2.DAT", 50}}, {{"Lee", "Ann"}}, "Smith",
       "Mary", 1, "STUDENTS.DAT", 0.8f},
  };
  for (const SignInCase& c : cases) {
    world = GetParam()();
    store = world->open_store();
    // A case with an empty roster leaves the world without any roster, so the sign-in is also
    // tried where a teacher never made one.
    if (!c.roster.empty()) world->put_roster(c.roster);
    for (const auto& [last, first] : c.earlier) sign_in(*store, last, first);
    StudentRecordState placement;
    const StudentRecord record = sign_in(*store, c.last, c.first, &placement);
    EXPECT_EQ(record.record_number, c.record_number) << c.name;
    EXPECT_EQ(record.progress_digits, zeros) << c.name;
    EXPECT_EQ(placement.progress_file_name, c.class_name) << c.name;
    EXPECT_FLOAT_EQ(placement.mastery_ratio, c.ratio) << c.name;
    // Once added, the student is found again by a lookup that writes nothing.
    EXPECT_EQ(read(c.last, c.first).record_number, c.record_number) << c.name;
  }
}

// Had the first read added Mary Smith, she would hold record 1 and the class would not be empty.
// Al Jones takes 1 instead, and Mary gets 2 only when she signs in herself.
TEST_P(RecordStoreContract, AReadFindsNobodyNewAndAddsNothing) {
  EXPECT_EQ(read("Smith", "Mary").record_number, 0);
  EXPECT_TRUE(members().empty());
  sign_in(*store, "Jones", "Al");
  const StudentRecord after = read("Smith", "Mary");
  EXPECT_EQ(after.record_number, 0);
  EXPECT_EQ(sign_in(*store, "Smith", "Mary").record_number, 2) << "the read kept no place for the name";
}

// ---- Saves ------------------------------------------------------------

TEST_P(RecordStoreContract, ASaveIsWhatTheNextSignInReads) {
  const StudentRecord mary = sign_in(*store, "Smith", "Mary");
  sign_in(*store, "Jones", "Al");
  // Uses the first lesson and the last field of the last unit, so a store that keeps only part of
  // the digits is caught.
  const std::string work = digits_with({{1, 1, 1, '7'}, {1, 1, 2, '5'}, {9, 4, 4, '3'}});
  EXPECT_EQ(save(*store, "Smith", "Mary", mary.record_number, work, mary.progress_digits), 1);
  // Read through a newly opened store, so that digits merely remembered by the first store, and
  // never written to the shared records, would not pass.
  EXPECT_EQ(sign_in(*world->open_store(), "Smith", "Mary").progress_digits, work) << "units 8 and 9 are kept too";
  EXPECT_EQ(read("Jones", "Al").progress_digits, zeros) << "nobody else's record changes";
}

// The number in a save is only a hint; the names decide. Mary's save at number 1 must not touch
// Al's record and lands in her own, 2. Cy Brown has no record at all, so his save at number 1 adds
// record 3 and stores the work there.
TEST_P(RecordStoreContract, ASaveAtAnotherStudentsNumberFindsItsOwnRecordOrAddsOne) {
  sign_in(*store, "Jones", "Al");
  sign_in(*store, "Smith", "Mary");
  const std::string work = digits_with({{2, 2, 1, '4'}});
  EXPECT_EQ(save(*store, "Smith", "Mary", 1, work, {}), 2) << "record 1 is Al Jones's";
  EXPECT_EQ(read("Jones", "Al").progress_digits, zeros);
  EXPECT_EQ(read("Smith", "Mary").progress_digits, work);
  EXPECT_EQ(save(*store, "Brown", "Cy", 1, work, zeros), 3) << "no record of the names: one is added";
  EXPECT_EQ(read("Brown", "Cy").progress_digits, work);
}

// Two courses of one student (two pages, two desktops): each signs in and
// saves from what it holds; the record keeps the runs of both.
struct MergeCase {
  const char* name;
  std::string first_save;   // course A's digits, saved first
  std::string second_save;  // course B's digits, saved second
  // When false, B saves with empty synced digits, and the store cannot tell B's own changes from
  // digits that B merely never saw.
  bool second_synced;       // B tells what it read at its sign-in
  std::string stored;
};

// A merge works on whole runs. Fields 1 and 2 of a lesson form one run, and fields 3 and 4 of all
// four lessons of a unit form one test. A run that differs from the synced digits replaces the
// stored one; a run that does not differ leaves the stored one alone.
TEST_P(RecordStoreContract, SavesOfTwoCoursesMergeRunByRun) {
  const std::string a_lesson = digits_with({{3, 1, 1, '5'}, {3, 1, 2, '4'}});
  const std::string b_lesson = digits_with({{3, 2, 1, '6'}, {3, 2, 2, '6'}});
  // Field 1 rises from 5 to 9 while field 2 falls from 4 to 2. Keeping the better digit of each
  // would give 9 and 4, a run nobody made; the later save's 9 and 2 must stay together.
  const std::string b_same_lesson = digits_with({{3, 1, 1, '9'}, {3, 1, 2, '2'}});
  const std::string a_test = digits_with({{2, 1, 3, '5'}, {2, 1, 4, '1'}, {2, 2, 3, '5'}, {2, 2, 4, '2'},
                                          {2, 3, 3, '5'}, {2, 3, 4, '3'}, {2, 4, 3, '5'}, {2, 4, 4, '4'}});
  // The zeros in field 4 of lessons 2 and 4 are the point. They equal what B read at sign-in, so a
  // merge digit by digit would take them as unchanged and keep A's 2 and 4, giving 5, 2, 5, 4
  // where B's test has 5, 0, 5, 0.
  const std::string b_test = digits_with({{2, 1, 3, '5'}, {2, 1, 4, '5'}, {2, 2, 3, '5'}, {2, 2, 4, '0'},
                                          {2, 3, 3, '5'}, {2, 3, 4, '5'}, {2, 4, 3, '5'}, {2, 4, 4, '0'}});
  const std::string both_lessons = digits_with({{3, 1, 1, '5'}, {3, 1, 2, '4'}, {3, 2, 1, '6'}, {3, 2, 2, '6'}});
  const MergeCase cases[] = {
      {"EachSavesALessonOfItsOwn", a_lesson, b_lesson, true, both_lessons},
      {"BothRedidOneLessonTheLaterSaveStays", a_lesson, b_same_lesson, true, b_same_lesson},
      {"TwoTestsOfAUnitAreNeverMixed", a_test, b_test, true, b_test},
      {"ATestBesideALessonOfAnotherUnit", a_test, b_lesson,
       true, digits_with({{2, 1, 3, '5'}, {2, 1, 4, '1'}, {2, 2, 3, '5'}, {2, 2, 4, '2'}, {2, 3, 3, '5'},
                          {2, 3, 4, '3'}, {2, 4, 3, '5'}, {2, 4, 4, '4'}, {3, 2, 1, '6'}, {3, 2, 2, '6'}})},
      {"WithoutSyncedDigitsTheSaveIsWrittenAsItIs", a_lesson, b_lesson, false, b_lesson},
  };
  for (const MergeCase& c : cases) {
    world = GetParam()();
    const auto a = world->open_store();
    const auto b = world->open_store();
    // Both courses sign in before either saves, so B's digits are out of date once A has saved.
    // Signing B in later would hand it A's work and leave nothing to merge.
    const StudentRecord a_read = sign_in(*a, "Smith", "Mary");
    const StudentRecord b_read = sign_in(*b, "Smith", "Mary");
    ASSERT_EQ(a_read.record_number, b_read.record_number) << c.name;
    save(*a, "Smith", "Mary", a_read.record_number, c.first_save, a_read.progress_digits);
    // B still sends the digits of its sign-in as synced, all zeros, although the record now holds
    // A's save. With an empty view instead, B's digits replace the whole record, and A's lesson is
    // gone.
    save(*b, "Smith", "Mary", b_read.record_number, c.second_save,
         c.second_synced ? std::string_view(b_read.progress_digits) : std::string_view());
    StudentRecordState placement;
    StudentRecord stored;
    ASSERT_EQ(world->open_store()->read_student("Smith", "Mary", placement, stored), 0);
    EXPECT_EQ(stored.progress_digits, c.stored) << c.name;
  }
}

TEST_P(RecordStoreContract, ACourseAloneOnARecordWritesItsDigitsInTheStoredForm) {
  const StudentRecord mary = sign_in(*store, "Smith", "Mary");
  const std::string first = digits_with({{1, 1, 1, '8'}, {1, 1, 2, '8'}});
  save(*store, "Smith", "Mary", mary.record_number, first, mary.progress_digits);
  // The course redoes the lesson worse: its save replaces its own run.
  const std::string second = digits_with({{1, 1, 1, '9'}, {1, 1, 2, '1'}});
  // The synced digits are those of the course's own last save, not of its sign-in. The record
  // holds the same, so no other course has written in between, and the new run of 9 and 1 replaces
  // 8 and 8 although it is worse.
  save(*store, "Smith", "Mary", mary.record_number, second, first);
  EXPECT_EQ(read("Smith", "Mary").progress_digits, second);
}

// Seven courses run at once: one for each of the six students, and a second one for Student0 on
// another lesson. All of them add names to the same class while they save, so adding and saving
// are also tried against each other.
TEST_P(RecordStoreContract, ManyCoursesAtOnceKeepOneRecordPerNameAndEveryRun) {
  constexpr int students = 6;
  constexpr int newcomers = 12;  // signed in by each course at once with the others'
  // The digit saved in round n is n % 10, so 29 rounds pass through every digit, 0 included, and
  // end on 9, the value the final check looks for.
  constexpr int saves = 29;      // the last one leaves a 9
  constexpr int courses_count = students + 1;
  std::vector<std::unique_ptr<RecordStore>> stores;
  for (int i = 0; i < courses_count; ++i) stores.push_back(world->open_store());
  // Holds every thread until all seven are running. The count must equal the number of threads;
  // with a larger one they would wait for ever.
  std::latch start(courses_count);
  // The two courses of one student save in rounds, so that their saves interleave.
  std::barrier rounds(2);
  const auto work = [&](int course, std::string last, int lesson) {
    // Only the two courses of Student0 may arrive at the barrier, which was made for exactly two.
    // Both make the same number of saves; if one made fewer, the other would wait for it without
    // end.
    const bool in_rounds = last == "Student0";
    RecordStore& own = *stores[static_cast<std::size_t>(course)];
    start.arrive_and_wait();
    // All seven courses sign in this one name first, right after the latch opens, when a race to
    // add it is most likely. It must still end up as a single record.
    sign_in(own, "Everyone", "Kim");
    for (int k = 0; k < newcomers; ++k) sign_in(own, "New" + std::to_string(course) + "x" + std::to_string(k), "Kim");
    StudentRecord record = sign_in(own, last, "Kim");
    std::string synced = record.progress_digits;
    for (int n = 1; n <= saves; ++n) {
      // Built on what this course last sent, never on a fresh read. The other course's lesson
      // therefore stays "0" in these digits, and only the store's merge keeps that lesson's work
      // from being wiped out.
      std::string digits = synced;
      digits[progress_position(1, lesson, 1)] = static_cast<char>('0' + n % 10);
      record.record_number = save(own, last, "Kim", record.record_number, digits, synced);
      // Set to the digits just sent, not to the merged record. The next save then differs from it
      // only in this course's own lesson.
      synced = digits;
      if (in_rounds) rounds.arrive_and_wait();
    }
  };
  std::vector<std::thread> courses;
  for (int i = 0; i < students; ++i) courses.emplace_back(work, i, "Student" + std::to_string(i), 1);
  // A second course of the first student works on another lesson meanwhile.
  courses.emplace_back(work, students, "Student0", 2);
  for (std::thread& course : courses) course.join();

  const std::vector<ClassMember> all = members();
  // One shared name, 7 * 12 newcomers and 6 students make 91. Student0 counts once, although two
  // courses sign in under that name.
  const std::size_t names = 1 + courses_count * newcomers + students;
  EXPECT_EQ(all.size(), names) << "one record per name";
  std::vector<std::int32_t> numbers;
  for (const ClassMember& member : all) numbers.push_back(read(member.last_name, member.first_name).record_number);
  std::ranges::sort(numbers);
  // Without a roster all are in one class, so the sorted numbers must be exactly 1 to 91. A number
  // given twice or a gap left by a lost race shows as the first difference.
  for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], static_cast<std::int32_t>(i + 1));
  for (int i = 0; i < students; ++i) {
    std::string want = zeros;
    want[progress_position(1, 1, 1)] = '9';
    // Student0 alone has a 9 in lesson 2 as well, from the second course. If either course had
    // overwritten the other's lesson, one of the two digits would not be 9.
    if (i == 0) want[progress_position(1, 2, 1)] = '9';
    EXPECT_EQ(read("Student" + std::to_string(i), "Kim").progress_digits, want) << i;
  }
}

// ---- Failures ---------------------------------------------------------

TEST_P(RecordStoreContract, AFailedCallSaysWhyAndItsRetryFinishesTheWork) {
  // The failing store hands its code on unchanged, here 70, and names the operation that failed.
  // The same call made again must then succeed with record 1, which shows that the first try left
  // nothing behind that takes up a number.
  const auto failing = world->open_failing_store(70, 1);
  StudentRecordState placement;
  StudentRecord record;
  EXPECT_EQ(failing->find_or_add_student("Smith", "Mary", placement, record), 70);
  EXPECT_FALSE(failing->last_failure().operation.empty());
  EXPECT_EQ(failing->find_or_add_student("Smith", "Mary", placement, record), 0);
  EXPECT_EQ(record.record_number, 1);

  const auto failing_save = world->open_failing_store(61, 1);
  const std::string work = digits_with({{4, 4, 1, '3'}});
  std::int32_t written = 0;
  EXPECT_EQ(failing_save->save_progress({"Smith", "Mary", 1, work, zeros}, placement, written), 61);
  // Exactly the same request is sent again, still with the synced digits from before the failure.
  // It must give the same result as a single successful save, whether or not the failed one had
  // written part of its work.
  EXPECT_EQ(failing_save->save_progress({"Smith", "Mary", 1, work, zeros}, placement, written), 0);
  EXPECT_EQ(written, 1);
  EXPECT_EQ(names_of(members()), std::vector<std::string>{"Smith,Mary"}) << "no record twice";
  EXPECT_EQ(read("Smith", "Mary").progress_digits, work);
}

// ---- Writes cut short -------------------------------------------------

TEST_P(RecordStoreContract, ARecordCutShortIsNobodysAndTheNextAddTakesItsPlace) {
  const StudentRecord mary = sign_in(*store, "Smith", "Mary");
  save(*store, "Smith", "Mary", mary.record_number, digits_with({{1, 1, 1, '5'}}), mary.progress_digits);
  // The cut record comes after Mary's complete one. It must not show up as a member or count as a
  // record, so Al gets number 2 and not 3, and his digits are zeros with nothing of the cut record
  // in them.
  world->cut_class_records("STUDENTS.DAT");
  EXPECT_EQ(names_of(members()), std::vector<std::string>{"Smith,Mary"});
  EXPECT_EQ(sign_in(*store, "Jones", "Al").record_number, 2);
  EXPECT_EQ(read("Jones", "Al").progress_digits, zeros);
  EXPECT_EQ(read("Smith", "Mary").progress_digits, digits_with({{1, 1, 1, '5'}}));
  EXPECT_EQ(names_of(members()), (std::vector<std::string>{"Smith,Mary", "Jones,Al"}));
}

// Checked in two steps: after the cut only the first visit is read, and after the next append both
// are. An append that simply ran on from the unfinished entry would lose the second visit together
// with it.
TEST_P(RecordStoreContract, AVisitCutShortIsNeverReadAndTheNextOneIsReadWhole) {
  const ActivityEntry first = visit_of("Smith", "Mary", 1, 4, 312);
  const ActivityEntry second = visit_of("Jones", "Al", 2, 1, 60);
  ASSERT_EQ(store->append_visit(first), 0);
  world->cut_activity_log();
  EXPECT_EQ(log(), std::vector<ActivityEntry>{first});
  ASSERT_EQ(store->append_visit(second), 0);
  EXPECT_EQ(log(), (std::vector<ActivityEntry>{first, second}));
}

// ---- The activity log -------------------------------------------------

TEST_P(RecordStoreContract, TheLogGivesTheVisitsInOrderAndOnlyThoseWanted) {
  // A log that does not exist yet is no error: the reading says it is not present, with error code
  // 0 and no visits.
  ActivityLogReading reading;
  EXPECT_TRUE(log(&reading).empty());
  EXPECT_FALSE(reading.present) << "no visit yet: no log";
  EXPECT_EQ(reading.error_code, 0);

  const std::vector<ActivityEntry> visits = {visit_of("M\xc3\xbcller", "Ann", 1, 4, 312),
                                             visit_of("Jones", "Al", 2, 1, 60),
                                             visit_of("M\xc3\xbcller", "Ann", 1, 5, 7)};
  // Every visit is appended through a store of its own, so the order in the log must come from the
  // shared records and not from the state of one store.
  for (const ActivityEntry& v : visits) ASSERT_EQ(world->open_store()->append_visit(v), 0);
  EXPECT_EQ(log(&reading), visits);
  EXPECT_TRUE(reading.present);
  EXPECT_EQ(reading.ignored_lines, 0u);
  const auto annes = log(nullptr, [](std::string_view last, std::string_view first) {
    return last == "M\xc3\xbcller" && first == "Ann";
  });
  EXPECT_EQ(annes, (std::vector<ActivityEntry>{visits[0], visits[2]}));
}

// The visits of a block's names (stored in code page 437, the log's in
// UTF-8), in the log's order, as the whole log read for them gives them;
// `wanted` still decides, and no names give no visits.
TEST_P(RecordStoreContract, TheVisitsOfSomeNamesAreThoseTheWholeLogGivesForThem) {
  const std::vector<ActivityEntry> visits = {
      visit_of("M\xc3\xbcller", "Ann", 1, 4, 312), visit_of("Jones", "Al", 2, 1, 60),
      visit_of("Lee", "Kim", 3, 1, 9), visit_of("M\xc3\xbcller", "Ann", 1, 5, 7), visit_of("Jones", "Al", 2, 2, 1)};
  for (const ActivityEntry& v : visits) ASSERT_EQ(world->open_store()->append_visit(v), 0);
  const auto of = [&](const std::vector<StoredName>& names, const VisitWanted& wanted) {
    std::vector<ActivityEntry> found;
    const ActivityLogReading reading =
        store->read_activity_of(names, wanted, [&](const ActivityEntry& e) { found.push_back(e); }, LogCheck::every_line);
    EXPECT_EQ(reading.error_code, 0);
    EXPECT_TRUE(reading.present);
    return found;
  };
  // The same name in two spellings: \x81 is the u with umlaut in code page 437, and \xc3\xbc is
  // that letter in UTF-8. The store must convert before it compares, or Ann's visits are missed.
  // The third name has no visits and must not disturb the others.
  const std::vector<StoredName> block = {{"M\x81ller", "Ann"}, {"Jones", "Al"}, {"Nobody", "Here"}};
  const auto in_block = [](std::string_view last, std::string_view first) {
    return (last == "M\xc3\xbcller" && first == "Ann") || (last == "Jones" && first == "Al") ||
           (last == "Nobody" && first == "Here");
  };
  // Compared first with the whole log under the same filter, then below with a written-out list,
  // so that a fault common to both ways of reading cannot hide.
  EXPECT_EQ(of(block, in_block), log(nullptr, in_block));
  EXPECT_EQ(of(block, in_block), (std::vector<ActivityEntry>{visits[0], visits[1], visits[3], visits[4]}));
  const auto only_jones = [](std::string_view last, std::string_view) { return last == "Jones"; };
  // The names alone do not decide: Ann is in the block, but `wanted` turns her visits down, so
  // only the two of Jones remain.
  EXPECT_EQ(of(block, only_jones), (std::vector<ActivityEntry>{visits[1], visits[4]}));
  EXPECT_TRUE(of({}, [](std::string_view, std::string_view) { return false; }).empty());
}

// ---- The class, block by block ----------------------------------------

TEST_P(RecordStoreContract, TheClassIsReadInBlocksOfAnySizeInTheSameOrder) {
  // The expected order has the rostered students first, in roster order, then the others in the
  // order of their records. Ox signs in first and holds record 1 of STUDENTS.DAT, yet comes after
  // Kim, who is in the same class but has a roster line.
  world->put_roster({{"Lee", "Ann", "CLASS2.DAT", 50},
                     {"Kim", "Bo", "STUDENTS.DAT", 70},
                     {"Lee", "Ann", "CLASS3.DAT", 90},   // a repeated name: the first line counts
                     {"Nix", "Cal", "CLASS2.DAT", 80},   // never signed in: left out
                     {"Po", "Ed", "CLASS2.DAT", 60}});
  // Ann and Ed in their class, Bo in the default one; then the unrostered.
  for (const char* last : {"Ox", "Lee", "Kim", "Po", "Qu"}) {
    const std::string first = last == std::string("Ox")    ? "Di"
                              : last == std::string("Lee") ? "Ann"
                              : last == std::string("Kim") ? "Bo"
                              : last == std::string("Po")  ? "Ed"
                                                           : "Fay";
    const StudentRecord record = sign_in(*store, last, first);
    save(*store, last, first, record.record_number, digits_with({{1, 1, 1, '6'}, {1, 1, 2, '3'}}),
         record.progress_digits);
  }
  const std::vector<std::string> expected = {"Lee,Ann", "Kim,Bo", "Po,Ed", "Ox,Di", "Qu,Fay"};
  // Five members do not divide evenly by 2 or 3, so a last block that is not full is covered; a
  // block of 1 tries a border after every member.
  for (const std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{3}, class_block_members}) {
    std::vector<ClassMember> all;
    std::vector<std::string> announced;
    std::size_t largest = 0;
    bool member_before_its_block = false;
    ASSERT_EQ(store->for_each_class_member(
                  [&](const ClassMember& m) {
                    all.push_back(m);
                    // The member has just been counted in `all`, so more members than announced
                    // names means this one arrived before its block was announced. A caller that
                    // prepares data for a block's names relies on that order.
                    member_before_its_block = member_before_its_block || all.size() > announced.size();
                  },
                  [&](const std::vector<StoredName>& names) {
                    largest = std::max(largest, names.size());
                    for (const StoredName& n : names) announced.push_back(n.last_name + "," + n.first_name);
                  },
                  block),
              0);
    EXPECT_EQ(names_of(all), expected) << "blocks of " << block;
    EXPECT_EQ(announced, expected) << "blocks of " << block;
    EXPECT_FALSE(member_before_its_block) << "blocks of " << block;
    EXPECT_LE(largest, block);
    // An ASSERT, because the checks below index the members directly.
    ASSERT_EQ(all.size(), expected.size());
    // As the volume menu shows them: the ratio of each one's roster line.
    EXPECT_FLOAT_EQ(all[0].records.mastery_ratio, 0.5f);
    EXPECT_EQ(all[0].records.progress_file_name, "CLASS2.DAT");
    // 3 right of 6 tried is a ratio of 0.5, which just reaches Ann's threshold of 0.5; the border
    // itself counts as mastered. Di Ox has the same digits but the default 0.8, and is only worked
    // on.
    EXPECT_EQ(all[0].progress[1][1][field_status], status_mastered) << "6 tried, 3 right at 50 %";
    EXPECT_EQ(all[3].progress[1][1][field_status], status_worked_on) << "the same at 80 %";
    EXPECT_EQ(all[3].records.progress_file_name, "STUDENTS.DAT");
  }
}

// The roster decides which class is searched. Ann's old record in the default class is neither
// followed nor listed under the unrostered students. Signing in again gives her a record in
// CLASS2.DAT, and from then on she is listed.
TEST_P(RecordStoreContract, AStudentWhoseClassHasNoRecordOfThemIsLeftOut) {
  sign_in(*store, "Lee", "Ann");  // in the default class, before the roster sent Ann elsewhere
  world->put_roster({{"Lee", "Ann", "CLASS2.DAT", 50}});
  EXPECT_TRUE(members().empty());
  sign_in(*store, "Lee", "Ann");
  const std::vector<ClassMember> all = members();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].records.progress_file_name, "CLASS2.DAT");
}

// ---- The roster's classes ---------------------------------------------

TEST_P(RecordStoreContract, TheRosterNamesItsClassesWithTheirStudents) {
  // Filled beforehand to show that the call empties the list; a store that only appended would
  // leave "stale" in it.
  std::vector<RosterClass> classes{{"stale", {}}};
  ASSERT_EQ(store->list_roster_classes(classes), 0);
  EXPECT_TRUE(classes.empty()) << "no roster, no classes";

  world->put_roster({{"Lee", "Ann", "CLASS2.DAT", 50},
                     {"Kim", "Bo", "STUDENTS.DAT", 70},
                     {"Po", "Ed", "CLASS2.DAT", 60},
                     {"Lee", "Ann", "CLASS3.DAT", 90},
                     {"Ox", "Di", "../OUT.DAT", 80}});
  ASSERT_EQ(store->list_roster_classes(classes), 0);
  // Classes come in the order the roster first names them. Ann's second line counts for nothing,
  // so CLASS3.DAT is not listed, and Di Ox, whose class is not a plain file name, falls under the
  // default class. Nobody has signed in: the list comes from the roster alone.
  const std::vector<RosterClass> expected = {
      {"CLASS2.DAT", {{"Lee", "Ann"}, {"Po", "Ed"}}},
      {"STUDENTS.DAT", {{"Kim", "Bo"}, {"Ox", "Di"}}},
  };
  ASSERT_EQ(classes.size(), expected.size());
  for (std::size_t i = 0; i < classes.size(); ++i) {
    EXPECT_EQ(classes[i].progress_file_name, expected[i].progress_file_name);
    EXPECT_EQ(classes[i].students, expected[i].students) << classes[i].progress_file_name;
  }
}

// ---- The attempts log ------------------------------------------------

TEST_P(RecordStoreContract, AttemptsAreReadAsWrittenAndOneCutShortNever) {
  AttemptsLogReading reading;
  EXPECT_TRUE(attempts(&reading).empty());
  EXPECT_FALSE(reading.present);
  // Any text survives the line: separators, escapes, accents.
  AttemptEntry odd = attempt_of("M\xc3\xbcller", "Ann", 1, "a;b\tc\\\\d=e", false);
  // The text holds a semicolon, an equals sign, backslashes and a line break, which a store that
  // keeps one attempt to a line must escape and restore exactly. Two typed and two expected
  // answers check that a list keeps its parts separate even when a part contains such characters.
  odd.problem.push_back({"text", "Jack has 9 coins; $3.30 = a\\\\b\nnext"});
  odd.expected = {"6", "3"};
  odd.typed = {"6", "a;b\tc\\\\d=e"};
  odd.mode = 4;
  const AttemptEntry plain = attempt_of("Jones", "Al", 2, "2", true);
  ASSERT_EQ(store->append_attempt(odd), 0);
  world->cut_attempts_log();
  EXPECT_EQ(attempts(), std::vector<AttemptEntry>{odd});
  // Appended by another store after the cut, so it cannot depend on the first store remembering
  // where its last whole entry ended.
  ASSERT_EQ(world->open_store()->append_attempt(plain), 0);
  EXPECT_EQ(attempts(&reading), (std::vector<AttemptEntry>{odd, plain}));
  EXPECT_TRUE(reading.present);
  EXPECT_EQ(reading.error_code, 0);
}

// Six courses append 40 attempts each, so 240 must be read back with no line ignored. The typed
// text is the course's own counter, which lets the check below find lost, doubled or reordered
// entries.
TEST_P(RecordStoreContract, CoursesAppendingAttemptsAtOnceLoseNone) {
  constexpr int courses_count = 6;
  constexpr int each = 40;
  std::vector<std::unique_ptr<RecordStore>> stores;
  for (int i = 0; i < courses_count; ++i) stores.push_back(world->open_store());
  std::latch start(courses_count);
  std::vector<std::thread> courses;
  for (int i = 0; i < courses_count; ++i)
    courses.emplace_back([&, i] {
      start.arrive_and_wait();
      for (int n = 0; n < each; ++n)
        EXPECT_EQ(stores[static_cast<std::size_t>(i)]->append_attempt(
                      attempt_of("Student" + std::to_string(i), "Kim", i + 1, std::to_string(n), n % 2 == 0)),
                  0);
    });
  for (std::thread& course : courses) course.join();
  // Holds, for each course, the counter expected next. The courses may interleave in any way, but
  // within one course the typed texts must run 0, 1, 2 and so on.
  std::vector<int> next(courses_count, 0);
  AttemptsLogReading reading;
  const std::vector<AttemptEntry> all = attempts(&reading);
  EXPECT_EQ(all.size(), static_cast<std::size_t>(courses_count * each));
  EXPECT_EQ(reading.ignored_lines, 0u);
  for (const AttemptEntry& a : all) {
    // The course is found from its record number, i + 1. A damaged number such as 0 turns into a
    // huge index in the cast to an unsigned type, and ASSERT_LT stops the test before `next` is
    // indexed with it.
    const auto course = static_cast<std::size_t>(a.record_number - 1);
    ASSERT_LT(course, next.size());
    EXPECT_EQ(a.typed, std::vector<std::string>{std::to_string(next[course]++)}) << "each course's in its order";
  }
}

// ---- A teacher's changes ----------------------------------------------

struct AddCase {
  const char* name;
  std::vector<RosterLine> roster;
  std::vector<std::pair<std::string, std::string>> earlier;  // signed in before
  // An empty class name leaves the choice to the roster, or to the default class for a name it
  // does not have.
  std::vector<NewStudent> students;
  // Positions in `students`, counted from 0, of the names that were refused. When there is one,
  // nobody is added and `placed` stays empty.
  std::vector<std::size_t> taken;
  std::vector<std::pair<std::string, std::int32_t>> placed;  // each added student's class and record number
};

// Adding is all or nothing. In ANameTwiceIsRefusedAndNothingAdded the second Al Jones, at position
// 2, is the one reported, but the first one and Ann Lee are not added either. A refusal is not an
// error: the call returns 0, and `taken` tells the caller.
TEST_P(RecordStoreContract, StudentsAreAddedAsTheirSignInWouldOrNotAtAll) {
  const AddCase cases[] = {
      {"IntoTheDefaultClassAfterTheOthers", {}, {{"Smith", "Mary"}}, {{{"Jones", "Al"}, ""}, {{"Lee", "Ann"}, ""}},
       {}, {{"STUDENTS.DAT", 2}, {"STUDENTS.DAT", 3}}},
      {"IntoTheirClassWithARosterLine", {}, {{"Smith", "Mary"}}, {{{"Jones", "Al"}, "CLASS2.DAT"}, {{"Lee", "Ann"}, ""}},
       {}, {{"CLASS2.DAT", 1}, {"STUDENTS.DAT", 2}}},
      {"WhereTheRosterSendsThemAlready", {{"Kim", "Bo", "CLASS3.DAT", 70}}, {}, {{{"Kim", "Bo"}, ""}}, {},
       {{"CLASS3.DAT", 1}}},
      {"ANameTwiceIsRefusedAndNothingAdded", {}, {}, {{{"Jones", "Al"}, ""}, {{"Lee", "Ann"}, ""}, {{"Jones", "Al"}, "CLASS2.DAT"}},
       {2}, {}},
      {"ANameWithARecordIsRefused", {}, {{"Lee", "Ann"}}, {{{"Jones", "Al"}, ""}, {{"Lee", "Ann"}, ""}}, {1}, {}},
      {"ANameTheRosterSendsElsewhereIsRefused", {{"Kim", "Bo", "CLASS3.DAT", 70}}, {}, {{{"Kim", "Bo"}, "CLASS2.DAT"}},
       {0}, {}},
  };
  for (const AddCase& c : cases) {
    world = GetParam()();
    store = world->open_store();
    if (!c.roster.empty()) world->put_roster(c.roster);
    for (const auto& [last, first] : c.earlier) sign_in(*store, last, first);
    const std::vector<std::string> before = names_of(members());
    std::vector<std::size_t> taken;
    ASSERT_EQ(store->add_students(c.students, taken), 0) << c.name;
    EXPECT_EQ(taken, c.taken) << c.name;
    if (!c.taken.empty()) {
      EXPECT_EQ(names_of(members()), before) << c.name << ": nothing half done";
      continue;
    }
    for (std::size_t i = 0; i < c.students.size(); ++i) {
      const StoredName& names = c.students[i].names;
      StudentRecordState placement;
      // The sign-in must find the record that was just added, in the expected class. If it made a
      // new one instead, the count of members after the loop would be too high.
      const StudentRecord record = sign_in(*store, names.last_name, names.first_name, &placement);
      EXPECT_EQ(placement.progress_file_name, c.placed[i].first) << c.name << " " << i;
      EXPECT_EQ(record.record_number, c.placed[i].second) << c.name << " " << i;
      EXPECT_EQ(record.progress_digits, zeros) << c.name;
    }
    EXPECT_EQ(members().size(), c.earlier.size() + c.students.size()) << c.name << ": the sign-ins added nobody";
  }
}

TEST_P(RecordStoreContract, ARenameKeepsTheWorkTheActivityAndTheAttempts) {
  world->put_roster({{"Lee", "Ann", "CLASS2.DAT", 50}});
  const StudentRecord ann = sign_in(*store, "Lee", "Ann");
  // Ed is there as a bystander: his visit must keep its names when Ann's lines are rewritten.
  sign_in(*store, "Po", "Ed");
  const std::string work = digits_with({{2, 1, 1, '6'}, {2, 1, 2, '3'}});
  save(*store, "Lee", "Ann", ann.record_number, work, ann.progress_digits);
  ASSERT_EQ(store->append_visit(visit_of("Lee", "Ann", 1, 2, 300)), 0);
  ASSERT_EQ(store->append_visit(visit_of("Po", "Ed", 1, 2, 60)), 0);
  ASSERT_EQ(store->append_attempt(attempt_of("Lee", "Ann", 1, "7", false)), 0);

  ChangeRefusal refused = ChangeRefusal::none;
  ASSERT_EQ(store->rename_student({"Lee", "Ann"}, {"Lee-Hart", "Annie"}, refused), 0);
  EXPECT_EQ(refused, ChangeRefusal::none);
  EXPECT_EQ(read("Lee", "Ann").record_number, 0);
  StudentRecordState placement;
  const StudentRecord renamed = sign_in(*store, "Lee-Hart", "Annie", &placement);
  // The record is renamed in place and keeps its number. The old names then find nobody, so the
  // work exists once and not under both names.
  EXPECT_EQ(renamed.record_number, ann.record_number);
  EXPECT_EQ(renamed.progress_digits, work);
  EXPECT_EQ(placement.progress_file_name, "CLASS2.DAT") << "the roster line follows";
  EXPECT_FLOAT_EQ(placement.mastery_ratio, 0.5f);
  const std::vector<ActivityEntry> visits = log();
  ASSERT_EQ(visits.size(), 2u);
  EXPECT_EQ(visits[0].last_name + "," + visits[0].first_name, "Lee-Hart,Annie");
  EXPECT_EQ(visits[0].seconds, 300);
  EXPECT_EQ(visits[1].last_name, "Po") << "nobody else's lines change";
  const std::vector<AttemptEntry> kept = attempts();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].last_name + "," + kept[0].first_name, "Lee-Hart,Annie");
  EXPECT_EQ(kept[0].typed, std::vector<std::string>{"7"});
}

TEST_P(RecordStoreContract, ARenameOntoNamesInUseOrOfNobodyIsRefused) {
  world->put_roster({{"Kim", "Bo", "CLASS3.DAT", 70}});
  sign_in(*store, "Lee", "Ann");
  sign_in(*store, "Po", "Ed");
  struct Case {
    StoredName from, to;
    ChangeRefusal refused;
  };
  // A refusal is reported through `refused` while the call itself returns 0. Bo Kim has never
  // signed in and has no record, but the roster line alone is enough to make the names taken.
  const Case cases[] = {{{"Nix", "Cal"}, {"Ox", "Di"}, ChangeRefusal::not_found},
                        {{"Lee", "Ann"}, {"Po", "Ed"}, ChangeRefusal::name_taken},
                        {{"Lee", "Ann"}, {"Kim", "Bo"}, ChangeRefusal::name_taken}};
  for (const Case& c : cases) {
    ChangeRefusal refused = ChangeRefusal::none;
    ASSERT_EQ(store->rename_student(c.from, c.to, refused), 0);
    EXPECT_EQ(refused, c.refused) << c.from.last_name << " to " << c.to.last_name;
  }
  EXPECT_EQ(names_of(members()), (std::vector<std::string>{"Lee,Ann", "Po,Ed"}));
}

TEST_P(RecordStoreContract, AChangeOfTheDigitsStaysUnlessTheSignedInCourseRedoesThatRun) {
  const auto course = world->open_store();
  const StudentRecord mary = sign_in(*course, "Smith", "Mary");
  const std::string worked = digits_with({{1, 1, 1, '7'}, {1, 1, 2, '6'}, {1, 2, 1, '5'}, {1, 2, 2, '5'}});
  save(*course, "Smith", "Mary", mary.record_number, worked, mary.progress_digits);
  // The teacher clears lesson 1 while the course still holds the student.
  std::string before, after;
  ChangeRefusal refused = ChangeRefusal::none;
  // The change is given as a function of the stored digits, so it works on what the record holds
  // now and not on an earlier copy. The digits from before and after come back to the caller.
  ASSERT_EQ(store->change_progress(
                {"Smith", "Mary"},
                [](std::string_view stored) {
                  std::string digits(stored);
                  digits[progress_position(1, 1, 1)] = digits[progress_position(1, 1, 2)] = '0';
                  return digits;
                },
                before, after, refused),
            0);
  EXPECT_EQ(refused, ChangeRefusal::none);
  EXPECT_EQ(before, worked);
  EXPECT_EQ(after, digits_with({{1, 2, 1, '5'}, {1, 2, 2, '5'}}));
  // The course works on lesson 2 only: the cleared lesson stays cleared.
  const std::string more = digits_with({{1, 1, 1, '7'}, {1, 1, 2, '6'}, {1, 2, 1, '9'}, {1, 2, 2, '8'}});
  // The course still holds 7 and 6 for lesson 1, as in its synced digits, so that run counts as
  // unchanged and the stored zeros stay. Lesson 2 went from 5 and 5 to 9 and 8 and is written.
  save(*course, "Smith", "Mary", mary.record_number, more, worked);
  EXPECT_EQ(read("Smith", "Mary").progress_digits, digits_with({{1, 2, 1, '9'}, {1, 2, 2, '8'}}));

  ASSERT_EQ(store->change_progress({"Nix", "Cal"}, [](std::string_view d) { return std::string(d); }, before, after,
                                   refused),
            0);
  EXPECT_EQ(refused, ChangeRefusal::not_found);
}

TEST_P(RecordStoreContract, ARemovedStudentIsFoundByNobodyAndRestoredAsTheyWere) {
  world->put_roster({{"Lee", "Ann", "CLASS2.DAT", 50}});
  sign_in(*store, "Smith", "Mary");
  const StudentRecord ann = sign_in(*store, "Lee", "Ann");
  const std::string work = digits_with({{3, 3, 1, '5'}, {3, 3, 2, '5'}});
  save(*store, "Lee", "Ann", ann.record_number, work, ann.progress_digits);
  const StudentRecord al = sign_in(*store, "Jones", "Al");

  ChangeRefusal refused = ChangeRefusal::none;
  // Lee is removed before Jones, the order in which removed() must list them. Their places stay
  // occupied: Smith has record 1 and Jones had 2 in the default class, so the next new name gets
  // 3.
  for (const StoredName& names : {StoredName{"Lee", "Ann"}, StoredName{"Jones", "Al"}}) {
    ASSERT_EQ(store->remove_student(names, refused), 0);
    EXPECT_EQ(refused, ChangeRefusal::none);
  }
  EXPECT_EQ(names_of(members()), std::vector<std::string>{"Smith,Mary"});
  EXPECT_EQ(read("Lee", "Ann").record_number, 0);
  std::vector<RosterClass> classes;
  ASSERT_EQ(store->list_roster_classes(classes), 0);
  EXPECT_TRUE(classes.empty()) << "the roster line is gone too";
  EXPECT_EQ(removed(), (std::vector<StoredName>{{"Lee", "Ann"}, {"Jones", "Al"}}));
  EXPECT_EQ(sign_in(*store, "Brown", "Cy").record_number, 3) << "no record number is taken again";

  ASSERT_EQ(store->restore_student({"Lee", "Ann"}, refused), 0);
  EXPECT_EQ(refused, ChangeRefusal::none);
  StudentRecordState placement;
  // Finding class, number and digits as before shows that the restore brought back both the record
  // and the roster line that the removal had taken away.
  const StudentRecord back = sign_in(*store, "Lee", "Ann", &placement);
  EXPECT_EQ(back.record_number, ann.record_number);
  EXPECT_EQ(back.progress_digits, work);
  EXPECT_EQ(placement.progress_file_name, "CLASS2.DAT");
  EXPECT_EQ(removed(), (std::vector<StoredName>{{"Jones", "Al"}}));

  // Al signed in again after his removal: a record of his own, so the old
  // one is not put back over it.
  EXPECT_EQ(sign_in(*store, "Jones", "Al").record_number, 4);
  ASSERT_EQ(store->restore_student({"Jones", "Al"}, refused), 0);
  EXPECT_EQ(refused, ChangeRefusal::name_taken);
  // His first record had number 2, so the 4 above really is a new record and not the removed one
  // found again.
  EXPECT_NE(al.record_number, 4);
  // Two ways of not being removed: Ann has already been restored, and Cal never existed. A second
  // restore therefore changes nothing.
  for (const StoredName& names : {StoredName{"Lee", "Ann"}, StoredName{"Nix", "Cal"}}) {
    ASSERT_EQ(store->restore_student(names, refused), 0);
    EXPECT_EQ(refused, ChangeRefusal::not_removed) << names.last_name;
  }
  ASSERT_EQ(store->remove_student({"Nix", "Cal"}, refused), 0);
  EXPECT_EQ(refused, ChangeRefusal::not_found);
}

TEST_P(RecordStoreContract, TheLastSignInIsSignedInAndChangesAreLogged) {
  std::vector<StoredName> names{{"stale", "x"}};
  ASSERT_EQ(store->signed_in_students(names), 0);
  EXPECT_TRUE(names.empty());
  sign_in(*store, "Smith", "Mary");
  // The store is a temporary that is gone after this statement, yet the student must still be
  // listed: a sign-in lasts in the shared records, not in the store that made it. The name of 14
  // letters must come back uncut.
  sign_in(*world->open_store(), "Abcdefghijklmn", "Al");
  ASSERT_EQ(store->signed_in_students(names), 0);
  EXPECT_NE(std::ranges::find(names, StoredName{"Abcdefghijklmn", "Al"}), names.end());

  const ChangeEntry reset{.time = "2026-12-21 10:00:00", .teacher = "mrs lee", .action = "reset",
                          .last_name = "Smith", .first_name = "Mary", .detail = "unit 3 lesson 2",
                          .old_value = digits_with({{3, 2, 1, '5'}}), .new_value = zeros};
  ChangeEntry odd = reset;
  odd.action = "rename";
  // A tab and a line break inside a value must survive, and must not split the entry in two or
  // shift its fields.
  odd.new_value = "Tab\there, new\nline";
  ASSERT_EQ(store->append_change(reset), 0);
  ASSERT_EQ(world->open_store()->append_change(odd), 0);
  std::vector<ChangeEntry> found;
  const ChangeLogReading reading = store->read_changes([&](const ChangeEntry& e) { found.push_back(e); });
  // Both changes come back in the order they were appended, although the second was written by
  // another store.
  EXPECT_EQ(found, (std::vector<ChangeEntry>{reset, odd}));
  EXPECT_EQ(reading.ignored_lines, 0u);
}

}  // namespace course::contract
