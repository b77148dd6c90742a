#include "records/records_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "platform/backends/headless/headless_platform.h"
#include "records/postgres_record_store.h"
#include "records/postgres_schema.h"
#include "records/record_rows.h"
#include "shared/activity_log.h"
#include "shared/file_record_store.h"
#include "shared/record_format.h"
#include "testing/postgres_test_database.h"

namespace course {
namespace {

namespace fs = std::filesystem;
using postgres::DatabaseError;

std::string bytes_of(std::span<const std::uint8_t> record) { return {record.begin(), record.end()}; }

std::string roster_bytes(const RosterRow& row) { return bytes_of(roster_record(row)); }

std::string progress_bytes(std::string_view last, std::string_view first, std::string_view digits) {
  return bytes_of(make_progress_record(last, first, digits));
}

class RecordsTransfer : public testing::PostgresTest {
 protected:
  void SetUp() override {
    PostgresTest::SetUp();
    if (IsSkipped()) return;
    postgres::init_schema(*connection_);
    const std::string unique = std::to_string(std::random_device{}());
    from_dir_ = fs::temp_directory_path() / ("records_from_" + unique);
    to_dir_ = fs::temp_directory_path() / ("records_to_" + unique);
    fs::create_directories(from_dir_);
    fs::create_directories(to_dir_);
  }
  void TearDown() override {
    if (!from_dir_.empty()) fs::remove_all(from_dir_);
    if (!to_dir_.empty()) fs::remove_all(to_dir_);
  }

  platform::HeadlessPlatform& files(const fs::path& dir, std::vector<std::string> failures = {}) {
    platform::HeadlessConfig config;
    config.data_dir = dir;
    config.failures = std::move(failures);
    config.message_stream = nullptr;
    platforms_.push_back(std::make_unique<platform::HeadlessPlatform>(config));
    return *platforms_.back();
  }

  static void put(const fs::path& dir, const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  static std::string read(const fs::path& dir, const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // A class of the kinds of record the course meets: a roster sending
  // students to two progress files and to a name the course never opens,
  // names in code page 437 and with blanks inside, a digit string holding
  // a non-digit, a 14-character last name in user.dat, a log of visits.
  void put_class() {
    put(from_dir_, "ROSTER.DAT",
        roster_bytes({"Novak", "Ana", "CLASS7B.DAT", 50, ' '}) +
            roster_bytes({"M\x81ller", "J\x94rg", "STUDENTS.DAT", 80, 0}) +
            roster_bytes({"Outside", "Olga", "../X.DAT", -1, 0xff}) +
            roster_bytes({"Novak", "Ana", "OTHER.DAT", 70, ' '}));
    std::string digits(144, '0');
    digits[0] = '7';
    digits[143] = 'x';  // reads as 0, and travels as it is
    put(from_dir_, "STUDENTS.DAT",
        progress_bytes("M\x81ller", "J\x94rg", digits) + progress_bytes("Van Dyke", "Mary Jo", std::string(144, '3')) +
            progress_bytes("Abcdefghijklmno", "Abcdefg", std::string(144, '9')));
    put(from_dir_, "CLASS7B.DAT", progress_bytes("Novak", "Ana", std::string(144, '1')));
    put(from_dir_, "user.dat", user_file_line("Abcdefghijklmn", "Abcdefg"));
    ActivityEntry visit{"2026-11-02 09:15:00", 1, "Müller", "Jörg", 3, 2, 3, 9, 7, 312};
    std::string log = std::string(activity_log_heading) + activity_line(visit);
    visit.lesson = 5;
    visit.mode = 4;
    visit.seconds = 0;
    log += activity_line(visit);
    put(from_dir_, "ACTIVITY.LOG", log);
  }

  // The teacher's and the courses' logs, as the file store writes them: a
  // student removed (record and roster lines blanked), one removed and put
  // back, attempts with odd text, a change.
  void put_logs_and_removals() {
    FileRecordStore store(files(from_dir_));
    ChangeRefusal refused = ChangeRefusal::none;
    ASSERT_EQ(store.remove_student({"Novak", "Ana"}, refused), 0);
    ASSERT_EQ(store.remove_student({"Van Dyke", "Mary Jo"}, refused), 0);
    ASSERT_EQ(store.restore_student({"Van Dyke", "Mary Jo"}, refused), 0);
    AttemptEntry attempt{"2026-11-02 09:14:00", 1, "Müller", "Jörg", 3, 2, 3, {{"text", "a;b\tc=d\n"}}, {"6"},
                         {"6;\t"}, false};
    ASSERT_EQ(store.append_attempt(attempt), 0);
    attempt.right = true;
    attempt.problem.clear();
    ASSERT_EQ(store.append_attempt(attempt), 0);
    ASSERT_EQ(store.append_change({"2026-11-03 10:00:00", "mrs lee", "remove", "Novak", "Ana", "CLASS7B.DAT", "", ""}),
              0);
  }

  // An empty database of the current schema, for one case of a table.
  postgres::Connection new_database() const {
    postgres::Connection database(cluster_->new_database_url());
    postgres::init_schema(database);
    return database;
  }
  // A new empty directory beside the others, for one case of a table.
  fs::path new_directory(const std::string& name) {
    const fs::path dir = to_dir_ / name;
    fs::create_directories(dir);
    return dir;
  }

  fs::path from_dir_;
  fs::path to_dir_;
  std::vector<std::unique_ptr<platform::HeadlessPlatform>> platforms_;
};

const std::vector<std::string> class_file_names = {"ROSTER.DAT",   "STUDENTS.DAT", "CLASS7B.DAT", "user.dat",
                                                   "ACTIVITY.LOG", "ATTEMPTS.LOG", "CHANGES.LOG", "REMOVED.LOG"};

TEST_F(RecordsTransfer, ExportingAnImportedDirectoryGivesItsFilesByteForByte) {
  put_class();
  put_logs_and_removals();
  const TransferSummary in = import_records(files(from_dir_), *connection_);
  EXPECT_EQ(in.roster_entries, 4u);
  EXPECT_EQ(in.progress_files, 2u);  // ../X.DAT is never opened, OTHER.DAT is not there
  EXPECT_EQ(in.progress_records, 4u);
  EXPECT_EQ(in.visits, 2u);
  EXPECT_EQ(in.attempts, 2u);
  EXPECT_EQ(in.changes, 1u);
  EXPECT_EQ(in.removals, 3u);
  EXPECT_TRUE(in.signed_in_student);
  EXPECT_TRUE(in.left_behind.empty());

  const TransferSummary out = export_records(*connection_, files(to_dir_));
  EXPECT_EQ(out.progress_records, 4u);
  EXPECT_EQ(out.attempts + out.changes + out.removals, 6u);
  for (const std::string& name : class_file_names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(read(to_dir_, name), read(from_dir_, name));
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(to_dir_), fs::directory_iterator()), 8);
}

// Records and lines split between two chunks, a chunk of exactly one
// record, a file of exactly one chunk: the files still come back whole.
TEST_F(RecordsTransfer, FilesReadAndWrittenInSmallChunksComeBackByteForByte) {
  put_class();
  put_logs_and_removals();
  const std::size_t one_file = fs::file_size(from_dir_ / "ACTIVITY.LOG");
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, roster_record_size - 1, progress_record_size,
                                  2 * progress_record_size + 5, one_file}) {
    SCOPED_TRACE("chunk of " + std::to_string(chunk) + " bytes");
    postgres::Connection database = new_database();
    const TransferSummary in = import_records(files(from_dir_), database, chunk);
    EXPECT_EQ(in.roster_entries, 4u);
    EXPECT_EQ(in.progress_records, 4u);
    EXPECT_EQ(in.visits + in.attempts + in.changes + in.removals, 8u);
    EXPECT_TRUE(in.left_behind.empty());
    const fs::path out = new_directory("chunk" + std::to_string(chunk));
    const TransferSummary exported = export_records(database, files(out), chunk);
    EXPECT_EQ(exported.progress_files, 2u);
    for (const std::string& name : class_file_names) {
      SCOPED_TRACE(name);
      EXPECT_EQ(read(out, name), read(from_dir_, name));
    }
  }
}

// A record number the rows skip (a row gone from the database) comes back
// as a record of zeros, also where the gap spans several chunks.
TEST_F(RecordsTransfer, ExportFillsARecordTheRowsSkipWithZeros) {
  put_class();
  import_records(files(from_dir_), *connection_);
  connection_->exec("DELETE FROM roster_entries WHERE entry_number IN (2, 3)");
  connection_->exec("DELETE FROM progress_records WHERE progress_file = 'STUDENTS.DAT' AND record_number = 2");
  std::string roster = read(from_dir_, "ROSTER.DAT");
  std::fill_n(roster.begin() + roster_record_size, 2 * roster_record_size, '\0');
  std::string students = read(from_dir_, "STUDENTS.DAT");
  std::fill_n(students.begin() + progress_record_size, progress_record_size, '\0');
  for (const std::size_t chunk : {std::size_t{5}, roster_record_size, file_chunk_bytes}) {
    SCOPED_TRACE("chunk of " + std::to_string(chunk) + " bytes");
    const fs::path out = new_directory("chunk" + std::to_string(chunk));
    export_records(*connection_, files(out), chunk);
    EXPECT_EQ(read(out, "ROSTER.DAT"), roster);
    EXPECT_EQ(read(out, "STUDENTS.DAT"), students);
  }
}

TEST_F(RecordsTransfer, TheDatabaseRestoresAStudentTheFilesRemoved) {
  put_class();
  put_logs_and_removals();
  import_records(files(from_dir_), *connection_);
  PostgresRecordStore store(url_, "the test database");
  std::vector<StoredName> removed;
  ASSERT_EQ(store.list_removed_students(removed), 0);
  EXPECT_EQ(removed, (std::vector<StoredName>{{"Novak", "Ana"}}));
  std::size_t attempts = 0;
  EXPECT_EQ(store.read_attempts([&](const AttemptEntry&) { ++attempts; }).ignored_lines, 0u);
  EXPECT_EQ(attempts, 2u);

  ChangeRefusal refused = ChangeRefusal::none;
  ASSERT_EQ(store.restore_student({"Novak", "Ana"}, refused), 0);
  EXPECT_EQ(refused, ChangeRefusal::none);
  StudentRecordState placement;
  StudentRecord record;
  ASSERT_EQ(store.read_student("Novak", "Ana", placement, record), 0);
  EXPECT_EQ(placement.progress_file_name, "CLASS7B.DAT") << "both roster lines are back";
  EXPECT_EQ(record.record_number, 1);
  EXPECT_EQ(record.progress_digits, std::string(144, '1'));
}

TEST_F(RecordsTransfer, SaysWhatDidNotTravel) {
  put(from_dir_, "STUDENTS.DAT", progress_bytes("Novak", "Ana", std::string(144, '1')) + "Half a rec");
  put(from_dir_, "user.dat", "edited by hand\n");
  const std::string log = std::string(activity_log_heading) + "not a visit\n" +
                          activity_line({"2026-11-02 09:15:00", 1, "Novak", "Ana", 1, 1, 3, 5, 5, 60}) +
                          "2026-11-02 09:20:00\t1\tNov";
  put(from_dir_, "ACTIVITY.LOG", log);
  put(from_dir_, "ROSTER.DAT", "");  // empty files hold nothing to tell
  put(from_dir_, "CHANGES.LOG", "");
  const std::vector<std::string> expected = {
      "STUDENTS.DAT: a partial record of 10 bytes at its end", "user.dat: not a line the course writes",
      "ACTIVITY.LOG: 1 lines that are no visit", "ACTIVITY.LOG: a line cut short at its end"};
  // Chunks that split the partial record, the heading, the line cut short,
  // and one holding the whole log.
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{10}, progress_record_size + 3, log.size(),
                                  file_chunk_bytes}) {
    SCOPED_TRACE("chunk of " + std::to_string(chunk) + " bytes");
    postgres::Connection database = new_database();
    const TransferSummary in = import_records(files(from_dir_), database, chunk);
    EXPECT_EQ(in.roster_entries, 0u);
    EXPECT_EQ(in.progress_records, 1u);
    EXPECT_EQ(in.visits, 1u);
    EXPECT_FALSE(in.signed_in_student);
    EXPECT_EQ(in.left_behind, expected);
  }
}

TEST_F(RecordsTransfer, AFailedImportStoresNothingAndAFullDatabaseIsRefused) {
  put_class();
  EXPECT_THROW(import_records(files(from_dir_, {"read:CLASS7B.DAT:57"}), *connection_), RecordFileError);
  EXPECT_EQ(connection_->exec("SELECT count(*) FROM roster_entries").integer(0, 0), 0);
  EXPECT_EQ(connection_->exec("SELECT count(*) FROM progress_records").integer(0, 0), 0);

  import_records(files(from_dir_), *connection_);
  try {
    import_records(files(from_dir_), *connection_);
    FAIL() << "imported twice";
  } catch (const DatabaseError& error) {
    EXPECT_NE(std::string(error.what()).find("holds records already"), std::string::npos) << error.what();
  }
  EXPECT_EQ(connection_->exec("SELECT count(*) FROM progress_records").integer(0, 0), 4);
}

TEST_F(RecordsTransfer, ExportWritesNothingIntoADirectoryThatHoldsRecords) {
  put_class();
  import_records(files(from_dir_), *connection_);
  put(to_dir_, "user.dat", "someone else\r\n");
  try {
    export_records(*connection_, files(to_dir_));
    FAIL() << "exported over user.dat";
  } catch (const RecordFileError& error) {
    EXPECT_NE(std::string(error.what()).find("user.dat is there already"), std::string::npos) << error.what();
  }
  EXPECT_FALSE(fs::exists(to_dir_ / "ROSTER.DAT"));
  EXPECT_EQ(read(to_dir_, "user.dat"), "someone else\r\n");
}

// A file that cannot be made, written or flushed ends the export with the
// file's name, whichever chunk meets it, and says that what it wrote is no
// whole class.
TEST_F(RecordsTransfer, AnExportThatCannotWriteAFileSaysWhich) {
  put_class();
  put_logs_and_removals();
  import_records(files(from_dir_), *connection_);
  const std::pair<std::string, std::string> failures[] = {
      {"open:ROSTER.DAT:70", "ROSTER.DAT"},  {"lock:CLASS7B.DAT:70", "CLASS7B.DAT"},
      {"write:ACTIVITY.LOG:61", "ACTIVITY.LOG"}, {"write:REMOVED.LOG:57", "REMOVED.LOG"},
      {"write:user.dat:61", "user.dat"}};
  for (const auto& [failure, name] : failures) {
    SCOPED_TRACE(failure);
    try {
      export_records(*connection_, files(new_directory(name), {failure}), 16);
      FAIL() << "exported in spite of the failure";
    } catch (const RecordFileError& error) {
      EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
      // The roster is the first file: nothing was written before it.
      EXPECT_EQ(std::string(error.what()).find("not the whole class: remove them") != std::string::npos,
                name != "ROSTER.DAT")
          << error.what();
    }
  }
}

TEST(UserFileLine, NamesComeBackFromTheLineTheCourseWrote) {
  const std::pair<std::string, std::string> names[] = {{"Smith", "Mary"},
                                                       {"Abcdefghijklmn", "Abcdefg"},
                                                       {"Van Dyke", "Mary Jo"},
                                                       {"Abcdefghijklmno", "A"},
                                                       {"X", "Y Z"}};
  for (const auto& [last, first] : names) {
    SCOPED_TRACE(last + "/" + first);
    const auto found = names_of_user_file_line(user_file_line(last, first));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->last_name, last);
    EXPECT_EQ(found->first_name, first);
  }
  for (const std::string line : {"", "Smith Mary\r\n", "Smith         Mary\n", "Smith         Mary"}) {
    EXPECT_FALSE(names_of_user_file_line(line)) << line;
  }
}

}  // namespace
}  // namespace course
