// A district end to end: two `algebra serve` processes on one PostgreSQL
// database behind the real proxy with the guide's configuration, scripted
// students on both; one process is killed and the database restarted in the
// middle of the class, and every stored record must then be what its
// student was told was stored.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "records/postgres_connection.h"
#include "testing/classroom_client.h"
#include "testing/district/district_process.h"
#include "testing/headless_run.h"
#include "testing/postgres_cluster.h"

namespace classroom::testing {
namespace {

const std::string kept_notice = "Your work is kept and will be stored";

std::string algebra(const std::string& arguments) {
  return command_output(std::string(ALGEBRA_EXECUTABLE) + " " + arguments + " 2>&1; echo \"exit $?\"");
}

// A student page's messages up to the course's next wait for a key.
std::vector<std::string> texts_until_wait(StudentClient& page) {
  std::vector<std::string> texts;
  while (auto text = page.next_text()) {
    if (*text == "wait") return texts;
    texts.push_back(*text);
  }
  throw std::runtime_error("the connection closed before the course waited for a key");
}

bool has_notice(const std::vector<std::string>& texts, const std::string& words) {
  for (const std::string& text : texts)
    if (text.starts_with("notice ") && text.find(words) != std::string::npos) return true;
  return false;
}

class District : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing;
    cluster_ = course::testing::PostgresCluster::shared(&missing);
    if (cluster_ == nullptr) GTEST_SKIP() << missing;
    url_ = cluster_->new_database_url();
    ASSERT_NE(algebra("records init --records '" + url_ + "'").find("exit 0"), std::string::npos);
  }

  course::testing::PostgresCluster* cluster_ = nullptr;
  std::string url_;
};

// The third unit's first two lessons, as the class report names them.
const std::string lesson_one = "Solving Equations";
const std::string lesson_two = "Simplifying Equations";

struct Student {
  std::string first;
  std::string last;
  std::string source;  // the student's computer
  std::string cookie;  // the proxy's choice of serve process
  std::unique_ptr<StudentClient> page;
  std::string token;
  std::map<std::string, int> told_stored;  // practice problems tried by lesson, as the student saw them stored
};

// The page's socket again, as the page tries it: every half second until
// the proxy hands it to a process (for a few seconds at most).
std::unique_ptr<StudentClient> reconnect(unsigned short proxy_port, const Student& student) {
  for (int tries = 1;; ++tries) {
    try {
      return std::make_unique<StudentClient>(proxy_port, student.source, "/ws", student.cookie);
    } catch (const boost::system::system_error&) {
      if (tries == 20) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  }
}

// From the volume menu into Practice of the third unit's `lesson`.
void practise(Student& student, int lesson) { student.page->type_all({"3", std::to_string(lesson), "3"}); }

// Back to the volume menu after `problems` answers of Practice of
// `lesson`, which must store them at once (no notice on the page): the
// student sees the menu, so the work is stored.
void store(Student& student, const std::string& lesson, int problems) {
  student.page->type_all(back_to_menu);
  const auto texts = texts_until_wait(*student.page);
  if (has_notice(texts, kept_notice)) throw std::runtime_error(student.first + ": the save was not stored at once");
  student.told_stored[lesson] = problems;  // a lesson's Practice counts its last run
}

TEST_F(District, AKilledProcessAndARestartedDatabaseLoseNoStoredWork) {
  const std::string proxy = proxy_executable();
  if (proxy.empty())
    GTEST_SKIP() << "the proxy (haproxy) is missing (.ci/install-deps --tests installs it): district test skipped";
  const std::vector<std::string> serve_args{"--records", url_, "--start", "VESKO1", "--seed", "5", "--trusted-proxy",
                                            "127.0.0.1"};
  std::vector<std::unique_ptr<ServerProcess>> serves;
  for (int i = 0; i < 2; ++i) {
    serves.push_back(std::make_unique<ServerProcess>(serve_args));
    ASSERT_TRUE(serves.back()->started()) << serves.back()->printed();
  }
  const auto dir = course::testing::make_temp_dir();
  const unsigned short proxy_port = free_loopback_port();
  std::ofstream(dir / "haproxy.cfg") << district_proxy_config(DISTRICT_PROXY_CONFIG, proxy_port,
                                                              {serves[0]->port(), serves[1]->port()});
  ProxyProcess proxy_process(proxy, dir / "haproxy.cfg");
  ASSERT_TRUE(proxy_process.answers(proxy_port));

  // Four students through the proxy, its cookie sending two to each
  // process; each stores lesson 1 and leaves work of lesson 2 unstored.
  const std::string on_killed = "ALGEBRA_SERVE=serve1";
  std::vector<Student> students(4);
  int killed_students = 0;
  for (int i = 0; i < 4; ++i) {
    Student& s = students[static_cast<std::size_t>(i)];
    s.first = std::string("dis") + static_cast<char>('a' + i);
    s.last = "trict";
    s.source = next_loopback_address();
    s.cookie = sticky_cookie(proxy_port, s.source);
    ASSERT_TRUE(s.cookie.starts_with("ALGEBRA_SERVE=serve")) << s.cookie;
    killed_students += s.cookie == on_killed;
    s.page = std::make_unique<StudentClient>(proxy_port, s.source, "/ws", s.cookie);
    s.token = s.page->start();
    ASSERT_FALSE(s.token.empty());
    s.page->type_all(sign_in_and_practise(s.first, s.last));
    s.page->type_all(wrong_answers(1 + i));
    store(s, lesson_one, 1 + i);
    practise(s, 2);
    s.page->type_all(wrong_answers(2));
  }
  ASSERT_EQ(killed_students, 2) << "the proxy should share new pages between the processes";

  // The first process dies: its pages reconnect through the proxy, find
  // their course unknown there, start afresh, sign in and work on.
  ::kill(serves[0]->pid(), SIGKILL);
  for (Student& s : students) {
    if (s.cookie != on_killed) continue;
    while (s.page->next_text()) {
    }
    s.page = reconnect(proxy_port, s);
    EXPECT_FALSE(s.page->resume(s.token)) << s.first << " found a course the killed process had";
    s.token = s.page->start();
    ASSERT_FALSE(s.token.empty()) << s.first;
    s.page->type_all(letters(s.first));
    s.page->type("Enter");
    s.page->type_all(letters(s.last));
    s.page->type("Enter");
    practise(s, 2);
    s.page->type_all(wrong_answers(3));
    store(s, lesson_two, 3);
  }

  // The database restarts while the survivors' lesson 2 is unstored: the
  // save that meets it away tells the page and goes through once it is
  // back; a course whose connection lay idle meanwhile stores at once.
  std::vector<Student*> survivors;
  for (Student& s : students)
    if (s.cookie != on_killed) survivors.push_back(&s);
  cluster_->stop_server();
  Student& meets_it = *survivors[0];
  meets_it.page->type_all(back_to_menu);
  EXPECT_TRUE(has_notice(texts_until_wait(*meets_it.page), kept_notice))
      << "no notice on the page while the database is away";
  cluster_->start_server();
  meets_it.page->type("Space");  // the error message's retry
  const auto texts = texts_until_wait(*meets_it.page);
  EXPECT_NE(std::ranges::find(texts, "notice "), texts.end()) << "the notice stays after the save";
  meets_it.told_stored[lesson_two] = 2;
  store(*survivors[1], lesson_two, 2);
  for (Student& s : students) {
    if (s.cookie != on_killed) continue;
    practise(s, 1);
    s.page->type_all(wrong_answers(2));
    store(s, lesson_one, 2);
  }

  EXPECT_EQ(serves[1]->stop(), 0);
  std::map<std::string, std::map<std::string, int>> stored;
  for (const auto& fields : report_rows(
           command_output(std::string(ALGEBRA_EXECUTABLE) + " report --records '" + url_ + "'"))) {
    if (fields[4] == lesson_one || fields[4] == lesson_two)
      stored[lower(fields[1])][fields[4]] = std::stoi(fields[5]);
  }
  for (const Student& s : students) EXPECT_EQ(stored[lower(s.first)], s.told_stored) << s.first;
}

TEST_F(District, ServeNamesItsRecordsAndRefusesADatabaseItCannotUse) {
  ServerProcess serve({"--records", url_});
  ASSERT_TRUE(serve.started());
  EXPECT_NE(serve.printed().find("Records in the records database " + url_), std::string::npos) << serve.printed();

  const std::string empty = cluster_->new_database_url();
  const std::string newer = cluster_->new_database_url();
  ASSERT_NE(algebra("records init --records '" + newer + "'").find("exit 0"), std::string::npos);
  course::postgres::Connection(newer).exec("UPDATE schema_version SET version = version + 1");
  const struct {
    std::string records;
    std::string cause;
  } refused[] = {
      {"postgresql:///nothing?host=/nonexistent-socket-dir", "cannot connect"},
      {empty, "records init"},
      {newer, "newer"},
  };
  for (const auto& c : refused) {
    const std::string out = algebra("serve --listen 127.0.0.1:0 --records '" + c.records + "'");
    EXPECT_NE(out.find("no class started on the records database"), std::string::npos) << out;
    EXPECT_NE(out.find(c.cause), std::string::npos) << out;
    EXPECT_NE(out.find("exit 1"), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace classroom::testing
