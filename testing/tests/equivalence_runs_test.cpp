// The course's behaviour pinned down as a whole: 84 headless runs (every
// unit, twelve seeds each, a student signing in at the volume menu and then
// typing random keys) and a digest of what each leaves behind: its trace,
// its last screen and its record files. A change of the course's insides
// (how programs are wired, where records or events go) must leave every
// digest as it was; testing/equivalence_runs.txt keeps them. After a
// deliberate change of behaviour, rewrite the file with
//   COURSE_UPDATE_GOLDEN=1 ctest -R EquivalenceRuns
// and say in the commit why the runs changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "testing/headless_run.h"

namespace {

namespace fs = std::filesystem;

constexpr int seeds_per_unit = 12;
constexpr int random_keys_per_run = 1200;

// The volume menu of each unit and the unit's number on it.
struct UnitEntry {
  const char* menu;
  int item;
};
constexpr UnitEntry units[] = {{"VESKO1", 1}, {"VESKO1", 2}, {"VESKO1", 3}, {"VESKO2", 1},
                               {"VESKO2", 2}, {"VESKO2", 3}, {"VESKO2", 4}};

// What a student may type, the menu and navigation keys weighted up so the
// runs get into the lessons and out again.
const char* const key_tokens[] = {
    "\"1\"", "\"1\"", "\"2\"", "\"3\"", "\"3\"", "\"4\"", "\"5\"", "\"6\"", "\"0\"", "\"7\"", "\"9\"", "<Enter>",
    "<Enter>", "<Space>", "<Space>", "<Left>", "<Right>", "<Right>", "<F10>", "<Backspace>", "\"-\"", "\"+\"",
    "\"=\"", "\"/\"", "\"x\"", "\"a\"", "\"<\"", "\">\"", "\"(\"", "\")\"", "\"^\"", "\"$\"", "\".\""};

// 64-bit FNV-1a: a digest that is the same on every machine and build.
struct Digest {
  std::uint64_t value = 14695981039346656037ull;
  void add(std::string_view bytes) {
    for (const unsigned char ch : bytes) {
      value ^= ch;
      value *= 1099511628211ull;
    }
  }
  std::string hex() const {
    std::ostringstream out;
    out << std::hex << value;
    return out.str();
  }
};

std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<none>";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The keys of one run: sign in, choose the unit, random keys drawn from a
// generator whose numbers (not a library distribution) fix them.
std::string run_keys(const UnitEntry& unit, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string keys = "\"ann\" <Enter> \"lee\" <Enter> \"" + std::to_string(unit.item) + "\"";
  constexpr std::size_t token_count = sizeof key_tokens / sizeof key_tokens[0];
  for (int i = 0; i < random_keys_per_run; ++i) keys += " " + std::string(key_tokens[random() % token_count]);
  // Then the way out, so that the unit hands back and the menu stores the
  // visit: the arrows out of a lesson, "4" out of the mode menu, "6" out of
  // the unit, past the name prompts and the report's question.
  for (int round = 0; round < 12; ++round) keys += " <Enter> \"x\" <Enter> <Left> <Right> \"6\" \"4\" \"6\" \"1\"";
  return keys;
}

// "unit-seed trace screen records" per line.
std::map<std::string, std::string> run_all() {
  std::map<std::string, std::string> digests;
  for (std::size_t u = 0; u < std::size(units); ++u) {
    for (int s = 1; s <= seeds_per_unit; ++s) {
      course::testing::HeadlessRun run;
      run.start = units[u].menu;
      run.seed = static_cast<std::uint32_t>(1000 * (u + 1) + s);
      run.keys = run_keys(units[u], run.seed);
      const course::testing::HeadlessResult result = course::testing::run_headless(run);

      const std::string data_dir = result.data_dir.string();
      Digest trace;
      for (std::string line : result.trace_lines) {
        // The run's temporary directory is the one thing that differs.
        for (std::size_t at = line.find(data_dir); at != std::string::npos; at = line.find(data_dir, at))
          line.replace(at, data_dir.size(), "<data>");
        trace.add(line);
        trace.add("\n");
      }
      Digest screen;
      screen.add(std::string_view(reinterpret_cast<const char*>(result.pixels.pixels().data()),
                                  result.pixels.pixels().size()));
      Digest records;
      for (const char* name : {"STUDENTS.DAT", "user.dat", "ACTIVITY.LOG"}) {
        records.add(name);
        records.add(file_bytes(result.data_dir / name));
      }
      const std::string key = "unit" + std::to_string(u + 1) + "-seed" + std::to_string(s);
      digests[key] = trace.hex() + " " + screen.hex() + " " + records.hex() + " exit" +
                     std::to_string(result.exit_status);
    }
  }
  return digests;
}

TEST(EquivalenceRuns, EveryUnitAndSeedLeavesTheSameTraceScreenAndRecords) {
  const fs::path kept_path = fs::path(COURSE_TESTING_DIR) / "equivalence_runs.txt";
  const std::map<std::string, std::string> now = run_all();
  ASSERT_EQ(now.size(), std::size(units) * seeds_per_unit);

  const char* flag = std::getenv("COURSE_UPDATE_GOLDEN");
  if (flag != nullptr && std::string(flag) == "1") {
    std::ofstream out(kept_path);
    for (const auto& [key, digest] : now) out << key << " " << digest << "\n";
    GTEST_SKIP() << "rewrote " << kept_path;
  }

  std::map<std::string, std::string> kept;
  std::ifstream in(kept_path);
  ASSERT_TRUE(in) << kept_path << " is missing; write it with COURSE_UPDATE_GOLDEN=1";
  for (std::string key, rest; in >> key && std::getline(in, rest);) kept[key] = rest.substr(1);
  for (const auto& [key, digest] : now) EXPECT_EQ(digest, kept[key]) << key << " (trace screen records exit)";
}

}  // namespace
