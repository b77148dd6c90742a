// The classroom server end to end: the real `algebra serve` and scripted
// student pages over WebSocket, every record checked through the class
// report afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/classroom_client.h"
#include "testing/headless_run.h"

namespace classroom::testing {
namespace {

// Practice problems tried in each lesson, by "last first/lesson" (names in
// small letters) of the class report.
std::map<std::string, int> tried_by_lesson(const std::filesystem::path& dir) {
  std::map<std::string, int> tried;
  for (const auto& fields : report_rows(dir))
    tried[lower(fields[0] + " " + fields[1]) + "/" + fields[4]] = std::stoi(fields[5]);
  return tried;
}

// Two letters for student i: "aa", "ab", ...
std::string tag(int i) { return {static_cast<char>('a' + i / 26), static_cast<char>('a' + i % 26)}; }

// Waits until `check` holds (a record the server writes on its own), at most a few seconds.
template <typename Check>
bool eventually(Check check) {
  for (int i = 0; i < 100; ++i) {
    if (check()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return check();
}

TEST(ClassroomServer, TwentyStudentsAtOnceEachKeepTheirOwnRecord) {
  const auto dir = course::testing::make_temp_dir();
  ServerProcess server({"--data-dir", dir.string(), "--start", "VESKO1", "--seed", "5"});
  ASSERT_TRUE(server.started());
  constexpr int students = 20;
  std::vector<std::thread> threads;
  std::vector<std::string> faults(students);
  for (int i = 0; i < students; ++i) {
    threads.emplace_back([&, i] {
      try {
        StudentClient page(server.port());
        if (page.start().empty()) throw std::runtime_error("no course");
        page.type_all(sign_in_and_practise("stu" + tag(i), "load" + tag(i)));
        page.type_all(answers_then_menu(1 + i % 3));
        if (page.read_until("wait").empty()) throw std::runtime_error("no menu after the unit");
        if (page.screens() < 5) throw std::runtime_error("few screens");
      } catch (const std::exception& e) {
        faults[static_cast<std::size_t>(i)] = e.what();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < students; ++i) EXPECT_EQ(faults[static_cast<std::size_t>(i)], "") << "student " << i;
  EXPECT_EQ(server.stop(), 0);
  const auto tried = tried_by_student(dir);
  EXPECT_EQ(tried.size(), static_cast<std::size_t>(students));
  for (int i = 0; i < students; ++i) {
    const auto found = tried.find("load" + tag(i) + " stu" + tag(i));
    ASSERT_NE(found, tried.end()) << tag(i);
    EXPECT_EQ(found->second, 1 + i % 3) << tag(i);
  }
}

TEST(ClassroomServer, ALostPageStoresTheUnitsWorkAndAReconnectionResumesTheCourse) {
  const auto dir = course::testing::make_temp_dir();
  ServerProcess server({"--data-dir", dir.string(), "--start", "VESKO1", "--seed", "5"});
  ASSERT_TRUE(server.started());
  std::string token;
  {
    StudentClient page(server.port());
    token = page.start();
    page.type_all(sign_in_and_practise("ann", "lee"));
    page.type_all(wrong_answer);
    page.type_all(next_problem);
    page.type_all(wrong_answer);
    ASSERT_FALSE(page.read_until("wait").empty());
    page.drop();
  }
  // Stored as a closed window stores it, while the course waits for the page.
  EXPECT_TRUE(eventually([&] { return tried_by_student(dir)["lee ann"] == 2; })) << report_csv(dir);

  StudentClient again(server.port());
  ASSERT_TRUE(again.resume(token));
  ASSERT_FALSE(again.read_until("wait").empty()) << "the course waits where it was";
  EXPECT_GE(again.screens(), 1) << "the whole screen comes first";
  again.type_all(next_problem);
  again.type_all(wrong_answer);
  again.type_all(back_to_menu);
  ASSERT_FALSE(again.read_until("wait").empty());
  EXPECT_EQ(server.stop(), 0);
  EXPECT_EQ(tried_by_student(dir)["lee ann"], 3);
}

// One student signed in from two browsers at once: each page's course
// saves from its own matrix, and the record keeps the lessons of both,
// whichever saves first, also at the server's stop.
TEST(ClassroomServer, OneStudentInTwoBrowsersKeepsTheWorkOfBoth) {
  const auto dir = course::testing::make_temp_dir();
  ServerProcess server({"--data-dir", dir.string(), "--start", "VESKO1", "--seed", "5"});
  ASSERT_TRUE(server.started());
  StudentClient first(server.port());
  StudentClient second(server.port());
  ASSERT_FALSE(first.start().empty());
  ASSERT_FALSE(second.start().empty());
  const auto sign_in_to_lesson = [](int lesson) {
    std::vector<std::string> keys = sign_in_and_practise("ann", "lee");
    keys[keys.size() - 2] = std::to_string(lesson);
    return keys;
  };
  first.type_all(sign_in_to_lesson(1));
  second.type_all(sign_in_to_lesson(2));
  first.type_all(answers_then_menu(2));
  ASSERT_FALSE(first.read_until("wait").empty());
  second.type_all(answers_then_menu(3));
  ASSERT_FALSE(second.read_until("wait").empty());
  auto tried = tried_by_lesson(dir);
  EXPECT_EQ(tried["lee ann/Solving Equations"], 2);
  EXPECT_EQ(tried["lee ann/Simplifying Equations"], 3);

  // Each page redoes its lesson; the second's is stored, the first's is
  // still running when the server stops, which stores it without undoing
  // the second's.
  first.type_all({"3", "1", "3"});
  first.type_all(wrong_answer);
  ASSERT_FALSE(first.read_until("wait").empty());
  second.type_all({"3", "2", "3"});
  second.type_all(answers_then_menu(4));
  ASSERT_FALSE(second.read_until("wait").empty());
  EXPECT_EQ(server.stop(), 0);
  tried = tried_by_lesson(dir);
  EXPECT_EQ(tried["lee ann/Solving Equations"], 1);
  EXPECT_EQ(tried["lee ann/Simplifying Equations"], 4);
}

TEST(ClassroomServer, AfterTheGracePeriodTheCourseHasEndedWithItsWorkStored) {
  const auto dir = course::testing::make_temp_dir();
  ServerProcess server({"--data-dir", dir.string(), "--start", "VESKO1", "--grace-seconds", "0.5"});
  ASSERT_TRUE(server.started());
  std::string token;
  {
    StudentClient page(server.port());
    token = page.start();
    page.type_all(sign_in_and_practise("bob", "ray"));
    page.type_all(wrong_answer);
    ASSERT_FALSE(page.read_until("wait").empty());
    page.drop();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  StudentClient again(server.port());
  EXPECT_FALSE(again.resume(token));
  EXPECT_EQ(server.stop(), 0);
  EXPECT_EQ(tried_by_student(dir)["ray bob"], 1);
}

TEST(ClassroomServer, StoppingTheServerStoresEveryRunningUnitsWork) {
  const auto dir = course::testing::make_temp_dir();
  ServerProcess server({"--data-dir", dir.string(), "--start", "VESKO1"});
  ASSERT_TRUE(server.started());
  std::vector<std::unique_ptr<StudentClient>> pages;
  for (int i = 0; i < 3; ++i) {
    pages.push_back(std::make_unique<StudentClient>(server.port()));
    pages.back()->start();
    pages.back()->type_all(sign_in_and_practise("cy" + tag(i), "stop" + tag(i)));
    for (int p = 0; p <= i; ++p) {
      if (p > 0) pages.back()->type_all(next_problem);
      pages.back()->type_all(wrong_answer);
    }
    ASSERT_FALSE(pages.back()->read_until("wait").empty());
  }
  EXPECT_EQ(server.stop(), 0);
  const auto tried = tried_by_student(dir);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tried.at("stop" + tag(i) + " cy" + tag(i)), i + 1) << i;
}

// A stop asked for the moment the server has said where it listens (a
// service manager's restart, a test) is a clean stop, not a death by signal.
TEST(ClassroomServer, AStopRightAfterTheStartLinesIsACleanStop) {
  const auto dir = course::testing::make_temp_dir();
  for (int i = 0; i < 5; ++i) {
    ServerProcess server({"--data-dir", dir.string()});
    ASSERT_TRUE(server.started());
    EXPECT_EQ(server.stop(), 0) << "run " << i;
  }
}

TEST(ClassroomServer, AFullClassAndAClassCodeAreToldToThePage) {
  const auto dir = course::testing::make_temp_dir();
  ServerProcess server({"--data-dir", dir.string(), "--start", "VESKO1", "--max-students", "2", "--class-code",
                        "7b"});
  ASSERT_TRUE(server.started());
  StudentClient first(server.port());
  first.send("start");
  EXPECT_EQ(first.next_text(), "code?");
  first.send("start 7c");
  EXPECT_EQ(first.next_text(), "code? wrong");
  EXPECT_FALSE(first.start("7b").empty());
  StudentClient second(server.port());
  EXPECT_FALSE(second.start("7b").empty());
  StudentClient third(server.port());
  third.send("start 7b");
  EXPECT_EQ(third.next_text(), "full");
  EXPECT_EQ(third.next_text(), std::nullopt) << "then closed";
  // The first two still work.
  first.type_all(letters("amy"));
  second.type_all(letters("ben"));
  EXPECT_FALSE(first.read_until("wait").empty());
  EXPECT_FALSE(second.read_until("wait").empty());
  EXPECT_EQ(server.stop(), 0);
}


// The read-aloud key on a page: the course's words go to the page, which
// says them; the key again while they are said stops them.
TEST(ClassroomServer, TheReadAloudKeySendsTheScreensWordsToThePage) {
  const auto dir = course::testing::make_temp_dir();
  ServerProcess server({"--data-dir", dir.string(), "--start", "VESKO1", "--seed", "5"});
  ASSERT_TRUE(server.started());
  StudentClient page(server.port());
  ASSERT_FALSE(page.start().empty());
  page.type_all({"a", "n", "n", "Enter", "l", "e", "e", "Enter", "F2"});
  const std::string words = page.read_until("speak ");
  EXPECT_NE(words.find("Real Numbers"), std::string::npos) << words;
  page.send("key F2");  // the course waits on: the key never reaches it
  EXPECT_EQ(page.read_until("speak "), "speak ");
  EXPECT_EQ(server.stop(), 0);
}

}  // namespace
}  // namespace classroom::testing
