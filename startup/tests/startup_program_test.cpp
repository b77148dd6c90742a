// The start-up programs on the headless backend: title picture, the ten
// seconds, disk errors, the hand-over, and a whole run through the course
// runner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/raster/draw.h"
#include "platform/backends/headless/headless_platform.h"
#include "testing/forwarding_platform.h"
#include "startup/startup_program.h"
#include "startup/title_picture.h"
#include "testing/headless_run.h"

namespace startup {
namespace {

namespace fs = std::filesystem;

// Decodes the built-in picture with the same loader the program uses, so the tests compare pixel
// for pixel. A failed load marks the test as failed but still returns a framebuffer.
platform::Framebuffer shipped_picture() {
  platform::Framebuffer fb;
  EXPECT_TRUE(platform::load_memory_image(fb, shipped_title_picture()));
  return fb;
}

// Records what the program asks of the clock.
struct ClockWatch : course::testing_support::ForwardingPlatform {
  using ForwardingPlatform::ForwardingPlatform;
  std::vector<double> waits;
  double extra_seconds = 0;  // added to every reading after the first
  // The post-increment leaves the first reading unshifted. The program takes that one as the
  // moment the picture showed, so the extra seconds look like time spent building the images.
  int readings = 0;
  double seconds_since_midnight() override {
    const double now = inner.seconds_since_midnight() + (readings++ > 0 ? extra_seconds : 0);
    // Wraps past midnight as a time of day does: 86398 + 4 gives 86402, which is reported as 2.
    return now >= 86400 ? now - 86400 : now;
  }
  // Notes the request, then passes it on so that the clock underneath really advances; otherwise
  // the program's next check would still find time remaining and wait again.
  void wait_seconds(double seconds) override {
    waits.push_back(seconds);
    inner.wait_seconds(seconds);
  }
};

class StartupProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random suffix keeps simultaneous runs of the same test out of each other's directory,
    // which TearDown deletes.
    dir = fs::temp_directory_path() / ("startup_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                       "_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Each call replaces the previous platform and destroys it, so a reference from an earlier call
  // must not be used afterwards. The directory and the shared state carry over between calls
  // within one test.
  platform::HeadlessPlatform& platform(std::vector<std::string> failures = {}, std::string keys = "",
                                       double clock_start = 36000) {
    platform::HeadlessConfig config;
    config.data_dir = dir;
    config.failures = std::move(failures);
    config.key_script = std::move(keys);
    config.clock_start_seconds = clock_start;
    config.trace_in_memory = true;
    headless = std::make_unique<platform::HeadlessPlatform>(config);
    return *headless;
  }
  void put_file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // Binary mode keeps picture bytes from being altered as line ends. The temporary stream closes
    // at the end of the statement, so the file is complete before a run reads it.
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
  }
  fs::path dir;
  std::unique_ptr<platform::HeadlessPlatform> headless;
  course::SharedState state;
};

TEST_F(StartupProgram, ShowsTheShippedPictureForTenSecondsAndHandsOver) {
  auto& p = platform({}, "<At:3> \"x\" <Right>");
  run(p, state, 2);
  EXPECT_EQ(p.take_hand_over(), "vesko2");
  EXPECT_DOUBLE_EQ(p.virtual_seconds(), 10.0);
  EXPECT_EQ(p.display().pixels().pixels(), shipped_picture().pixels());
  // One sample from the text tables and one from the images show that both were filled before the
  // hand-over.
  EXPECT_EQ(state.mode_names[3], "Practice");
  EXPECT_EQ(state.images.digit_glyphs[7].height(), 10);
  // Keys typed while the picture shows stay for the menu.
  EXPECT_EQ(p.poll_key(), "x");
  // An extended key is two characters, a null and a scan code. The braced list is needed because a
  // string built from a plain literal would end at the null.
  EXPECT_EQ(p.poll_key(), platform::Key(std::string{'\0', '\x4d'}));
}

TEST_F(StartupProgram, VolumeOneHandsOverToItsMenu) {
  auto& p = platform();
  run(p, state, 1);
  EXPECT_EQ(p.take_hand_over(), "VESKO1");
}

TEST_F(StartupProgram, TenSecondsInAllHoweverLongBuildingTakesAndAcrossMidnight) {
  struct Case {
    const char* name;
    // A negative value means that no wait may be requested: after 12 seconds of building, 10 - 12
    // leaves nothing to wait for.
    double clock_start, build_seconds, expected_wait;
  };
  const Case cases[] = {
      {"quick build", 36000, 0, 10},
      {"slow build", 36000, 4, 6},
      {"build longer than the picture", 36000, 12, -1},
      {"started just before midnight", 86398, 0, 10},
      {"build across midnight", 86398, 4, 6},
  };
  for (const Case& c : cases) {
    auto& inner = platform({}, "", c.clock_start);
    ClockWatch p(inner);
    p.extra_seconds = c.build_seconds;
    run(p, state, 2);
    if (c.expected_wait < 0) {
      EXPECT_TRUE(p.waits.empty()) << c.name;
    } else {
      // Stops the test here on a wrong count, since the next line reads the first element.
      ASSERT_EQ(p.waits.size(), 1u) << c.name;
      EXPECT_NEAR(p.waits[0], c.expected_wait, 1e-6) << c.name;
    }
  }
}

TEST_F(StartupProgram, PictureFromTheDataDirectoryUnlessMalformed) {
  // A picture of the data directory: every pixel colour 2.
  std::vector<std::uint8_t> own{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40};
  // Keeps the seven header bytes, whose last two give the length 0x4000 = 16384, and fills the
  // rest. 0xAA is binary 10 10 10 10, four pixels of colour 2.
  own.resize(7 + 16384, 0xAA);
  put_file("QUORN1.PIC", own);
  {
    auto& p = platform();
    run(p, state, 2);
    EXPECT_EQ(p.display().pixels().pixel(0, 0), 2);
    EXPECT_EQ(p.display().pixels().pixel(319, 199), 2);
  }
  // The header still announces 16384 bytes but only 93 follow it, so loading fails and the program
  // falls back to the shipped picture.
  own.resize(100);  // cut short: not a memory image any more
  put_file("QUORN1.PIC", own);
  {
    auto& p = platform();
    run(p, state, 2);
    EXPECT_EQ(p.display().pixels().pixels(), shipped_picture().pixels());
  }
}

TEST_F(StartupProgram, DiskErrorsShowTheMessageAndRetryAtOnce) {
  // Each entry gives the operation, the name, the error code and how many times it fails. The ten
  // seconds count from when the picture is up, so the read retries add to them: 0.5 + 10 + 0.25.
  auto& p = platform({"read:QUORN1.PIC:71:2", "handover:vesko2:70:1"});
  run(p, state, 2);
  EXPECT_EQ(p.take_hand_over(), "vesko2");
  // No key is awaited: each retry follows a quarter-second pause, two of
  // them before the picture shows and one after its ten seconds.
  EXPECT_DOUBLE_EQ(p.virtual_seconds(), 10.75);
  const auto text = platform::decode_text_grid(p.display().pixels());
  // The grid counts rows from 0, so screen row 23 is index 22. Loading the picture replaced the
  // earlier messages; this one comes from the failed hand-over.
  EXPECT_NE(text[22].find("Please check the disk drive."), std::string::npos) << text[22];
  // Exactly at row 23, column 5: printing it there again changes nothing.
  platform::Framebuffer again = p.display().pixels();
  const std::string message = "Please check the disk drive.";
  for (std::size_t i = 0; i < message.size(); ++i)
    platform::draw_text_cell(again, 23, 5 + static_cast<int>(i), static_cast<unsigned char>(message[i]));
  EXPECT_EQ(again.pixels(), p.display().pixels().pixels());
  int errors = 0;
  for (const std::string& line : p.trace_lines()) errors += line.find("\"error\"") != std::string::npos;
  // Two failed reads and one failed hand-over.
  EXPECT_EQ(errors, 3);
}

TEST_F(StartupProgram, OtherErrorsEndTheRunNamingWhatFailed) {
  auto& p = platform({"handover:vesko2:53:1"});
  try {
    run(p, state, 2);
    FAIL() << "expected the run to end";
  } catch (const platform::ProgramFailed& failure) {
    // The program sets the menu's name as the subject just before handing over, which is why the
    // message names it.
    EXPECT_EQ(failure.code, 53);
    EXPECT_STREQ(failure.what(), "no program or file named vesko2");
  }
  // Code 53 would not do here, because a missing picture file is replaced by the shipped one
  // without reaching the error handler.
  auto& q = platform({"read:QUORN1.PIC:57:1"});
  EXPECT_THROW(run(q, state, 2), platform::ProgramFailed);
}

TEST(ShippedTitlePicture, IsAWholeScreenMemoryImageMatchingTheAsset) {
  const auto bytes = shipped_title_picture();
  // Must hold before the header bytes below are indexed.
  ASSERT_EQ(bytes.size(), 7u + 16384u);
  EXPECT_EQ(bytes[0], 0xFD);
  EXPECT_EQ(bytes[5] | (bytes[6] << 8), 16384);
  const platform::Framebuffer fb = shipped_picture();
  std::set<int> colours(fb.pixels().begin(), fb.pixels().end());
  EXPECT_EQ(colours.size(), 4u);  // uses all four colours
  // Row 23 is black where "Please check the disk drive." goes (columns 5 to
  // 32), so the message reads cleanly over the picture.
  for (int y = 8 * 22; y < 8 * 23; ++y)
    for (int x = 8 * 4; x < 8 * 32; ++x) ASSERT_EQ(fb.pixel(x, y), 0) << x << "," << y;
#ifdef COURSE_ASSET_DIR
  std::ifstream asset(fs::path(COURSE_ASSET_DIR) / "QUORN1.PIC", std::ios::binary);
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(asset), std::istreambuf_iterator<char>()};
  // The form with both end iterators also compares lengths, so an asset that could not be opened
  // reads as empty and fails.
  EXPECT_TRUE(std::equal(file.begin(), file.end(), bytes.begin(), bytes.end()));
#endif
}

// Searches the trace lines as text. The name may be any quoted word in the line, a key such as
// "status" included, and the comma after the time keeps "1" from matching "10".
bool has_event(const course::testing::HeadlessResult& result, std::string_view event, std::string_view name,
               std::string_view at) {
  for (const std::string& line : result.events(std::string(event)))
    if (line.find(std::string("\"") + std::string(name) + "\"") != std::string::npos &&
        line.find(std::string("{\"t\":") + std::string(at) + ",") != std::string::npos)
      return true;
  return false;
}

TEST(StartupRun, FromTamri2TheMenuTakesOverAfterTenSeconds) {
  course::testing::HeadlessRun run;
  run.start = "TAMRI2";
  const auto result = course::testing::run_headless(run);
  EXPECT_TRUE(has_event(result, "program", "TAMRI2", "0")) << result.trace_lines.front();
  EXPECT_TRUE(has_event(result, "handover", "vesko2", "10")) << ::testing::PrintToString(result.trace_lines);
}

TEST(StartupRun, StoppedAtTheHandOverTheScreenIsTheTitlePicture) {
  course::testing::HeadlessRun run;
  run.start = "TAMRI2";
  // Ends the run before the menu can draw over the picture.
  run.stop_at_handover = true;
  const auto result = course::testing::run_headless(run);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_TRUE(has_event(result, "handover", "vesko2", "10"));
  EXPECT_TRUE(has_event(result, "exit", "status", "10"));
  EXPECT_EQ(result.pixels.pixels(), shipped_picture().pixels());
}

TEST(StartupRun, PictureStaysWhenTheMenuCannotBeStarted) {
  course::testing::HeadlessRun run;
  run.start = "TAMRI2";
  // The hand-over is refused with a code that is not retried, so the run ends with an error while
  // the picture is still on the screen.
  run.failures = {"handover:vesko2:53:1"};
  const auto result = course::testing::run_headless(run);
  EXPECT_NE(result.exit_status, 0);
  EXPECT_EQ(result.pixels.pixels(), shipped_picture().pixels());
  EXPECT_FALSE(result.events("error").empty());
}

}  // namespace
}  // namespace startup
