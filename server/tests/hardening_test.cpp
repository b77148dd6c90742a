// The classroom server against one hostile computer and a full house,
// through the real `algebra serve`: sockets held open, guessed passwords
// and class codes, a low open-file limit and a disk that takes no more.
// Each scripted computer has a loopback address of its own.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/services/file_store.h"
#include "testing/classroom_client.h"
#include "testing/headless_run.h"

namespace classroom::testing {
namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::filesystem::path plain_password_file(const std::filesystem::path& dir, const std::string& password) {
  const auto file = dir / "teacher-password";
  std::ofstream(file) << password << "\n";
  return file;
}

TEST(ServerLimits, SocketsHeldByAFewComputersLockNobodyOut) {
  const auto dir = course::testing::make_temp_dir();
  ServerProcess server({"--data-dir", dir.string(), "--start", "VESKO1", "--teacher-password-file",
                        plain_password_file(dir, "pa55").string()});
  ASSERT_TRUE(server.started());
  std::string token;
  {
    StudentClient page(server.port());
    token = page.start();
    page.type_all(letters("ann"));
    ASSERT_FALSE(page.read_until("wait").empty());
    page.drop();
  }
  // Eight computers hold 96 sockets, the server's every place: idle ones
  // and ones that trickle a request's first line and never finish it.
  net::io_context ioc;
  std::vector<tcp::socket> held;
  for (int i = 0; i < 96; ++i) {
    held.emplace_back(ioc);
    connect_from(held.back(), server.port(), "127.9.0." + std::to_string(1 + i % 8));
    if (i % 2 == 1) net::write(held.back(), net::buffer(std::string("GET / HTTP/1.1\r\nHost: x\r\n")));
  }
  const std::string refused = http_get(server.port(), "/", "", "127.9.0.1");
  EXPECT_EQ(status_of(refused), 503);
  EXPECT_NE(body_of(refused).find("Too many connections from this computer"), std::string::npos) << refused;

  // "At once" is below 3 s here: well short of the 5 s a held place would
  // take to free, and loose enough for a loaded machine running every test.
  constexpr double at_once_seconds = 3.0;
  auto start = Clock::now();
  StudentClient newcomer(server.port());
  EXPECT_FALSE(newcomer.start().empty());
  EXPECT_LT(seconds_since(start), at_once_seconds) << "a new student";
  start = Clock::now();
  StudentClient returning(server.port());
  EXPECT_TRUE(returning.resume(token));
  EXPECT_LT(seconds_since(start), at_once_seconds) << "a returning student";
  start = Clock::now();
  EXPECT_EQ(status_of(http_post(server.port(), "/teacher/sign-in", "password=pa55")), 303);
  EXPECT_EQ(status_of(http_get(server.port(), "/")), 200);
  EXPECT_LT(seconds_since(start), at_once_seconds) << "the teacher";

  // A request's header that does not come whole is given up within seconds.
  start = Clock::now();
  char byte = 0;
  boost::system::error_code error;
  held[1].read_some(net::buffer(&byte, 1), error);
  EXPECT_TRUE(error == net::error::eof || error == net::error::connection_reset) << error.message();
  EXPECT_LT(seconds_since(start), 6.0);
  EXPECT_EQ(server.stop(), 0);
}

// The right password signs in at once while another computer's wrong ones
// are paused and refused, a behind-the-proxy client counted as itself.
TEST(TeacherSignIn, WrongPasswordsFromOneComputerNeitherDelayNorRefuseAnother) {
  const auto dir = course::testing::make_temp_dir();
  const std::string proxy = "127.9.1.100";
  ServerProcess server({"--data-dir", dir.string(), "--start", "VESKO1", "--teacher-password-file",
                        plain_password_file(dir, "pa55").string(), "--trusted-proxy", proxy});
  ASSERT_TRUE(server.started());
  const struct {
    const char* what;
    std::string guesser_source;
    std::string guesser_headers;
    std::string teacher_source;
    std::string teacher_headers;
    bool secure_cookie;
  } cases[] = {
      {"both direct", "127.9.1.1", "", "127.9.1.2", "", false},
      // A forwarded header from anyone but the proxy is not believed: the
      // guesser cannot pass as the teacher's computer.
      {"the guesser forging the teacher's address", "127.9.1.3", "X-Forwarded-For: 127.9.1.4\r\n", "127.9.1.4",
       "X-Forwarded-Proto: https\r\n", false},
      {"both behind the proxy", proxy, "X-Forwarded-For: 10.0.0.66\r\n", proxy,
       "X-Forwarded-For: 10.0.0.7\r\nX-Forwarded-Proto: https\r\n", true},
  };
  for (const auto& test : cases) {
    std::atomic<bool> guessing{true};
    std::mutex mutex;
    std::vector<int> statuses;
    std::vector<std::thread> guessers;
    for (int i = 0; i < 16; ++i)
      guessers.emplace_back([&, i] {
        while (guessing) {
          const int status = status_of(http_post(server.port(), "/teacher/sign-in",
                                                 "password=guess" + std::to_string(i), test.guesser_headers,
                                                 test.guesser_source));
          std::lock_guard lock(mutex);
          statuses.push_back(status);
        }
      });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto start = Clock::now();
    const std::string signed_in =
        http_post(server.port(), "/teacher/sign-in", "password=pa55", test.teacher_headers, test.teacher_source);
    // Shared pacing would keep it behind 16 paused checks, many seconds;
    // its own computer's check is at once (below 3 s on a loaded machine).
    EXPECT_LT(seconds_since(start), 3.0) << test.what;
    EXPECT_EQ(status_of(signed_in), 303) << test.what;
    EXPECT_EQ(header_of(signed_in, "Set-Cookie").find("Secure") != std::string::npos, test.secure_cookie)
        << test.what;
    guessing = false;
    for (std::thread& guesser : guessers) guesser.join();
    int refused_at_once = 0;
    for (const int status : statuses) {
      EXPECT_TRUE(status == 401 || status == 429) << test.what << ": " << status;
      refused_at_once += status == 429;
    }
    EXPECT_GT(refused_at_once, 0) << test.what << ": one check at a time for the guesser";
  }
  EXPECT_EQ(server.stop(), 0);
}

TEST(ClassCodes, TriedOverManyConnectionsAreRefusedPastTheComputersTries) {
  const auto dir = course::testing::make_temp_dir();
  ServerProcess server({"--data-dir", dir.string(), "--start", "VESKO1", "--class-code", "auto",
                        "--teacher-password-file", plain_password_file(dir, "sekret-pw").string()});
  ASSERT_TRUE(server.started());
  const std::string marker = "The class code is ";
  const auto at = server.printed().find(marker);
  ASSERT_NE(at, std::string::npos) << server.printed();
  const std::string code = server.printed().substr(at + marker.size(), 8);
  EXPECT_EQ(server.printed().find("sekret"), std::string::npos) << "the password is never printed";

  const std::string guesser = "127.9.2.1";
  for (int i = 0; i < 10; ++i) {
    StudentClient page(server.port(), guesser);
    page.send("start guess" + std::to_string(i));
    EXPECT_EQ(page.next_text(), "code? wrong") << i;
  }
  StudentClient again(server.port(), guesser);
  again.send("start " + code);
  EXPECT_EQ(again.next_text(), "code? later") << "the right code too, past the computer's tries";
  StudentClient other(server.port());
  EXPECT_FALSE(other.start(code).empty()) << "another computer";
  EXPECT_EQ(server.stop(), 0);
}

TEST(ServerLimits, ALowOpenFileLimitServesWhomItCanAndStoresEveryRecord) {
  const auto dir = course::testing::make_temp_dir();
  ServerProcess server({"--data-dir", dir.string(), "--start", "VESKO1", "--seed", "5"}, "", 64);
  ASSERT_TRUE(server.started());
  const std::string marker = "Open files: at most 64, enough for ";
  const auto at = server.printed().find(marker);
  ASSERT_NE(at, std::string::npos) << server.printed();
  const int fit = std::stoi(server.printed().substr(at + marker.size()));
  EXPECT_GE(fit, 5);
  EXPECT_LT(fit, 40);

  constexpr int students = 60;
  std::vector<std::string> outcome(students);
  std::vector<std::unique_ptr<StudentClient>> pages(students);
  std::vector<std::thread> threads;
  for (int i = 0; i < students; ++i)
    threads.emplace_back([&, i] {
      try {
        auto page = std::make_unique<StudentClient>(server.port());
        page->send("start ");
        const auto first = page->next_text();
        if (first == "full") {
          outcome[i] = "full";
          return;
        }
        if (!first || !first->starts_with("session ")) throw std::runtime_error("no course: " + first.value_or(""));
        const std::string name = {static_cast<char>('a' + i / 26), static_cast<char>('a' + i % 26)};
        page->type_all(sign_in_and_practise("fd" + name, "lim" + name));
        page->type_all(wrong_answer);
        page->type_all(back_to_menu);
        if (page->read_until("wait").empty()) throw std::runtime_error("no menu after the unit");
        // Each works on in another lesson, whose problem is stored at the stop.
        page->type_all({"3", "2", "3"});
        page->type_all(wrong_answer);
        if (page->read_until("wait").empty()) throw std::runtime_error("no second problem");
        outcome[i] = "lim" + name + " fd" + name;
        pages[i] = std::move(page);
      } catch (const std::exception& e) {
        const std::string fault = e.what();
        // The listener's answer to a socket past every place (503).
        outcome[i] = fault.find("declined") != std::string::npos ? "refused" : "fault: " + fault;
      }
    });
  for (std::thread& thread : threads) thread.join();
  int served = 0;
  for (int i = 0; i < students; ++i) {
    EXPECT_TRUE(outcome[i] == "full" || outcome[i] == "refused" || outcome[i].starts_with("lim")) << outcome[i];
    served += outcome[i].starts_with("lim");
  }
  EXPECT_GE(served, fit / 2);
  EXPECT_LE(served, fit);

  // Nothing spins while the class waits for keys.
  const double cpu_before = cpu_seconds(server.pid());
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_LT(cpu_seconds(server.pid()) - cpu_before, 0.2);

  const auto stopping = Clock::now();
  EXPECT_EQ(server.stop(), 0);
  EXPECT_LT(seconds_since(stopping), 5.0);
  const auto tried = tried_by_student(dir);
  for (const std::string& name : outcome) {
    if (!name.starts_with("lim")) continue;
    EXPECT_EQ(tried.count(name) ? tried.at(name) : 0, 2) << name;
  }
}

TEST(ServerLimits, ASaveRefusedForLackOfRoomIsToldToThePageAndRetried) {
  const auto dir = course::testing::make_temp_dir();
  ServerProcess server({"--data-dir", dir.string(), "--start", "VESKO1", "--seed", "5"});
  ASSERT_TRUE(server.started());
  StudentClient first(server.port());
  first.start();
  first.type_all(sign_in_and_practise("ann", "lee"));
  first.type_all(wrong_answer);
  first.type_all(back_to_menu);
  ASSERT_FALSE(first.read_until("wait").empty());
  StudentClient second(server.port());
  second.start();
  second.type_all(sign_in_and_practise("bob", "ray"));
  second.type_all(wrong_answer);
  ASSERT_FALSE(second.read_until("wait").empty());
  std::vector<std::uint8_t> stored_before;
  ASSERT_EQ(platform::FileStore(dir).read_whole_file("STUDENTS.DAT", stored_before), 0);

  // No file of the server may grow past one byte: the disk is full.
  rlimit unlimited{};
  ASSERT_EQ(::prlimit(server.pid(), RLIMIT_FSIZE, nullptr, &unlimited), 0);
  const rlimit full{1, unlimited.rlim_max};
  ASSERT_EQ(::prlimit(server.pid(), RLIMIT_FSIZE, &full, nullptr), 0);
  second.type_all(back_to_menu);
  // The notice may come while the keys are still being typed (the attempts
  // log is written as the unit is left, before the save).
  const std::string notice = second.read_notice();
  EXPECT_NE(notice.find("disk is full"), std::string::npos) << notice;
  std::vector<std::uint8_t> stored_meanwhile;
  ASSERT_EQ(platform::FileStore(dir).read_whole_file("STUDENTS.DAT", stored_meanwhile), 0);
  EXPECT_EQ(stored_meanwhile, stored_before) << "nothing stored is damaged";

  ASSERT_EQ(::prlimit(server.pid(), RLIMIT_FSIZE, &unlimited, nullptr), 0);
  second.type("Space");
  EXPECT_EQ(second.read_notice(), "notice ") << "told once the work is stored";
  EXPECT_FALSE(second.read_until("wait").empty());
  EXPECT_EQ(server.stop(), 0);
  const auto tried = tried_by_student(dir);
  EXPECT_EQ(tried.at("lee ann"), 1);
  EXPECT_EQ(tried.at("ray bob"), 1);
}

}  // namespace
}  // namespace classroom::testing
