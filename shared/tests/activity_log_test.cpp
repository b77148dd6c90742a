// ACTIVITY.LOG: the line form and what a reader takes from it, the append
// after a line a crash cut short, and a log that cannot be written.
#include "shared/activity_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/backends/headless/headless_platform.h"
#include "shared/file_record_store.h"

namespace course {
namespace {

namespace fs = std::filesystem;

// Holds one visit both as a struct and as its text, and checks that writing, parsing, appending
// and reading agree on the two. The line tests work on strings alone. The file tests give a
// temporary directory to a headless platform whose clock is set so that the state from
// signed_in_visit must come out as visit_line. An append takes the open visit from that state and
// closes it; entries() then reads the file back through a platform of its own.
const ActivityEntry visit{.time = "2026-12-20 16:40:12",
                          .record_number = 3,
                          .last_name = "M\xc3\xbcller",
                          .first_name = "Ann",
                          .unit = 4,
                          .lesson = 2,
                          .mode = 3,
                          .tried = 9,
                          .right = 7,
                          .seconds = 312};
// The visit appended through a file store over the platform, as a save does.
void append_visit_to_log(platform::Platform& platform, SharedState& shared) {
  // The store lives for this one call. The qualified name picks the three-argument function of the
  // course, not this helper.
  FileRecordStore store(platform);
  course::append_visit_to_log(platform, store, shared);
}

// Ten fields between nine tabs, 48 bytes, without a line feed, so that a test can cut the line or
// end it its own way.
const std::string visit_line = "2026-12-20 16:40:12\t3\tM\xc3\xbcller\tAnn\t4\t2\t3\t9\t7\t312s";

// Both directions are held against fixed text, so a mistake shared by writer and parser cannot
// cancel out. The writer adds the line feed; the parser takes the line without it.
TEST(ActivityLine, WritesAndReadsBackEveryField) {
  EXPECT_EQ(activity_line(visit), visit_line + "\n");
  EXPECT_EQ(parse_activity_line(visit_line), visit);
}

// The cases with numbers each break one rule of an otherwise whole line, so a failure points at
// the check that is gone.
TEST(ActivityLine, AnythingButAWholeVisitLineIsNoVisit) {
  const struct {
    const char* name;
    std::string line;
  } cases[] = {
      {"heading", std::string(activity_log_heading.substr(0, activity_log_heading.size() - 1))},
      {"empty", ""},
      {"a field short", "2026-12-20 16:40:12\t3\tLee\tAnn\t4\t2\t3\t9\t312s"},
      {"a field more", visit_line + "\t1s"},
      {"time not in its form", "2026-12-20T16:40:12\t3\tLee\tAnn\t4\t2\t3\t9\t7\t312s"},
      {"record 0", "2026-12-20 16:40:12\t0\tLee\tAnn\t4\t2\t3\t9\t7\t312s"},
      {"no last name", "2026-12-20 16:40:12\t3\t\tAnn\t4\t2\t3\t9\t7\t312s"},
      {"unit 10", "2026-12-20 16:40:12\t3\tLee\tAnn\t10\t2\t3\t9\t7\t312s"},
      {"lesson 6", "2026-12-20 16:40:12\t3\tLee\tAnn\t4\t6\t3\t9\t7\t312s"},
      {"mode 5", "2026-12-20 16:40:12\t3\tLee\tAnn\t4\t2\t5\t9\t7\t312s"},
      {"more right than tried", "2026-12-20 16:40:12\t3\tLee\tAnn\t4\t2\t3\t7\t9\t312s"},
      {"negative seconds", "2026-12-20 16:40:12\t3\tLee\tAnn\t4\t2\t3\t9\t7\t-2s"},
      {"seconds without their s", "2026-12-20 16:40:12\t3\tLee\tAnn\t4\t2\t3\t9\t7\t312"},
      {"a number with a blank", "2026-12-20 16:40:12\t3\tLee\tAnn\t4\t2\t3\t 9\t7\t312s"},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_activity_line(c.line), std::nullopt) << c.name;
}

// The closing s of the seconds makes this hold: without it, a line cut after 31 would pass as a
// visit of 31 seconds instead of 312.
TEST(ActivityLine, ALineCutAnywhereIsNoVisit) {
  for (std::size_t length = 0; length < visit_line.size(); ++length)
    EXPECT_EQ(parse_activity_line(std::string_view(visit_line).substr(0, length)), std::nullopt) << length;
}

// The random suffix keeps runs apart, and the directory goes with the object. The initializer of
// dir runs before the constructor's body, so the path is set when the directory is made.
struct LogDirectory {
  LogDirectory() { fs::create_directories(dir); }
  fs::path dir = fs::temp_directory_path() / ("activity_log_" + std::to_string(std::random_device{}()));
  ~LogDirectory() { fs::remove_all(dir); }
  fs::path log() const { return dir / "ACTIVITY.LOG"; }
  void write(const std::string& text) const { std::ofstream(log(), std::ios::binary) << text; }
  std::string text() const {
    std::ifstream in(log(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Each call builds a new platform over the same files, so nothing but the disk carries over from
  // a writer to a later reader.
  platform::HeadlessPlatform platform(std::vector<std::string> failures = {}) const {
    platform::HeadlessConfig config;
    config.data_dir = dir;
    config.failures = std::move(failures);
    config.trace_in_memory = true;
    config.message_stream = nullptr;
    config.clock_date_day = 20807;  // 2026-12-20
    // 60012 seconds after midnight, the time of day in visit_line.
    config.clock_start_seconds = 16 * 3600 + 40 * 60 + 12;
    return platform::HeadlessPlatform(config);
  }
  // Reads without injected failures, even when the test's own platform has some, and hands out the
  // reading's counts only when asked.
  std::vector<ActivityEntry> entries(ActivityLogReading* reading = nullptr) const {
    auto headless = platform();
    std::vector<ActivityEntry> found;
    const ActivityLogReading result = read_activity_log(headless, [&](const ActivityEntry& e) { found.push_back(e); });
    if (reading != nullptr) *reading = result;
    return found;
  }
};

// The append must turn this state into visit_line: byte 0x81 becomes the two UTF-8 bytes of the u
// with two dots, and a start 312 seconds before the clock becomes 312s. The line's time is that of
// the append, not of the start.
SharedState signed_in_visit() {
  SharedState shared;
  shared.student_last_name = "M\x81ller";  // code page 437, as typed and stored
  shared.student_first_name = "Ann";
  shared.student_record_number = 3;
  shared.visit = {.open = true,
                  .started_seconds = 16 * 3600 + 40 * 60 + 12 - 312,
                  .unit = 4,
                  .lesson = 2,
                  .mode = 3,
                  .tried = 9,
                  .right = 7};
  return shared;
}

// The exact text shows that the heading comes once, before the first visit. The second append
// meets a closed visit and must leave the file with one entry.
TEST(ActivityLogFile, ANewLogStartsWithItsHeadingAndTheVisitClosesOnceWritten) {
  const LogDirectory dir;
  auto platform = dir.platform();
  SharedState shared = signed_in_visit();
  append_visit_to_log(platform, shared);
  EXPECT_EQ(dir.text(), std::string(activity_log_heading) + visit_line + "\n");
  EXPECT_FALSE(shared.visit.open);
  append_visit_to_log(platform, shared);
  EXPECT_EQ(dir.entries().size(), 1u) << "a closed visit is not written again";
}

TEST(ActivityLogFile, AnAppendAfterACutLineStartsALineOfItsOwn) {
  // Cuts at 1, 24, 47 and 48 bytes: the first digit alone, the middle of the two-byte letter, all
  // but the final s, and all but the line feed.
  for (const std::size_t cut : {std::size_t{1}, visit_line.size() / 2, visit_line.size() - 1, visit_line.size()}) {
    const LogDirectory dir;
    dir.write(std::string(activity_log_heading) + visit_line + "\n" + visit_line.substr(0, cut));
    ActivityLogReading reading;
    EXPECT_EQ(dir.entries(&reading).size(), 1u) << "a line without its line feed is not read yet; cut " << cut;
    auto platform = dir.platform();
    SharedState shared = signed_in_visit();
    append_visit_to_log(platform, shared);
    // A line that lacks only its line feed is whole and counts.
    const std::size_t whole = cut == visit_line.size() ? 3 : 2;
    // The appended visit equals the first one, so a count and one value describe the whole result:
    // two visits beside a damaged line, three when the cut line was whole.
    EXPECT_EQ(dir.entries(&reading), std::vector<ActivityEntry>(whole, visit))
        << "the cut line never reads as a visit; cut " << cut;
    EXPECT_EQ(reading.ignored_lines, cut == visit_line.size() ? 0u : 1u);
  }
}

// 5000 lines of 50 bytes make 250000 bytes. Their carriage returns must not spoil the seconds
// field, and the 300000 bytes of x count as one ignored line, after which the next visit is still
// found.
TEST(ActivityLogFile, ReadsLinesAcrossChunksAndSkipsGarbageOfAnyLength) {
  const LogDirectory dir;
  std::string text(activity_log_heading);
  for (int i = 0; i < 5000; ++i) text += visit_line + "\r\n";  // over a read chunk, some lines across its end
  text += std::string(300000, 'x') + "\n" + visit_line + "\n";
  dir.write(text);
  ActivityLogReading reading;
  EXPECT_EQ(dir.entries(&reading).size(), 5001u);
  EXPECT_TRUE(reading.present);
  EXPECT_EQ(reading.ignored_lines, 1u);
  EXPECT_EQ(reading.error_code, 0);
}

// A missing log shows in present, not in error_code, so a caller can tell it from a failed read.
TEST(ActivityLogFile, AMissingLogIsNoErrorAndIsNotCreated) {
  const LogDirectory dir;
  ActivityLogReading reading;
  EXPECT_TRUE(dir.entries(&reading).empty());
  EXPECT_FALSE(reading.present);
  EXPECT_EQ(reading.error_code, 0);
  EXPECT_FALSE(fs::exists(dir.log()));
}

// The lock fails in one round and the write in the other. In both the visit closes although
// nothing was written, so a later append does not try it again.
TEST(ActivityLogFile, ALogThatCannotBeWrittenCostsOnlyATraceAndAMessage) {
  for (const std::string failure : {"lock:ACTIVITY.LOG:70", "write:ACTIVITY.LOG:61"}) {
    const LogDirectory dir;
    auto platform = dir.platform({failure});
    SharedState shared = signed_in_visit();
    append_visit_to_log(platform, shared);
    ASSERT_EQ(platform.told_lines().size(), 1u) << failure;
    const std::string& message = platform.told_lines().front();
    EXPECT_NE(message.find("ACTIVITY.LOG"), std::string::npos) << message;
    EXPECT_NE(message.find("this visit is not in the activity log"), std::string::npos) << message;
    EXPECT_NE(platform.trace_lines().back().find(R"("event":"activity-log","written":false)"), std::string::npos);
    EXPECT_FALSE(shared.visit.open);
    // This reads through a platform without the failure, so an empty result means that no visit
    // reached the file.
    EXPECT_TRUE(dir.entries().empty()) << failure;
  }
}

// A report reads the log once per block of its class, asking for that
// block's names: it gets their visits and no other; the first reading
// checks every line, a reading again only the wanted ones.
TEST(ActivityLogFile, AReadingForSomeNamesGivesTheirVisitsOnly) {
  const LogDirectory dir;
  const std::string kim = "2026-12-20 09:00:00\t1\tKim\tBo\t1\t1\t3\t2\t1\t30s";
  const std::string garbled_kim = "2026-12-20 09:00:00\t1\tKim\tBo\t1\t1\t3\t1\t2\t30s";  // more right than tried
  // Checking every line ignores four: the words without tabs, the two damaged Kim lines and the
  // Lee line with unit 10; the empty line is not counted. Checking wanted lines drops only Lee's,
  // since the line without tabs has no name to rule it out.
  dir.write(std::string(activity_log_heading) + visit_line + "\n" + kim + "\n" + "no visit\n\n" + garbled_kim +
            "\n" + "2026-12-20 09:00:00\t1\tKim\tBo\t9s\n" + kim + "\n" +
            "2026-12-20 16:40:12\t3\tLee\tAnn\t10\t2\t3\t9\t7\t312s\n");  // unit 10: another's garbled line
  const auto wanted = [](std::string_view last, std::string_view first) { return last == "Kim" && first == "Bo"; };
  const struct {
    const char* name;
    LogCheck check;
    std::size_t ignored;
  } cases[] = {{"every line", LogCheck::every_line, 4}, {"wanted lines", LogCheck::wanted_lines, 3}};
  for (const auto& c : cases) {
    auto platform = dir.platform();
    std::vector<ActivityEntry> found;
    const ActivityLogReading reading =
        read_activity_log(platform, wanted, [&](const ActivityEntry& e) { found.push_back(e); }, c.check);
    // An assertion that stops the test, since found[0] is read next.
    ASSERT_EQ(found.size(), 2u) << c.name;
    EXPECT_EQ(found[0], *parse_activity_line(kim)) << c.name;
    EXPECT_EQ(reading.ignored_lines, c.ignored) << c.name;
  }
}

}  // namespace
}  // namespace course
