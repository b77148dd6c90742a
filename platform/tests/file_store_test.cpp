// Files in the data directory through the platform: records at offsets,
// short reads, creation on open, refused names, injected failures and the
// classic codes of real failures.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>

#include "platform/services/failure_injection.h"
#include "platform/services/file_store.h"
#include "platform/backends/headless/headless_platform.h"
#include "platform/tests/temp_dir.h"

namespace platform {
namespace {

// Takes the characters without a terminating zero, so bytes("AAAA") is exactly four bytes long.
std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Gives each test its own temporary directory and a headless platform working in it. The platform
// is declared after the directory and so is destroyed before it.
class Files : public ::testing::Test {
 protected:
  // Failures are part of the configuration, so the platform is built here, on demand, and not in a
  // SetUp. A second call would replace the platform, leaving earlier references dangling, while
  // the directory and its files stay.
  HeadlessPlatform& start(std::vector<std::string> failures = {}) {
    HeadlessConfig config;
    config.data_dir = dir_.path();
    config.failures = std::move(failures);
    config.trace_in_memory = true;
    platform_ = std::make_unique<HeadlessPlatform>(config);
    return *platform_;
  }
  testing::TempDir dir_;
  std::unique_ptr<HeadlessPlatform> platform_;
};

TEST_F(Files, RecordsAreWrittenAndReadAtTheirOffsets) {
  HeadlessPlatform& p = start();
  ASSERT_EQ(p.open_record_file("STUDENTS.DAT"), 0);
  // A value that is wrong on purpose, so that the 0 below proves the call filled it in.
  std::uint64_t size = 99;
  ASSERT_EQ(p.file_size("STUDENTS.DAT", size), 0);
  EXPECT_EQ(size, 0u) << "open creates the file empty";

  ASSERT_EQ(p.write_at("STUDENTS.DAT", 0, bytes("AAAA")), 0);
  // The file is 4 bytes long here, so this write leaves a gap at offsets 4 to 7 that the next one
  // fills. Records need not be written in order.
  ASSERT_EQ(p.write_at("STUDENTS.DAT", 8, bytes("CCCC")), 0);
  ASSERT_EQ(p.write_at("STUDENTS.DAT", 4, bytes("BBBB")), 0);
  ASSERT_EQ(p.write_at("STUDENTS.DAT", 2, bytes("xx")), 0);  // overwrite inside, nothing else moves

  std::vector<std::uint8_t> all;
  ASSERT_EQ(p.read_whole_file("STUDENTS.DAT", all), 0);
  EXPECT_EQ(std::string(all.begin(), all.end()), "AAxxBBBBCCCC");

  std::vector<std::uint8_t> record(8);
  std::size_t got = 0;
  // The file has 12 bytes, so 8 bytes asked for at offset 8 yield only 4. That is a success, and
  // the caller has to look at the count.
  ASSERT_EQ(p.read_at("STUDENTS.DAT", 8, record, got), 0);
  EXPECT_EQ(got, 4u) << "a read at the end of the file is short";
  EXPECT_EQ(std::string(record.begin(), record.begin() + 4), "CCCC");
  // Starting wholly past the end is no error either: code 0 and a count of 0.
  ASSERT_EQ(p.read_at("STUDENTS.DAT", 100, record, got), 0);
  EXPECT_EQ(got, 0u);
}

TEST_F(Files, OpenKeepsAnExistingFileAndTextFilesAreReplacedWhole) {
  HeadlessPlatform& p = start();
  ASSERT_EQ(p.write_text_file("user.dat", "Smith Mary\r\nmore"), 0);
  ASSERT_EQ(p.open_record_file("user.dat"), 0);
  // 8 bytes replace 16; a write that did not cut the file would leave the old tail behind the new
  // text.
  ASSERT_EQ(p.write_text_file("user.dat", "Doe Jo\r\n"), 0);
  std::vector<std::uint8_t> all;
  ASSERT_EQ(p.read_whole_file("user.dat", all), 0);
  EXPECT_EQ(std::string(all.begin(), all.end()), "Doe Jo\r\n");
}

// Reading and asking for the size do not create a file, unlike opening it as a record file.
TEST_F(Files, MissingFilesGive53) {
  HeadlessPlatform& p = start();
  std::uint64_t size = 0;
  std::vector<std::uint8_t> out;
  std::vector<std::uint8_t> record(4);
  std::size_t got = 0;
  EXPECT_EQ(p.file_size("ROSTER.DAT", size), 53);
  EXPECT_EQ(p.read_whole_file("ROSTER.DAT", out), 53);
  EXPECT_EQ(p.read_at("ROSTER.DAT", 0, record, got), 53);
}

TEST_F(Files, NamesOutsideTheDataDirectoryAreRefusedWith64) {
  HeadlessPlatform& p = start();
  std::vector<std::uint8_t> out;
  // Covers the empty name, the directory itself and its parent, separators of both styles, a drive
  // prefix and an absolute path. Each has to be refused by all three kinds of call.
  for (const char* name : {"", ".", "..", "../STUDENTS.DAT", "sub/file", "..\\x", "C:FILE", "/etc/passwd"}) {
    EXPECT_EQ(p.open_record_file(name), 64) << name;
    EXPECT_EQ(p.read_whole_file(name, out), 64) << name;
    EXPECT_EQ(p.write_text_file(name, "x"), 64) << name;
  }
  // The code 64 alone would not show that nothing was written, so the place that "../STUDENTS.DAT"
  // points to is checked as well.
  EXPECT_FALSE(std::filesystem::exists(dir_.path().parent_path() / "STUDENTS.DAT"));
}

TEST_F(Files, InjectedFailuresCountDownPerNameAndOperation) {
  // An entry reads operation:name:code, with an optional count of how often it strikes. Without a
  // count it strikes once, as the write and read entries show below; "*" stands for any name.
  HeadlessPlatform& p = start({"open:students.dat:71:2", "write:*:61", "read:ROSTER.DAT:57"});
  EXPECT_EQ(p.open_record_file("ROSTER.DAT"), 0) << "another name is not hit";
  EXPECT_EQ(p.open_record_file("STUDENTS.DAT"), 71) << "names match without regard to case";
  EXPECT_EQ(p.open_record_file("STUDENTS.DAT"), 71);
  EXPECT_EQ(p.open_record_file("STUDENTS.DAT"), 0) << "the count is used up";
  EXPECT_EQ(p.write_at("ROSTER.DAT", 0, bytes("x")), 61);
  EXPECT_EQ(p.write_at("ROSTER.DAT", 0, bytes("x")), 0);
  std::vector<std::uint8_t> out;
  // The read entry also applies to reading a whole file. The second read then finds the "x" of the
  // write that succeeded.
  EXPECT_EQ(p.read_whole_file("ROSTER.DAT", out), 57);
  EXPECT_EQ(p.read_whole_file("ROSTER.DAT", out), 0);
  EXPECT_EQ(std::string(out.begin(), out.end()), "x");
}

TEST_F(Files, ReadOnlyFileCanBeOpenedAndReadButNotWritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
  HeadlessPlatform& p = start();
  ASSERT_EQ(p.write_text_file("ROSTER.DAT", "roster"), 0);
  // Replaces the whole mode, so the owner keeps the right to read and nothing else.
  std::filesystem::permissions(dir_.path() / "ROSTER.DAT", std::filesystem::perms::owner_read);
  // Opening succeeds although writing is not allowed; the refusal comes only with the write
  // itself.
  EXPECT_EQ(p.open_record_file("ROSTER.DAT"), 0);
  std::vector<std::uint8_t> out;
  EXPECT_EQ(p.read_whole_file("ROSTER.DAT", out), 0);
  EXPECT_EQ(p.write_at("ROSTER.DAT", 0, bytes("x")), 70);
  // Without write permission no entry can be added to the directory. The execute bit stays, since
  // names in it could not be looked up otherwise.
  std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_EQ(p.open_record_file("NEW.DAT"), 70) << "a write-protected directory";
  // Writable again, so the test's directory can be removed.
  std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_all);
}

// Whether another process could take the lock on `name` in `dir` within
// `wait_seconds` (the child's answer is its exit status).
bool other_process_gets_lock(const std::filesystem::path& dir, std::string_view name, double wait_seconds) {
  // A separate process is needed because a forked child does not inherit POSIX record locks: it
  // competes for the file like a stranger, although it starts with a copy of the parent's memory.
  const pid_t child = ::fork();
  if (child == 0) {
    // The child builds its own store and leaves through _exit, so that the destructors and exit
    // handlers copied from the parent do not run a second time.
    FileStore other(dir);
    ::_exit(other.lock_record_file(name, wait_seconds) == error::ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child that was killed or crashed counts as not having got the lock.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(RecordLocks, HeldAcrossTheLockedFilesOwnCallsUntilUnlocked) {
  testing::TempDir dir;
  FileStore files(dir.path());
  ASSERT_EQ(files.lock_record_file("STUDENTS.DAT"), 0) << "the lock creates the file";
  // The store's own calls on the file must not drop the lock: a POSIX lock
  // goes when any descriptor of the file is closed.
  ASSERT_EQ(files.open_record_file("STUDENTS.DAT"), 0);
  // Writing, reading and asking for the size each get a turn while the lock is held, because any
  // of them could close a descriptor of the file and so lose it.
  ASSERT_EQ(files.write_at("STUDENTS.DAT", 0, bytes("abc")), 0);
  std::vector<std::uint8_t> out(3);
  std::size_t got = 0;
  ASSERT_EQ(files.read_at("STUDENTS.DAT", 0, out, got), 0);
  EXPECT_EQ(got, 3u);
  std::uint64_t size = 0;
  ASSERT_EQ(files.file_size("STUDENTS.DAT", size), 0);
  EXPECT_EQ(size, 3u);
  EXPECT_FALSE(other_process_gets_lock(dir.path(), "STUDENTS.DAT", 0.2)) << "another course waits, then gets 70";
  EXPECT_TRUE(other_process_gets_lock(dir.path(), "ROSTER.DAT", 0.2)) << "other files are free";
  files.unlock_record_file("STUDENTS.DAT");
  // The same question that was answered with no above is now answered with yes, so it was the lock
  // that stood in the way.
  EXPECT_TRUE(other_process_gets_lock(dir.path(), "STUDENTS.DAT", 0.2));
}

// A classroom server's saves: written under the lock, flushed after it.
TEST(RecordLocks, AnUnflushedWriteIsFlushedOnceTheLockHasGone) {
  testing::TempDir dir;
  FileStore files(dir.path());
  ASSERT_EQ(files.lock_record_file("STUDENTS.DAT"), 0);
  ASSERT_EQ(files.write_at_unflushed("STUDENTS.DAT", 0, bytes("abc")), 0);
  EXPECT_EQ(files.flushed("STUDENTS.DAT"), 0) << "flushed now, the lock still held";
  // Written after the flush above, so that there is again something unflushed when the lock is
  // released.
  ASSERT_EQ(files.write_at_unflushed("STUDENTS.DAT", 3, bytes("def")), 0);
  EXPECT_FALSE(other_process_gets_lock(dir.path(), "STUDENTS.DAT", 0.2)) << "the lock is still held";
  files.unlock_record_file("STUDENTS.DAT");
  EXPECT_TRUE(other_process_gets_lock(dir.path(), "STUDENTS.DAT", 0.2));
  EXPECT_EQ(files.flushed("STUDENTS.DAT"), 0) << "the flush at the unlock";
  // A second store reads the file back. Its buffer of 8 is larger than the 6 bytes expected, so
  // surplus bytes would show up too.
  FileStore other(dir.path());
  std::vector<std::uint8_t> out(8);
  std::size_t got = 0;
  ASSERT_EQ(other.read_at("STUDENTS.DAT", 0, out, got), 0);
  EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(got)), "abcdef");
  // Into a file not locked it is a write that flushes at once.
  ASSERT_EQ(files.write_at_unflushed("ROSTER.DAT", 0, bytes("r")), 0);
  EXPECT_EQ(files.flushed("ROSTER.DAT"), 0);
  // Names are checked on this path as well, before any question of locking or flushing.
  EXPECT_EQ(files.write_at_unflushed("../x", 0, bytes("r")), error::bad_file_name_64);
}

TEST(RecordLocks, ALockNotHadInTimeIsPermissionDenied) {
  testing::TempDir dir;
  // The child reports through this pipe once it has tried for the lock. Without it the parent
  // might ask first and get the lock itself.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    FileStore files(dir.path());
    // The result travels as a letter, so the parent can tell a child that failed to lock from one
    // that holds the file.
    const char ok = files.lock_record_file("STUDENTS.DAT") == error::ok ? 'y' : 'n';
    (void)!::write(ready[1], &ok, 1);
    ::sleep(2);
    ::_exit(0);
  }
  char answer = 0;
  // Blocks until the child has written its answer.
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  FileStore files(dir.path());
  // The wait of 0.1 seconds ends well within the 2 seconds for which the child holds the lock, so
  // it has to time out.
  EXPECT_EQ(files.lock_record_file("STUDENTS.DAT", 0.1), error::permission_denied);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  // Asked only after waitpid has returned: by then the holder is gone and the system has dropped
  // its locks.
  EXPECT_EQ(files.lock_record_file("STUDENTS.DAT", 0.1), error::ok) << "a killed holder's lock is gone";
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(TextFiles, ReplacedWholeWhileOtherProcessesReplaceAndReadIt) {
  testing::TempDir dir;
  // Texts of different lengths: a truncate-and-write by two writers at
  // once would leave the tail of a longer one behind a shorter one.
  const std::vector<std::string> texts{"Lee            Al\r\n", "Montgomery-Smith  Maximilian\r\n", "Oh Bo\r\n"};
  std::vector<pid_t> writers;
  for (std::size_t w = 0; w < texts.size(); ++w) {
    // Each child leaves through _exit inside this branch, so it never gets to the next turn of the
    // loop to fork children of its own.
    const pid_t child = ::fork();
    if (child == 0) {
      FileStore files(dir.path());
      int failures = 0;
      // The comparison counts as 1 for each replacement that failed, and the exit status reports
      // whether there were any.
      for (int i = 0; i < 300; ++i) failures += files.write_text_file("user.dat", texts[w]) != error::ok;
      ::_exit(failures == 0 ? 0 : 1);
    }
    writers.push_back(child);
  }
  FileStore reader(dir.path());
  // Counts the reads whose content equals none of the three texts. It reads while the writers are
  // running, which is when a half-finished replacement could be seen.
  int torn = 0;
  for (int i = 0; i < 2000; ++i) {
    std::vector<std::uint8_t> out;
    if (reader.read_whole_file("user.dat", out) != error::ok) continue;  // not written yet
    torn += std::find(texts.begin(), texts.end(), std::string(out.begin(), out.end())) == texts.end();
  }
  for (pid_t child : writers) {
    int status = 0;
    ::waitpid(child, &status, 0);
    // Checked for each writer, so a replacement that failed because another was under way would
    // show here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every replacement succeeds";
  }
  EXPECT_EQ(torn, 0) << "a reader finds one whole text, never an empty, cut or mixed one";
  std::vector<std::uint8_t> last;
  // By now all writers have ended. This read must succeed, whereas the loop above skips failed
  // ones and could in theory have seen nothing. Which text came last is open, so any of the three
  // will do.
  ASSERT_EQ(reader.read_whole_file("user.dat", last), error::ok);
  EXPECT_NE(std::find(texts.begin(), texts.end(), std::string(last.begin(), last.end())), texts.end());
  // Counts the directory's entries: user.dat has to be the only one after 900 replacements.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1)
      << "no new file is left beside it";
}

TEST(TextFiles, ReplacingKeepsTheModeAndAWriteProtectedFileAndRefusesADirectory) {
  testing::TempDir dir;
  FileStore files(dir.path());
  ASSERT_EQ(files.write_text_file("user.dat", "one"), error::ok);
  // Set between the two writes, so that the second one meets an existing mode it has to carry
  // over.
  std::filesystem::permissions(dir.path() / "user.dat", std::filesystem::perms(0664));
  ASSERT_EQ(files.write_text_file("user.dat", "two"), error::ok);
  EXPECT_EQ(std::filesystem::status(dir.path() / "user.dat").permissions(), std::filesystem::perms(0664))
      << "a class sharing the file keeps its rights";
  std::filesystem::create_directory(dir.path() / "LIST.TXT");
  // A directory of that name is refused with a reason of its own, and it must still be there
  // afterwards.
  EXPECT_EQ(files.write_text_file("LIST.TXT", "x"), error::path_file_access);
  EXPECT_EQ(files.last_failure().reason, "not a regular file");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "LIST.TXT"));
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
  std::filesystem::permissions(dir.path() / "user.dat", std::filesystem::perms::owner_read);
  // Renaming a new file over the old one would need write permission on the directory only, which
  // is still granted here. The refusal therefore has to depend on the mode of the file itself.
  EXPECT_EQ(files.write_text_file("user.dat", "three"), error::permission_denied);
  std::vector<std::uint8_t> out;
  ASSERT_EQ(files.read_whole_file("user.dat", out), error::ok);
  // The refused write left the earlier text whole.
  EXPECT_EQ(std::string(out.begin(), out.end()), "two");
}

TEST(FailureDetails, SayTheOperationThePathAndTheReason) {
  testing::TempDir dir;
  HeadlessConfig config;
  // Ends in "/./", while the expected messages below are built from the plain directory, so the
  // path has to be tidied before it is shown.
  config.data_dir = dir.path() / "." / "";
  config.failures = {"write:STUDENTS.DAT:71"};
  HeadlessPlatform p(config);
  const std::string where = (dir.path() / "STUDENTS.DAT").string();
  // Uses up the one injected failure; the next write to this name meets a real one.
  EXPECT_EQ(p.write_at("STUDENTS.DAT", 0, bytes("x")), 71);
  EXPECT_EQ(describe_failure(p.last_failure(), 71),
            "cannot write " + where + ": disk not ready (injected by --fail) (error 71)");
  std::filesystem::create_directory(dir.path() / "STUDENTS.DAT");
  // The name now belongs to a directory, so the system's own error text takes the place of the
  // injected one.
  EXPECT_EQ(p.write_at("STUDENTS.DAT", 0, bytes("x")), 75);
  EXPECT_EQ(describe_failure(p.last_failure(), 75), "cannot write " + where + ": Is a directory (error 75)");
  std::vector<std::uint8_t> out;
  EXPECT_EQ(p.read_whole_file("QUORN1.PIC", out), 53);
  EXPECT_EQ(describe_failure(p.last_failure(), 53),
            "cannot read " + (dir.path() / "QUORN1.PIC").string() + ": No such file or directory (error 53)");
  EXPECT_EQ(p.read_whole_file("../x", out), 64);
  EXPECT_EQ(p.last_failure().reason, "not a plain file name in the data directory");
  // An empty failure record leaves only the number to report.
  EXPECT_EQ(describe_failure({}, 57), "error 57") << "nothing known of the failure";
}

TEST(RecordLocks, TwoStoresOfOneProcessExcludeEachOther) {
  // Many courses in one process (one per connection of a classroom server)
  // must not share a lock, and one's closing of the file must not drop
  // another's lock.
  testing::TempDir dir;
  FileStore first(dir.path());
  FileStore second(dir.path());
  ASSERT_EQ(first.lock_record_file("STUDENTS.DAT"), error::ok);
  // Classic POSIX locks do not conflict within one process, so this refusal needs more than the
  // system's lock.
  EXPECT_EQ(second.lock_record_file("STUDENTS.DAT", 0.1), error::permission_denied);
  std::uint64_t size = 0;
  ASSERT_EQ(second.file_size("STUDENTS.DAT", size), error::ok) << "opens and closes the file";
  // Asked from another process, because only there does the system's own lock show whether it
  // survived.
  EXPECT_FALSE(other_process_gets_lock(dir.path(), "STUDENTS.DAT", 0.2)) << "the lock outlives that close";
  first.unlock_record_file("STUDENTS.DAT");
  // The earlier refusal leaves nothing behind: once the first store lets go, the second gets the
  // lock.
  EXPECT_EQ(second.lock_record_file("STUDENTS.DAT", 0.1), error::ok);
}

TEST(ErrorCodes, ErrnoValuesMapToClassicCodes) {
  // Several system errors share one classic code: EACCES, EPERM and EROFS all become 70, and EIO
  // and EINVAL both 57, so the code alone does not tell them apart.
  const std::pair<int, int> cases[] = {{ENOENT, 53}, {EACCES, 70}, {EPERM, 70}, {EROFS, 70}, {ENOSPC, 61},
                                       {EDQUOT, 61}, {EIO, 57},    {ENXIO, 71}, {EMFILE, 67}, {ENOTDIR, 76},
                                       {EISDIR, 75}, {EINVAL, 57}};
  for (const auto& [errno_value, code] : cases) EXPECT_EQ(error_code_from_errno(errno_value), code) << errno_value;
}

struct FailureSpecCase {
  const char* entry;
  bool valid;
};

TEST(FailureSpecs, ParsedOrRefused) {
  // Accepted are an operation in capitals, "*" as the name and a missing count. Refused are a
  // missing code, an unknown operation, an empty name, a code or count of 0, a fifth field and
  // letters after a number.
  const FailureSpecCase cases[] = {
      {"open:STUDENTS.DAT:71", true}, {"handover:vesko1:53:3", true}, {"PRINT:*:27", true},
      {"open:STUDENTS.DAT", false},   {"delete:x:53", false},        {"open::53", false},
      {"open:x:0", false},            {"open:x:53:0", false},        {"open:x:53:2:9", false},
      {"open:x:5x", false},
  };
  for (const FailureSpecCase& c : cases) {
    if (c.valid)
      EXPECT_NO_THROW(parse_injected_failure(c.entry)) << c.entry;
    else
      EXPECT_THROW(parse_injected_failure(c.entry), std::invalid_argument) << c.entry;
  }
  // Checks that each field lands in its place; the last one, 3, is the number of times the failure
  // is still to strike.
  const InjectedFailure parsed = parse_injected_failure("handover:vesko1:53:3");
  EXPECT_EQ(parsed.operation, "handover");
  EXPECT_EQ(parsed.name, "vesko1");
  EXPECT_EQ(parsed.code, 53);
  EXPECT_EQ(parsed.remaining, 3);
}

}  // namespace
}  // namespace platform
