// The record store contract for the data directory's files: each store on
// a platform of its own over one temporary directory, as the courses of a
// classroom or of two desktops have them.
#include <filesystem>
#include <fstream>
#include <list>
#include <random>

#include "platform/backends/headless/headless_platform.h"
#include "shared/file_record_store.h"
#include "shared/record_format.h"
#include "testing/record_store_contract.h"

namespace course::contract {
namespace {

namespace fs = std::filesystem;

// Gives the shared contract tests a world made of real files. Stores opened here each get a
// headless platform of their own but meet in one temporary directory, so they see each other's
// work only through the disk. The roster and the cut-off lines are written straight to that
// directory, past any store, to set up states a store would not leave by itself. The platforms
// stay in the world, so a store must not be used after its world is gone.
class FileWorld final : public RecordWorld {
 public:
  FileWorld() : dir_(fs::temp_directory_path() / ("record_store_" + std::to_string(std::random_device{}()))) {
    fs::create_directories(dir_);
  }
  ~FileWorld() override { fs::remove_all(dir_); }

  std::unique_ptr<RecordStore> open_store() override { return std::make_unique<FileRecordStore>(platform({})); }
  std::unique_ptr<RecordStore> open_failing_store(int code, int count) override {
    // The failure rule covers writes to any file: code 70 and count 1 give write:*:70:1.
    return std::make_unique<FileRecordStore>(
        platform({"write:*:" + std::to_string(code) + ":" + std::to_string(count)}));
  }

  // Resizing to the running sum of the widths pads a short field and cuts a long one, so the next
  // field starts at its fixed place. The threshold goes low byte first: 300 becomes 0x2C, 0x01.
  void put_roster(const std::vector<RosterLine>& lines) override {
    std::string bytes;
    for (const RosterLine& line : lines) {
      std::string record = line.last_name;
      record.resize(last_name_width, ' ');
      record += line.first_name;
      record.resize(last_name_width + first_name_width, ' ');
      record += line.class_name;
      record.resize(last_name_width + first_name_width + file_name_width, ' ');
      record += static_cast<char>(line.threshold_hundredths & 0xFF);
      record += static_cast<char>((line.threshold_hundredths >> 8) & 0xFF);
      record += ' ';
      bytes += record;
    }
    write(std::string(roster_file_name), bytes, std::ios::trunc);
  }
  // Half a record: the names and a few digits, as a crash during the append leaves them.
  void cut_class_records(std::string_view class_name) override {
    const ProgressRecord record = make_progress_record("Cut", "Short", std::string(progress_string_length, '9'));
    write(std::string(class_name), std::string(record.begin(), record.begin() + 100), std::ios::app);
  }
  // The line stops inside a word and has no line feed, so whatever is appended next meets an
  // unfinished line.
  void cut_attempts_log() override {
    write(std::string(attempts_log_file_name), "2026-12-21 09:05:00\t3\tCut\tShort\t3\t1\t3\ta=1\t2\t2\tri", std::ios::app);
  }
  void cut_activity_log() override {
    write(std::string(activity_log_file_name), "2026-12-20 16:40:12\t3\tCut\tSho", std::ios::app);
  }

 private:
  platform::Platform& platform(std::vector<std::string> failures) {
    platform::HeadlessConfig config;
    config.data_dir = dir_;
    config.failures = std::move(failures);
    return *platforms_.emplace_back(std::make_unique<platform::HeadlessPlatform>(config));
  }
  void write(const std::string& name, const std::string& bytes, std::ios::openmode mode) const {
    std::ofstream out(dir_ / name, std::ios::binary | mode);
    out << bytes;
  }

  fs::path dir_;
  // Pointers in a list keep each platform at its address while more are added, as the stores
  // opened earlier need.
  std::list<std::unique_ptr<platform::HeadlessPlatform>> platforms_;
};

std::unique_ptr<RecordWorld> make_file_world() { return std::make_unique<FileWorld>(); }

// The parameter is the function that makes a world, not a world, so no directory is created while
// the tests are being registered.
INSTANTIATE_TEST_SUITE_P(FileRecordStore, RecordStoreContract, ::testing::Values(&make_file_world),
                         [](const auto&) { return std::string("DataDirectoryFiles"); });

}  // namespace
}  // namespace course::contract
