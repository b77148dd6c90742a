// Every file and printer operation of a visit to the course, failing once
// with each code it can meet: the course shows the code's message, retries
// after the space bar and goes on, and the progress file keeps every other
// student's record as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "runner/course_runner.h"
#include "platform/backends/headless/headless_platform.h"
#include "shared/file_record_store.h"
#include "shared/progress_codec.h"
#include "shared/record_format.h"
#include "testing/student_driver.h"
#include "testing/headless_run.h"

namespace {

namespace fs = std::filesystem;

struct Fault {
  const char* operation;
  const char* file;
  std::vector<int> codes;
};

// The operations of one visit: sign-in (roster, progress file, user.dat),
// a unit and the save when it hands back, the report on the printer. A
// roster that is not found is no fault: the course goes on without one.
const Fault faults[] = {
    {"open", "ROSTER.DAT", {70, 71, 61}},       {"read", "ROSTER.DAT", {70, 71, 53, 61}},
    {"open", "STUDENTS.DAT", {70, 71, 53, 61}}, {"read", "STUDENTS.DAT", {70, 71, 53, 61}},
    {"lock", "STUDENTS.DAT", {70, 71, 53, 61}}, {"write", "STUDENTS.DAT", {70, 71, 53, 61}},
    {"open", "user.dat", {70, 71, 53, 61}},     {"write", "user.dat", {70, 71, 53, 61}},
    {"print", "LPT1", {24, 25, 27, 57}},
};

std::string expected_message(int code) {
  switch (code) {
    case 70:
    case 71: return "Remove write-protect tab";
    case 24:
    case 25:
    case 27: return "Please check your printer.";
    default: return "Error # " + std::to_string(code) + " has occurred.";
  }
}

// What the error line says of an injected failure: the code's meaning.
std::string expected_reason(int code) {
  switch (code) {
    case 24: return "printer time-out";
    case 25: return "printer fault";
    case 27: return "printer out of paper";
    case 53: return "file not found";
    case 57: return "device I/O error";
    case 61: return "disk full";
    case 70: return "permission denied";
    case 71: return "disk not ready";
    default: return "";
  }
}

std::vector<std::uint8_t> file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Three students on file; the visit is Ann Lee's, the second.
std::vector<std::uint8_t> three_students() {
  std::vector<std::uint8_t> bytes;
  const char* firsts[] = {"Bob", "Ann", "Cy"};
  for (int i = 0; i < 3; ++i) {
    const course::ProgressRecord record =
        course::make_progress_record("Lee", firsts[i], std::string(course::progress_string_length, '0' + i));
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

bool screen_holds(const std::vector<std::string>& grid, const std::string& text) {
  std::string joined;
  for (const std::string& row : grid) joined += row + " ";
  // The message is wrapped over rows: compare with blanks folded.
  std::string folded;
  for (char ch : joined)
    if (ch != ' ' || (folded.empty() || folded.back() != ' ')) folded += ch;
  return folded.find(text) != std::string::npos;
}

TEST(FaultTable, EveryOperationRetriesAfterItsMessageAndKeepsTheOtherRecords) {
  for (const Fault& fault : faults) {
    for (int code : fault.codes) {
      const std::string name = std::string(fault.operation) + ":" + fault.file + ":" + std::to_string(code);
      const fs::path dir = course::testing::make_temp_dir();
      const std::vector<std::uint8_t> before = three_students();
      std::ofstream(dir / "STUDENTS.DAT", std::ios::binary)
          .write(reinterpret_cast<const char*>(before.data()), static_cast<std::streamsize>(before.size()));
      // A roster that sends someone else elsewhere, so that it is read.
      std::string roster = "Kim            Bo     CLASS8.DAT  ";
      roster += std::string("\x50\x00 ", 3);
      std::ofstream(dir / "ROSTER.DAT", std::ios::binary) << roster;

      course::testing::StudentDriver student;
      student.plan({"ann", "<Enter>", "lee", "<Enter>", "1", "6", "4", "2", "5"});
      platform::HeadlessConfig config;
      config.data_dir = dir;
      config.more_keys = student.keys();
      config.trace_in_memory = true;
      config.seed = 3;
      config.failures = {name + ":1"};
      platform::HeadlessPlatform platform(config);
      student.attach(platform);
      course::SharedState shared;
      course::FileRecordStore store(platform);
      const int status = course::run_course(platform, shared, store, "TAMRI1", {});

      EXPECT_EQ(status, 0) << name;
      std::vector<std::string> errors;
      for (const std::string& line : platform.trace_lines())
        if (line.find("\"event\":\"error\",\"code\":" + std::to_string(code)) != std::string::npos)
          errors.push_back(line);
      ASSERT_EQ(errors.size(), 1u) << name;
      // What failed and where, besides the screen's message: in the trace
      // and in one line to the person running the course.
      const std::string where = std::string(fault.operation) == "print" ? "LPT1.TXT" : fault.file;
      const std::string reason = expected_reason(code) + " (injected by --fail)";
      EXPECT_NE(errors[0].find("\"reason\":\"" + reason + "\""), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find("\"path\":\"" + (dir / where).lexically_normal().string() + "\""), std::string::npos)
          << errors[0];
      std::size_t told = 0;
      for (const std::string& line : platform.told_lines())
        told += line.find(where + ": " + reason + " (error " + std::to_string(code) + ")") != std::string::npos;
      EXPECT_EQ(told, 1u) << name;
      bool shown = false;
      for (const auto& grid : student.pause_screens()) shown = shown || screen_holds(grid, expected_message(code));
      EXPECT_TRUE(shown) << name << ": the message before the space bar";
      EXPECT_EQ(file_bytes(dir / "STUDENTS.DAT"), before) << name << ": a visit without work changes no record";
      EXPECT_TRUE(fs::exists(dir / "user.dat")) << name;
      fs::remove_all(dir);
    }
  }
}

}  // namespace
