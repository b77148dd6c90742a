// The headless backend: when script keys are typed, the virtual clock, key
// trapping, the end of the script, screen dumps and hand-over requests.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/backends/headless/headless_platform.h"
#include "platform/tests/temp_dir.h"

namespace platform {
namespace {

// Runs a HeadlessPlatform from typed key scripts and checks the keys it delivers, its virtual
// clock, its trace and the files it leaves. A test calls start() first, which builds the platform
// on a temporary folder, then waits, polls and pauses as a program would, and compares what came
// back with exact values. The clock it reads is moved by wait_seconds() and by waits that jump to
// a timed key, so a pause of 60 seconds is no real delay to plan for. The fixture's platform_ is
// shared by start() and trace_text(), so the trace can be read only after a start.
class Headless : public ::testing::Test {
 protected:
  HeadlessPlatform& start(const std::string& script, double clock_start = 36000) {
    HeadlessConfig config;
    config.data_dir = dir_.path();
    config.key_script = script;
    config.clock_start_seconds = clock_start;
    config.trace_in_memory = true;
    config.seed = 7;
    // The pointer is copied into the config here, so a test that wants more keys must set
    // more_keys_ before it calls start().
    config.more_keys = more_keys_;
    // A second start() destroys the platform of the first one, and a reference returned earlier
    // then dangles.
    platform_ = std::make_unique<HeadlessPlatform>(config);
    return *platform_;
  }
  std::string trace_text() const {
    std::string text;
    for (const std::string& line : platform_->trace_lines()) text += line + "\n";
    return text;
  }

  // Declared before platform_, so it is destroyed after it: the folder still exists while the
  // platform shuts down.
  testing::TempDir dir_;
  std::istream* more_keys_ = nullptr;
  std::unique_ptr<HeadlessPlatform> platform_;
};

TEST_F(Headless, ScriptKeysAreTypedOnlyWhenTheProgramWaits) {
  // The raw string keeps the inner quotes, so the script is the quoted text "ab": two keys without
  // a time.
  HeadlessPlatform& p = start(R"("ab")");
  EXPECT_EQ(p.poll_key(), "") << "a poll before any wait must not eat a script key";
  EXPECT_EQ(p.wait_key(), "a");
  EXPECT_EQ(p.poll_key(), "");
  // Moves the clock from 0 to 5, which is the "t" the trace must show for the key b below.
  p.wait_seconds(5);
  EXPECT_EQ(p.poll_key(), "") << "a pause does not type untimed keys";
  EXPECT_EQ(p.wait_key(), "b");
  EXPECT_THROW(p.wait_key(), ScriptEnded);
  EXPECT_NE(trace_text().find(R"({"t":0,"event":"wait-key"})"), std::string::npos) << trace_text();
  EXPECT_NE(trace_text().find(R"({"t":5,"event":"key","key":"b"})"), std::string::npos) << trace_text();
}

TEST_F(Headless, TimedKeysArriveWhenTheVirtualClockPassesTheirSecond) {
  // The clock starts at 100 seconds past midnight, but the At times count from the start of the
  // run: second 5 is 105 past midnight.
  HeadlessPlatform& p = start(R"("a" <At:5> "bc" <At:20> "d")", 100);
  EXPECT_EQ(p.wait_key(), "a");
  p.wait_seconds(3);
  EXPECT_EQ(p.poll_key(), "");
  p.wait_seconds(3);  // passes second 5: b and c are typed and stay queued
  EXPECT_DOUBLE_EQ(p.virtual_seconds(), 6);
  EXPECT_DOUBLE_EQ(p.seconds_since_midnight(), 106);
  EXPECT_EQ(p.poll_key(), "b");
  EXPECT_EQ(p.wait_key(), "c");
  // Nothing typed and nothing else to happen: the wait jumps to second 20.
  EXPECT_EQ(p.wait_key(), "d");
  EXPECT_DOUBLE_EQ(p.virtual_seconds(), 20);
}

TEST_F(Headless, TrappedKeysRunTheHandlerAndAreNotDelivered) {
  HeadlessPlatform& p = start(R"(<F10> <Left> "x" <At:30> <Right>)");
  std::vector<std::string> handled;
  p.set_trap_handler([&](const Key& k) { handled.push_back(key_name(k)); });
  p.enable_trap(key_f10, true);
  p.enable_trap(key_right, true);
  EXPECT_EQ(p.wait_key(), "") << "a wait returns empty right after a handler ran";
  EXPECT_EQ(handled, std::vector<std::string>{"<F10>"});
  EXPECT_EQ(p.wait_key(), key_left) << "a key without an enabled trap is an ordinary key";
  // Turning F10 off leaves the trap for the right arrow enabled, and the pause below depends on
  // that.
  p.enable_trap(key_f10, false);
  EXPECT_EQ(p.wait_key(), "x");
  // Runs from second 0 to 60 and so crosses second 30, where the right arrow is due.
  p.wait_seconds(60);  // the handler runs inside the pause
  EXPECT_EQ(handled, (std::vector<std::string>{"<F10>", "<Right>"}));
  EXPECT_EQ(p.poll_key(), "");
  EXPECT_NE(trace_text().find(R"("key":"<F10>","trapped":true)"), std::string::npos) << trace_text();
}

TEST_F(Headless, KeysAfterATrappedKeyComeOnlyAfterTheProgramSawTheHandlerRun) {
  // All four are due at once: each key read takes one, in order, so no key
  // arrives together with a redo request that would make the reader drop it.
  HeadlessPlatform& p = start(R"(<At:5> "y" <F10> "a" <F10>)");
  int handled = 0;
  p.set_trap_handler([&](const Key&) { ++handled; });
  p.enable_trap(key_f10, true);
  // The clock is still at 0, so this wait jumps to second 5 and makes the whole script due.
  EXPECT_EQ(p.wait_key(), "y");
  EXPECT_EQ(handled, 0) << "the trap came after y";
  EXPECT_EQ(p.wait_key(), "");
  EXPECT_EQ(handled, 1);
  // A poll may take this key because it is timed and its second has come; an untimed key would
  // stay in the script.
  EXPECT_EQ(p.poll_key(), "a");
  EXPECT_EQ(p.poll_key(), "");
  EXPECT_EQ(handled, 2) << "a poll runs a due trap too";
}

TEST_F(Headless, HandlerMayChangeTrapsWhileItRuns) {
  HeadlessPlatform& p = start(R"(<F10> <F10>)");
  int runs = 0;
  p.set_trap_handler([&](const Key& k) {
    ++runs;
    p.enable_trap(k, false);  // the redo key disables itself
  });
  p.enable_trap(key_f10, true);
  EXPECT_EQ(p.wait_key(), "");
  // The first run switched the trap off, so the second F10 arrives as an ordinary key and runs
  // stays at 1.
  EXPECT_EQ(p.wait_key(), key_f10);
  EXPECT_EQ(runs, 1);
}

TEST_F(Headless, ShotsAreWrittenWhenReachedEvenAtTheEnd) {
  HeadlessPlatform& p = start(R"("a" <Shot:first> "b" <Shot:last>)");
  p.display().print_at(1, 1, "HELLO");
  EXPECT_EQ(p.wait_key(), "a");
  // The first shot stands after "a" in the script and is reached on the way to "b", so its file
  // cannot exist yet.
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "first.png"));
  EXPECT_EQ(p.wait_key(), "b");
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "first.png"));
  // The last shot has no key after it; it must be written before the wait reports the end of the
  // script.
  EXPECT_THROW(p.wait_key(), ScriptEnded);
  ASSERT_TRUE(std::filesystem::exists(dir_.path() / "last.png"));
  std::ifstream text(dir_.path() / "last.txt");
  std::string first_line;
  std::getline(text, first_line);
  EXPECT_EQ(first_line.substr(0, 5), "HELLO");
}

TEST_F(Headless, MoreKeysAreReadLineByLineOnlyWhenTheScriptIsUsedUp) {
  // Four lines: a key, an empty line, an unknown key name, and a line that gives two keys.
  std::istringstream driver("\"b\"\n\n<Bogus>\n<Enter> \"c\"\n");
  more_keys_ = &driver;
  HeadlessPlatform& p = start(R"("a")");
  EXPECT_EQ(p.wait_key(), "a");
  EXPECT_EQ(driver.tellg(), 0) << "no line is read while the script still has keys";
  EXPECT_EQ(p.wait_key(), "b");
  EXPECT_EQ(p.wait_key(), key_enter) << "an empty line and a bad line are skipped";
  EXPECT_EQ(p.wait_key(), "c");
  EXPECT_THROW(p.wait_key(), ScriptEnded);
}

TEST_F(Headless, ClockWrapsAtMidnightWhilePausesKeepCounting) {
  HeadlessPlatform& p = start("", 86399.5);
  p.wait_seconds(2);
  // 86399.5 + 2 = 86401.5, less the 86400 seconds of a day, is 1.5. The tolerance allows for
  // rounding at such large values.
  EXPECT_NEAR(p.seconds_since_midnight(), 1.5, 1e-9);
  EXPECT_DOUBLE_EQ(p.virtual_seconds(), 2);
  p.wait_seconds(-3);  // a negative pause takes no time
  EXPECT_DOUBLE_EQ(p.virtual_seconds(), 2);
}

TEST_F(Headless, SeedBellAndHandOver) {
  HeadlessPlatform& p = start("");
  EXPECT_EQ(p.random_seed(), 7u);
  p.bell();
  p.set_program_lookup([](std::string_view name) { return name == "VESKO1"; });
  // A name the lookup refuses gives a non-zero code and must leave no request behind, which the
  // next line checks.
  EXPECT_EQ(p.hand_over("nowhere"), 53);
  EXPECT_EQ(p.take_hand_over(), "");
  EXPECT_EQ(p.hand_over("VESKO1"), 0);
  EXPECT_EQ(p.take_hand_over(), "VESKO1");
  EXPECT_EQ(p.take_hand_over(), "") << "taking the request clears it";
  EXPECT_NE(trace_text().find(R"("event":"bell")"), std::string::npos);
  EXPECT_NE(trace_text().find(R"("event":"handover","name":"VESKO1")"), std::string::npos);
}

// The word has no quotes around it, so the script does not parse and the exception comes out of
// start() itself.
TEST_F(Headless, BadScriptIsRefusedAtStart) { EXPECT_THROW(start("mary"), KeyScriptError); }

}  // namespace
}  // namespace platform
