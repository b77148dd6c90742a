// What the machine does to the course's files from outside, tried on the
// real executable: a file-size limit, course files that are no regular
// files, a data directory the course may not write, the roster left alone,
// and the line on standard error that says what failed and where.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "shared/progress_codec.h"
#include "shared/record_format.h"
#include "testing/headless_run.h"

namespace {

namespace fs = std::filesystem;

using RunDir = course::testing::ScopedTempDir;

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string record_text(const std::string& last, const std::string& first, char digit) {
  const course::ProgressRecord record =
      course::make_progress_record(last, first, std::string(course::progress_string_length, digit));
  return {record.begin(), record.end()};
}

// How the child is started besides its arguments.
struct ChildLimits {
  std::optional<rlim_t> file_size_bytes;  // RLIMIT_FSIZE, as `ulimit -f` sets it
  bool as_nobody = false;                 // drop the super-user's rights (uid and gid 65534)
};

// A headless course in a child process, driven line by line on its
// standard input (--keys -), its trace read from a pipe (--trace -) and its
// standard error from another.
class CourseProcess {
 public:
  CourseProcess(const fs::path& data_dir, const std::vector<std::string>& extra, ChildLimits limits) {
    std::vector<std::string> args{ALGEBRA_EXECUTABLE, "--headless", "--start", "TAMRI1", "--seed", "5",
                                  "--data-dir",       data_dir.string(), "--keys", "-", "--trace", "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int keys[2], trace[2], errors[2];
    if (::pipe(keys) != 0 || ::pipe(trace) != 0 || ::pipe(errors) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(keys[0], STDIN_FILENO);
      ::dup2(trace[1], STDOUT_FILENO);
      ::dup2(errors[1], STDERR_FILENO);
      for (int fd : {keys[0], keys[1], trace[0], trace[1], errors[0], errors[1]}) ::close(fd);
      if (limits.file_size_bytes) {
        // The soft limit only, so that the test may raise it again.
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = *limits.file_size_bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      if (limits.as_nobody && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(keys[0]);
    ::close(trace[1]);
    ::close(errors[1]);
    keys_ = keys[1];
    trace_ = trace[0];
    errors_ = errors[0];
  }
  CourseProcess(const CourseProcess&) = delete;
  CourseProcess& operator=(const CourseProcess&) = delete;
  ~CourseProcess() {
    if (pid_ > 0 && !finished_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    for (int fd : {keys_, trace_, errors_})
      if (fd >= 0) ::close(fd);
  }

  pid_t pid() const { return pid_; }
  void type(const std::string& line) {
    const std::string text = line + "\n";
    ASSERT_EQ(::write(keys_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // Reads the trace until it holds `text` after `from`, for at most 20 s.
  bool trace_shows(const std::string& text, std::size_t from = 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (trace_text_.find(text, from) == std::string::npos) {
      using std::chrono::milliseconds;
      const auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !read_some(trace_, trace_text_, static_cast<int>(left.count()))) return false;
    }
    return true;
  }
  // Ends the key script and the run; the exit status, or 128 + the signal.
  int finish() {
    ::close(keys_);
    keys_ = -1;
    while (read_some(trace_, trace_text_, 20000)) {
    }
    while (read_some(errors_, errors_text_, 20000)) {
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    finished_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  const std::string& trace() const { return trace_text_; }
  const std::string& errors() const { return errors_text_; }

 private:
  static bool read_some(int fd, std::string& into, int timeout_ms) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, timeout_ms) <= 0) return false;
    char buffer[4096];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) return false;
    into.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  pid_t pid_ = -1;
  int keys_ = -1, trace_ = -1, errors_ = -1;
  bool finished_ = false;
  std::string trace_text_, errors_text_;
};

const std::string sign_in_ann_lee = "\"ann\" <Enter> \"lee\" <Enter>";
constexpr const char* exit_program = "\"5\"";  // item 5 of the volume 1 menu

TEST(FileFaults, FileSizeLimitIsDiskFullAndTheRetryAppendsAfterTheLimitIsRaised) {
  const RunDir dir;
  const std::string three =
      record_text("Lee", "Bob", '1') + record_text("Lee", "Cy", '2') + record_text("Lee", "Di", '3');
  std::ofstream(dir.path / "STUDENTS.DAT", std::ios::binary) << three;
  // Room for part of Ann's appended record only.
  CourseProcess course(dir.path, {}, {.file_size_bytes = three.size() + 60});
  ASSERT_GT(course.pid(), 0);
  course.type(sign_in_ann_lee);
  ASSERT_TRUE(course.trace_shows(R"("event":"error","code":61)")) << "the course died instead: " << course.trace();
  const std::size_t error_at = course.trace().find(R"("event":"error","code":61)");
  ASSERT_TRUE(course.trace_shows(R"("event":"wait-key")", error_at)) << "the message waits for the space bar";

  rlimit raised{};
  ASSERT_EQ(::prlimit(course.pid(), RLIMIT_FSIZE, nullptr, &raised), 0);
  raised.rlim_cur = raised.rlim_max;
  ASSERT_EQ(::prlimit(course.pid(), RLIMIT_FSIZE, &raised, nullptr), 0);
  course.type("<Space>");
  course.type(exit_program);
  EXPECT_EQ(course.finish(), 0) << course.errors();

  const std::string after = file_text(dir.path / "STUDENTS.DAT");
  EXPECT_EQ(after, three + record_text("Lee", "Ann", '0')) << "the torn tail is overwritten by the retried append";
  const std::string said = "cannot write " + (dir.path / "STUDENTS.DAT").string() + ": File too large (error 61)";
  EXPECT_NE(course.errors().find(said), std::string::npos)
      << course.errors();
}

TEST(FileFaults, UnwritableDataDirectoryIsSaidBeforeTheFirstScreenAndTheCourseGoesOn) {
  const RunDir dir;
  std::ofstream(dir.path / "STUDENTS.DAT", std::ios::binary) << record_text("Lee", "Ann", '1');
  fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dir.path / "STUDENTS.DAT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  CourseProcess course(dir.path, {}, {.file_size_bytes = std::nullopt, .as_nobody = true});
  ASSERT_GT(course.pid(), 0);
  course.type(sign_in_ann_lee);
  // The sign-in finds Ann (reading works); her user.dat line cannot be written.
  ASSERT_TRUE(course.trace_shows(R"("event":"error","code":70)")) << course.trace();
  course.type("<Space>");
  EXPECT_EQ(course.finish(), 0) << course.errors();

  const std::string said = "the data directory " + dir.path.string() + " cannot be written (Permission denied)";
  EXPECT_EQ(course.errors().find(said), std::string("algebra: ").size()) << "the first line: " << course.errors();
  const std::size_t data_dir_event = course.trace().find(R"("event":"data-dir","path":")" + dir.path.string());
  EXPECT_LT(data_dir_event, course.trace().find(R"("event":"program")")) << course.trace();
  EXPECT_NE(course.errors().find("cannot write " + (dir.path / "user.dat").string() + ": Permission denied (error 70)"),
            std::string::npos)
      << course.errors();
  EXPECT_EQ(file_text(dir.path / "STUDENTS.DAT"), record_text("Lee", "Ann", '1'));
}

// A course file that is no regular file is refused with the usual message
// (error 75) instead of being read for ever or waited on.
struct OddFile {
  const char* label;
  const char* name;
  void (*make)(const fs::path& path);
};

void link_to_dev_zero(const fs::path& path) { fs::create_symlink("/dev/zero", path); }
void make_fifo(const fs::path& path) { ::mkfifo(path.c_str(), 0644); }
void make_directory(const fs::path& path) { fs::create_directory(path); }

const OddFile odd_files[] = {
    {"progress file linked to /dev/zero", "STUDENTS.DAT", link_to_dev_zero},
    {"progress file a FIFO", "STUDENTS.DAT", make_fifo},
    {"progress file a directory", "STUDENTS.DAT", make_directory},
    {"roster linked to /dev/zero", "ROSTER.DAT", link_to_dev_zero},
    {"roster a FIFO", "ROSTER.DAT", make_fifo},
};

TEST(FileFaults, CourseFilesThatAreNoRegularFilesAreRefusedWithTheUsualMessage) {
  for (const OddFile& odd : odd_files) {
    const RunDir dir;
    odd.make(dir.path / odd.name);
    course::testing::HeadlessRun run;
    run.start = "TAMRI1";
    run.data_dir = dir.path;
    run.keys = sign_in_ann_lee + " <Space>";
    const course::testing::HeadlessResult result = run_headless(run);
    EXPECT_EQ(result.exit_status, 0) << odd.label;
    const std::vector<std::string> errors = result.events("error");
    ASSERT_EQ(errors.size(), 2u) << odd.label << ": the message, and again after the space bar";
    EXPECT_NE(errors[0].find(R"("code":75)"), std::string::npos) << odd.label << ": " << errors[0];
    EXPECT_NE(errors[0].find(odd.name), std::string::npos) << odd.label << ": " << errors[0];
    EXPECT_NE(result.screen().find("Error # 75 has occurred."), std::string::npos) << odd.label << result.screen();
    EXPECT_FALSE(fs::is_regular_file(dir.path / odd.name)) << odd.label << ": left as it was";
  }
}

TEST(FileFaults, SignInAndSaveWithoutARosterLeaveNone) {
  course::testing::HeadlessRun run;
  run.start = "TAMRI1";
  run.keys = sign_in_ann_lee + " \"1\" \"6\" " + exit_program;  // into Real Numbers and back: a save
  const course::testing::HeadlessResult result = run_headless(run);
  ASSERT_EQ(result.exit_status, 0);
  EXPECT_TRUE(result.events("error").empty()) << result.events("error")[0];
  EXPECT_FALSE(fs::exists(result.data_dir / "ROSTER.DAT"));
  EXPECT_EQ(file_text(result.data_dir / "STUDENTS.DAT").substr(0, 22), "Lee            Ann    ");
}

}  // namespace
