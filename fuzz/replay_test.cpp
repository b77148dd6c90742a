// Replays a fuzz target's kept inputs as ordinary tests: every file of
// fuzz/corpus/<target>/ and fuzz/crashes/<target>/ is one test case that
// calls the target's entry point, so a fixed crash stays fixed in the
// normal builds too. Built once per target (FUZZ_TARGET, FUZZ_SOURCE_DIR).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/services/file_store.h"

namespace {

namespace fs = std::filesystem;

class ReplayInput : public ::testing::Test {
 public:
  explicit ReplayInput(fs::path file) : file_(std::move(file)) {}
  void TestBody() override {
    std::string bytes;
    ASSERT_EQ(platform::read_file_at_path(file_, bytes), 0) << file_;
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }

 private:
  fs::path file_;
};

// Test names are identifiers: a file name's other characters become '_'.
std::string test_name_of(const fs::path& file) {
  std::string name = file.filename().string();
  std::ranges::replace_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

std::vector<fs::path> files_in(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, error))
    if (entry.is_regular_file() && !entry.path().filename().string().starts_with(".")) files.push_back(entry.path());
  std::ranges::sort(files);
  return files;
}

void register_replays(const std::string& suite, const std::vector<fs::path>& files) {
  for (const fs::path& file : files)
    ::testing::RegisterTest(suite.c_str(), test_name_of(file).c_str(), nullptr, nullptr, __FILE__, __LINE__,
                            [file]() -> ::testing::Test* { return new ReplayInput(file); });
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const fs::path fuzz_dir = FUZZ_SOURCE_DIR;
  const std::string target = FUZZ_TARGET;
  const std::vector<fs::path> corpus = files_in(fuzz_dir / "corpus" / target);
  register_replays(target + "_corpus", corpus);
  register_replays(target + "_crashes", files_in(fuzz_dir / "crashes" / target));
  // A corpus that went missing would otherwise pass as zero tests.
  ::testing::RegisterTest((target + "_corpus").c_str(), "is_kept", nullptr, nullptr, __FILE__, __LINE__,
                          [count = corpus.size()]() -> ::testing::Test* {
                            struct CorpusKept : ::testing::Test {
                              explicit CorpusKept(std::size_t n) : files(n) {}
                              void TestBody() override { EXPECT_GT(files, 0u) << "no seed corpus found"; }
                              std::size_t files;
                            };
                            return new CorpusKept(count);
                          });
  return RUN_ALL_TESTS();
}
