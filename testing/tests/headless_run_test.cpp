// The in-process harness: what it hands back and the data directory it
// makes for a run that names none.
#include <gtest/gtest.h>

#include <filesystem>

#include "testing/headless_run.h"

namespace course::testing {
namespace {

TEST(HeadlessHarness, OwnDataDirectoryLivesAsLongAsTheResult) {
  std::filesystem::path dir;
  {
    HeadlessRun run;
    run.start = "VESKO1";
    run.keys = R"("jo" <Enter> "doe" <Enter>)";
    const HeadlessResult result = run_headless(run);
    dir = result.data_dir;
    const HeadlessResult copy = result;
    EXPECT_TRUE(std::filesystem::exists(dir / "STUDENTS.DAT")) << "the run's files stay readable after the run";
  }
  EXPECT_FALSE(std::filesystem::exists(dir)) << "left behind: " << dir;
}

TEST(HeadlessHarness, NamedDataDirectoryIsTheCallersAndStays) {
  const auto dir = make_temp_dir();
  {
    HeadlessRun run;
    run.start = "VESKO1";
    run.data_dir = dir;
    const HeadlessResult result = run_headless(run);
    EXPECT_EQ(result.data_dir, dir);
  }
  EXPECT_TRUE(std::filesystem::exists(dir));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace course::testing
