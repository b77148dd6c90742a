// Many courses on one data directory, as in a school lab with a shared
// folder: courses started at once never lose or double a student's record,
// and a course killed at any moment leaves every other record as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/backends/headless/headless_platform.h"
#include "shared/activity_log.h"
#include "shared/progress_codec.h"
#include "shared/record_format.h"
#include "testing/headless_run.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using RunDir = course::testing::ScopedTempDir;

std::vector<std::uint8_t> file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A headless course on `dir` with the key script `keys_file`, its output
// thrown away; returns its process id.
pid_t start_course(const fs::path& dir, const fs::path& keys_file, int seed) {
  const std::string data_dir = dir.string();
  const std::string keys = keys_file.string();
  const std::string seed_text = std::to_string(seed);
  std::vector<std::string> args{ALGEBRA_EXECUTABLE, "--headless", "--start", "TAMRI1", "--data-dir",
                                data_dir,           "--keys",     keys,      "--seed",  seed_text};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int result = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return result == 0 ? pid : -1;
}

int wait_for(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The "last, first" names of every whole record of a progress file.
std::vector<std::string> stored_names(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at + course::progress_record_size <= bytes.size(); at += course::progress_record_size) {
    const std::string record(bytes.begin() + static_cast<long>(at),
                             bytes.begin() + static_cast<long>(at + course::progress_record_size));
    names.push_back(record.substr(0, 22));
  }
  return names;
}

// A lowercase name of letters only for course number k: "kaa", "kab", ...
std::string name_for(int k) { return std::string{'k', static_cast<char>('a' + k / 26), static_cast<char>('a' + k % 26)}; }

constexpr int course_count = 30;

std::string sign_in(const std::string& first) { return "\"" + first + "\" <Enter> \"lee\" <Enter>"; }
// Signs in and leaves by "Exit Program" (item 5 of volume 1).
std::string sign_in_and_exit(const std::string& first) { return sign_in(first) + " \"5\"\n"; }

TEST(SharedDataDirectory, ThirtyCoursesSigningInThirtyNewStudentsKeepThirtyRecords) {
  const RunDir dir;
  std::vector<pid_t> courses;
  for (int k = 0; k < course_count; ++k) {
    const fs::path keys = dir.path / ("keys" + std::to_string(k) + ".txt");
    std::ofstream(keys) << sign_in_and_exit(name_for(k));
    courses.push_back(start_course(dir.path, keys, k + 1));
  }
  for (pid_t pid : courses) {
    ASSERT_GT(pid, 0);
    EXPECT_EQ(wait_for(pid), 0);
  }
  const std::vector<std::uint8_t> bytes = file_bytes(dir.path / "STUDENTS.DAT");
  EXPECT_EQ(bytes.size(), course_count * course::progress_record_size);
  const std::vector<std::string> names = stored_names(bytes);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), static_cast<std::size_t>(course_count));
}

TEST(SharedDataDirectory, ThirtyCoursesSigningInOneNewNameKeepOneRecord) {
  const RunDir dir;
  const fs::path keys = dir.path / "keys.txt";
  std::ofstream(keys) << sign_in_and_exit("ann");
  std::vector<pid_t> courses;
  for (int k = 0; k < course_count; ++k) courses.push_back(start_course(dir.path, keys, k + 1));
  for (pid_t pid : courses) {
    ASSERT_GT(pid, 0);
    EXPECT_EQ(wait_for(pid), 0);
  }
  EXPECT_EQ(file_bytes(dir.path / "STUDENTS.DAT").size(), course::progress_record_size);
}

TEST(SharedDataDirectory, FortyCoursesSigningInAtOnceLeaveOneWholeUserLine) {
  const RunDir dir;
  std::set<std::string> lines;
  std::vector<pid_t> courses;
  for (int k = 0; k < 40; ++k) {
    // Names of many lengths, so that two writes mixed would show.
    const std::string first = name_for(k) + std::string(static_cast<std::size_t>(k % 5), 'x');
    const std::string last = "lee" + std::string(static_cast<std::size_t>(k % 9), 'y');
    lines.insert(course::user_file_line("L" + last.substr(1), "K" + first.substr(1)));  // as the sign-in capitalises
    const fs::path keys = dir.path / ("keys" + std::to_string(k) + ".txt");
    std::ofstream(keys) << "\"" << first << "\" <Enter> \"" << last << "\" <Enter> \"5\"\n";
    courses.push_back(start_course(dir.path, keys, k + 1));
  }
  for (pid_t pid : courses) {
    ASSERT_GT(pid, 0);
    EXPECT_EQ(wait_for(pid), 0);
  }
  const std::vector<std::uint8_t> user = file_bytes(dir.path / "user.dat");
  EXPECT_TRUE(lines.contains(std::string(user.begin(), user.end()))) << std::string(user.begin(), user.end());
  for (const auto& entry : fs::directory_iterator(dir.path)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "STUDENTS.DAT" || name == "user.dat" || name.starts_with("keys")) << name << " left behind";
  }
}

TEST(SharedDataDirectory, CoursesKilledDuringSavesAndAppendsLeaveOtherRecordsWhole) {
  const RunDir dir;
  // Twenty students already on file; course runs work as the fifth one.
  std::vector<std::uint8_t> original;
  for (int k = 0; k < 20; ++k) {
    const std::string digits(course::progress_string_length, static_cast<char>('0' + k % 10));
    const course::ProgressRecord record = course::make_progress_record("Lee", "K" + name_for(k).substr(1), digits);
    original.insert(original.end(), record.begin(), record.end());
  }
  std::ofstream(dir.path / "STUDENTS.DAT", std::ios::binary)
      .write(reinterpret_cast<const char*>(original.data()), static_cast<std::streamsize>(original.size()));
  const std::size_t own = 4;  // the fifth record, "Kae"

  // In and out of Real Numbers again and again: every hand-back saves.
  std::ostringstream saves;
  saves << sign_in("kae");
  for (int i = 0; i < 200; ++i) saves << " \"1\" \"6\"";
  saves << "\n";
  std::ofstream(dir.path / "saves.txt") << saves.str();

  std::mt19937 random(20261220);
  std::uniform_int_distribution<int> kill_after_us(0, 40000);
  for (int kill = 0; kill < 200; ++kill) {
    // One in four runs signs in a new student, so some kills land in an append.
    const bool appending = kill % 4 == 3;
    const fs::path keys = dir.path / "append.txt";
    if (appending) std::ofstream(keys) << sign_in_and_exit(name_for(100 + kill));
    const pid_t pid = start_course(dir.path, appending ? keys : dir.path / "saves.txt", kill + 1);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(kill_after_us(random)));
    ::kill(pid, SIGKILL);
    wait_for(pid);

    const std::vector<std::uint8_t> now = file_bytes(dir.path / "STUDENTS.DAT");
    ASSERT_EQ(now.size() % course::progress_record_size, 0u) << "after kill " << kill;
    ASSERT_GE(now.size(), original.size());
    for (std::size_t r = 0; r < 20; ++r) {
      if (r == own) continue;
      const auto at = static_cast<long>(r * course::progress_record_size);
      ASSERT_TRUE(std::equal(original.begin() + at, original.begin() + at + course::progress_record_size,
                             now.begin() + at))
          << "record " << r + 1 << " changed after kill " << kill;
    }
  }

  // The next course opens the file and signs in normally.
  const fs::path keys = dir.path / "last.txt";
  std::ofstream(keys) << sign_in_and_exit("kae");
  EXPECT_EQ(wait_for(start_course(dir.path, keys, 7)), 0);
  const std::vector<std::string> names = stored_names(file_bytes(dir.path / "STUDENTS.DAT"));
  EXPECT_EQ(std::count(names.begin(), names.end(), names[own]), 1) << "the fifth student still has one record";

  // Every visit the killed courses logged reads back whole, and so do the
  // visits of a course that runs to its end after them: no line of the
  // activity log is cut or run into the next.
  const fs::path visits_keys = dir.path / "visits.txt";
  std::ofstream(visits_keys) << sign_in("kae") << " \"1\" \"6\" \"1\" \"6\" \"1\" \"6\"\n";
  EXPECT_EQ(wait_for(start_course(dir.path, visits_keys, 8)), 0);
  platform::HeadlessConfig config;
  config.data_dir = dir.path;
  platform::HeadlessPlatform platform(config);
  std::size_t visits = 0;
  const course::ActivityLogReading reading =
      course::read_activity_log(platform, [&](const course::ActivityEntry& entry) {
        visits += entry.unit == 1 && entry.last_name == "Lee" && entry.first_name == "Kae";
      });
  EXPECT_GE(visits, 3u);
  EXPECT_EQ(reading.ignored_lines, 0u);
}

}  // namespace
