// A soak of every program with random keys: whatever a student types, the
// course neither crashes nor stops answering, every save leaves a
// well-formed progress file, and the program can still be left. The run
// length is small in the test suite; COURSE_MONKEY_TOKENS=300000 (and
// COURSE_MONKEY_SEED) make a long one by hand, best on the sanitize build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "runner/course_runner.h"
#include "runner/program_registry.h"
#include "testing/scripted_student.h"
#include "platform/backends/headless/headless_platform.h"
#include "shared/file_record_store.h"
#include "shared/progress_codec.h"
#include "shared/record_format.h"
#include "testing/headless_run.h"

namespace {

namespace fs = std::filesystem;

long environment_number(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text == nullptr ? fallback : std::strtol(text, nullptr, 10);
}

// Keys a student can reach, the menu and navigation keys weighted up so the
// runs get past the menus into the lessons.
const std::vector<std::string> tokens = {
    "\"1\"", "\"1\"", "\"2\"", "\"2\"", "\"3\"", "\"3\"", "\"4\"", "\"5\"", "\"6\"", "\"0\"", "\"7\"",
    "\"8\"", "\"9\"", "<Enter>", "<Enter>", "<Space>", "<Space>", "<Left>", "<Left>", "<Right>", "<Right>",
    "<Right>", "<F10>", "<F2>", "<Backspace>", "<Delete>", "<Esc>", "<Up>", "<Down>", "<Tab>", "\"-\"", "\"+\"",
    "\"=\"", "\"/\"", "\".\"", "\"$\"", "\"(\"", "\")\"", "\"*\"", "\"x\"", "\"a\"", "\"k\"", "\"Q\"",
    "\"\\\"\"", "\"\\\\\"",
};

// The way out, for a student who then wants to leave: the scripted
// student answers every answer entry and space-bar pause; these keys,
// over and over, finish a name at the sign-in, take the arrows out of a
// lesson (and through the unit
// test), "4" out of the mode menu, "6" out of a unit, "6" (volume 2) or
// "5" (volume 1) for "Exit Program", and "1" past the report's question.
constexpr int way_out_rounds = 40;
std::vector<std::string> way_out() {
  std::vector<std::string> keys;
  for (int i = 0; i < way_out_rounds; ++i)
    for (const char* key : {"<Enter>", "x", "<Enter>", "<Left>", "<Right>", "6", "5", "4", "6", "6", "5", "1"}) keys.emplace_back(key);
  return keys;
}

bool well_formed_progress_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() % course::progress_record_size != 0) return false;
  for (std::size_t at = 0; at < bytes.size(); at += course::progress_record_size) {
    const std::string digits = course::progress_digits_of(
        std::span<const std::uint8_t>(bytes.data() + at, course::progress_record_size));
    for (char ch : digits)
      if (ch < '0' || ch > '9') return false;
  }
  return true;
}

TEST(MonkeyRun, RandomKeysInEveryProgramNeitherCrashNorTrapTheStudent) {
  const long token_count = environment_number("COURSE_MONKEY_TOKENS", 1500);
  const auto seed = static_cast<std::uint32_t>(environment_number("COURSE_MONKEY_SEED", 20261220));
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> pick(0, tokens.size() - 1);

  for (const course::ProgramInfo& program : course::course_programs()) {
    std::string keys = "\"ann\" <Enter> \"lee\" <Enter>";
    for (long i = 0; i < token_count; ++i) keys += " " + tokens[pick(random)];

    const fs::path dir = course::testing::make_temp_dir();
    course::ScriptedStudent student;
    student.plan(way_out());
    platform::HeadlessConfig config;
    config.data_dir = dir;
    config.key_script = keys;
    config.more_keys = student.keys();
    config.trace_in_memory = true;
    config.seed = seed;
    platform::HeadlessPlatform platform(config);
    student.attach(platform);
    course::SharedState shared;
    course::FileRecordStore store(platform);
    const int status = course::run_course(platform, shared, store, program.name(), {});

    const std::string where = std::string(program.name()) + " (seed " + std::to_string(seed) + ")";
    EXPECT_EQ(status, 0) << where;
    EXPECT_TRUE(well_formed_progress_file(dir / "STUDENTS.DAT")) << where;
    // Left by "Exit Program", not by running out of keys at a wait.
    const auto& trace = platform.trace_lines();
    ASSERT_GE(trace.size(), 2u);
    EXPECT_NE(course::trace_event(trace[trace.size() - 2]), "wait-key")
        << where << " was never left; it ended on\n"
        << [&] {
             std::string screen;
             for (const std::string& row : platform::decode_text_grid(platform.display().pixels())) screen += row + "\n";
             for (std::size_t i = trace.size() > 12 ? trace.size() - 12 : 0; i < trace.size(); ++i)
               screen += trace[i] + "\n";
             return screen;
           }();
    fs::remove_all(dir);
  }
}

}  // namespace
