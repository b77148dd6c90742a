// The teacher watching the class live, through the real `algebra serve`:
// the feed's running counts and help marks while a unit runs, a read-only
// view of a student's screen, and the checks on every teacher socket.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "server/connection_limits.h"
#include "testing/classroom_client.h"
#include "testing/headless_run.h"

namespace classroom::testing {
namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A teacher's WebSocket (the feed or a view), opened with `cookie` from
// the server's own page.
std::unique_ptr<StudentClient> teacher_socket(unsigned short port, const std::string& target, const std::string& cookie) {
  return std::make_unique<StudentClient>(port, next_loopback_address(), target, cookie);
}

// The next text message of `socket` that holds every one of `parts` ("" when closed first).
std::string text_with(StudentClient& socket, const std::vector<std::string>& parts) {
  while (auto text = socket.next_text()) {
    bool all = true;
    for (const std::string& part : parts) all = all && text->find(part) != std::string::npos;
    if (all) return *text;
  }
  return {};
}

// The server with a teacher's password, and the teacher's cookie header value.
struct TeacherServer {
  explicit TeacherServer(std::vector<std::string> more) : dir(course::testing::make_temp_dir()) {
    const auto password_file = dir / "teacher-password";
    std::FILE* file = std::fopen(password_file.c_str(), "w");
    std::fputs("pa55\n", file);
    std::fclose(file);
    std::vector<std::string> args{"--data-dir", dir.string(), "--start", "VESKO1", "--teacher-password-file",
                                  password_file.string()};
    args.insert(args.end(), more.begin(), more.end());
    server.emplace(args);
    const std::string signed_in = http_post(server->port(), "/teacher/sign-in", "password=pa55");
    const std::string set_cookie = header_of(signed_in, "Set-Cookie");
    cookie = set_cookie.substr(0, set_cookie.find(';'));
  }
  unsigned short port() const { return server->port(); }
  std::filesystem::path dir;
  std::optional<ServerProcess> server;
  std::string cookie;
};

// The watch id the feed message `feed` gives the student of `last_name`.
std::string watch_id_of(const std::string& feed, const std::string& last_name) {
  const auto row = feed.find("\"" + last_name + "\"");
  const std::string marker = "\"watch\":\"";
  const auto at = feed.find(marker, row);
  if (row == std::string::npos || at == std::string::npos) return {};
  const auto start = at + marker.size();
  return feed.substr(start, feed.find('"', start) - start);
}

// `dee` starts a course on `server` as Dee Kim, signs in and starts a
// Practice; the watch id the feed gives her course ("" when none).
std::string practising_student(TeacherServer& server, StudentClient& dee) {
  dee.start();
  dee.type_all(sign_in_and_practise("dee", "kim"));
  if (dee.read_until("wait").empty()) return {};
  auto feed = teacher_socket(server.port(), "/teacher/live", server.cookie);
  return watch_id_of(text_with(*feed, {"\"Kim\""}), "Kim");
}

TEST(TeacherLive, TheFeedShowsRunningCountsAndWhoMayNeedHelpWithinSeconds) {
  TeacherServer server({"--help-after-idle-minutes", "0.05"});
  ASSERT_TRUE(server.server->started());
  ASSERT_FALSE(server.cookie.empty());
  auto feed = teacher_socket(server.port(), "/teacher/live", server.cookie);
  EXPECT_NE(text_with(*feed, {"\"rows\":[]"}), "") << "the class as it is at once";

  StudentClient dee(server.port());
  dee.start();
  dee.type_all(sign_in_and_practise("dee", "kim"));
  // Two wrong answers are not yet a mark.
  for (int problem = 0; problem < 2; ++problem) {
    dee.type_all(wrong_answer);
    dee.type_all(next_problem);
  }
  ASSERT_FALSE(dee.read_until("wait").empty());
  EXPECT_NE(text_with(*feed, {"\"Kim\"", "\"0 of 3\"", "\"help\":false"}), "") << "the third problem is on the screen";
  dee.type_all(wrong_answer);
  ASSERT_FALSE(dee.read_until("wait").empty());
  const auto answered = std::chrono::steady_clock::now();
  const std::string marked = text_with(*feed, {"\"Kim\"", "\"0 of 3\"", "\"3 wrong in a row\"", "\"help\":true"});
  EXPECT_NE(marked, "");
  EXPECT_LT(seconds_since(answered), 3.0) << "pushed within seconds";

  // A student in the middle of a problem with no key for a while.
  StudentClient eve(server.port());
  eve.start();
  eve.type_all(sign_in_and_practise("eve", "lo"));
  ASSERT_FALSE(eve.read_until("wait").empty());
  const auto idle_from = std::chrono::steady_clock::now();
  const std::string idle = text_with(*feed, {"\"Lo\"", "no key for"});
  EXPECT_NE(idle, "");
  EXPECT_GE(seconds_since(idle_from), 2.5) << idle;
  EXPECT_LT(seconds_since(idle_from), 6.0) << idle;

  // The page itself shows the same without a script.
  const std::string page = http_get(server.port(), "/teacher", "Cookie: " + server.cookie + "\r\n");
  EXPECT_NE(page.find("<tr class=\"help\"><td>Kim</td><td>Dee</td>"), std::string::npos) << page;
  EXPECT_NE(page.find("<td>0 of 3</td><td>3 wrong in a row</td>"), std::string::npos);
  EXPECT_EQ(server.server->stop(), 0);
}

TEST(TeacherLive, AWatchSocketSeesTheStudentsScreenAndTypesNothing) {
  TeacherServer server({});
  ASSERT_TRUE(server.server->started());
  StudentClient dee(server.port());
  const std::string id = practising_student(server, dee);
  ASSERT_FALSE(id.empty());

  auto watch = teacher_socket(server.port(), "/teacher/watch?student=" + id, server.cookie);
  EXPECT_EQ(watch->next_text(), "watching Dee Kim");
  EXPECT_EQ(watch->next_message(), false) << "a screen update";
  EXPECT_EQ(watch->screen(), dee.screen()) << "the whole screen first";
  EXPECT_FALSE(dee.read_until("watched 1").empty()) << "the student is told";

  // What the student types reaches the view.
  dee.type("4");
  ASSERT_FALSE(dee.read_until("wait").empty());
  const platform::ScreenPixels typed = dee.screen();
  EXPECT_TRUE(watch->read_until_screen(typed));

  // A key sent on the view closes it and never reaches the course.
  watch->send("key 7");
  while (watch->next_text()) {
  }
  EXPECT_EQ(watch->close_code(), 1008);
  EXPECT_FALSE(dee.read_until("watched 0").empty());
  EXPECT_EQ(dee.screen(), typed);
  dee.type("Enter");
  EXPECT_FALSE(dee.read_until("wait").empty()) << "the student works on";

  // A view of nobody (or of a course that ended) is told so.
  auto nobody = teacher_socket(server.port(), "/teacher/watch?student=0123", server.cookie);
  EXPECT_EQ(nobody->next_text(), "ended");
  EXPECT_EQ(server.server->stop(), 0);
}

TEST(TeacherLive, TheFeedSaysSavedEachTimeAStudentsWorkIsStored) {
  TeacherServer server({});
  ASSERT_TRUE(server.server->started());
  StudentClient dee(server.port());
  ASSERT_FALSE(practising_student(server, dee).empty());
  auto feed = teacher_socket(server.port(), "/teacher/live", server.cookie);
  ASSERT_NE(text_with(*feed, {"\"Kim\""}), "");
  dee.type_all(answers_then_menu(1));
  ASSERT_FALSE(dee.read_until("wait").empty());
  const auto left_unit = std::chrono::steady_clock::now();
  EXPECT_EQ(feed->read_until("saved"), "saved");
  EXPECT_LT(seconds_since(left_unit), 3.0);
  EXPECT_EQ(tried_by_student(server.dir)["kim dee"], 1) << "told once the report has it";
  // A feed opened after the save has nothing to be told.
  auto later = teacher_socket(server.port(), "/teacher/live", server.cookie);
  const auto first = later->next_text();
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(first->starts_with("{")) << *first;
  // The page's report part is the element the script fetches again.
  const std::string page = http_get(server.port(), "/teacher", "Cookie: " + server.cookie + "\r\n");
  EXPECT_NE(page.find("<div id=\"class-report\">"), std::string::npos);
  EXPECT_EQ(server.server->stop(), 0);
}

// A view of a student's screen lasts as long as the teacher's sign-in that
// opened it: signing out, or a sign-in pushed out by newer ones, closes it,
// and the student is told that nobody watches.
TEST(TeacherLive, AWatchViewClosesWhenItsTeachersSignInEnds) {
  TeacherServer server({});
  ASSERT_TRUE(server.server->started());
  StudentClient dee(server.port());
  const std::string id = practising_student(server, dee);
  ASSERT_FALSE(id.empty());
  const std::string cookie_header = "Cookie: " + server.cookie + "\r\n";
  const std::string page = http_get(server.port(), "/teacher", cookie_header);
  const std::string marker = "name=\"token\" value=\"";
  const auto at = page.find(marker);
  ASSERT_NE(at, std::string::npos) << "the page signs out with its token";
  const std::string token = page.substr(at + marker.size(), 32);

  // Signed out from the page: the view and the feed close, the cookie no longer signs in.
  auto watch = teacher_socket(server.port(), "/teacher/watch?student=" + id, server.cookie);
  auto feed = teacher_socket(server.port(), "/teacher/live", server.cookie);
  ASSERT_EQ(watch->next_text(), "watching Dee Kim");
  ASSERT_FALSE(dee.read_until("watched 1").empty());
  EXPECT_EQ(status_of(http_post(server.port(), "/teacher/sign-out", "token=x", cookie_header)), 403);
  const std::string signed_out = http_post(server.port(), "/teacher/sign-out", "token=" + token, cookie_header);
  EXPECT_EQ(status_of(signed_out), 303);
  EXPECT_TRUE(header_of(signed_out, "Set-Cookie").starts_with("algebra_teacher=; Path=/teacher; Max-Age=0"))
      << signed_out;
  const auto signed_out_at = std::chrono::steady_clock::now();
  EXPECT_EQ(watch->read_until("signed out"), "signed out");
  while (watch->next_text()) {
  }
  EXPECT_LT(seconds_since(signed_out_at), 3.0);
  EXPECT_EQ(watch->close_code(), 1000);
  EXPECT_FALSE(dee.read_until("watched 0").empty()) << "the student's notice goes";
  while (feed->next_text()) {
  }
  EXPECT_EQ(feed->close_code(), 1008);
  EXPECT_EQ(status_of(http_get(server.port(), "/teacher", cookie_header)), 401);

  // A sign-in pushed out by newer ones ends its view the same way.
  const auto sign_in = [&] {
    const std::string set_cookie = header_of(http_post(server.port(), "/teacher/sign-in", "password=pa55"), "Set-Cookie");
    return set_cookie.substr(0, set_cookie.find(';'));
  };
  const std::string oldest = sign_in();
  auto kept = teacher_socket(server.port(), "/teacher/watch?student=" + id, oldest);
  ASSERT_EQ(kept->next_text(), "watching Dee Kim");
  ASSERT_FALSE(dee.read_until("watched 1").empty());
  std::vector<std::thread> newer;
  for (int i = 0; i < 2; ++i)
    newer.emplace_back([&] {
      for (std::size_t n = 0; n < 16; ++n) sign_in();
    });
  for (std::thread& thread : newer) thread.join();
  EXPECT_EQ(kept->read_until("signed out"), "signed out");
  EXPECT_FALSE(dee.read_until("watched 0").empty());
  EXPECT_EQ(server.server->stop(), 0);
}

TEST(TeacherLive, EveryTeacherSocketWantsTheCookieAndTheServersOwnOriginAndItsOwnPlaces) {
  TeacherServer server({});
  ASSERT_TRUE(server.server->started());
  const std::string host = "127.0.0.1:" + std::to_string(server.port());
  const auto upgrade = [&](const std::string& target, const std::string& headers) {
    return status_of(http_exchange(server.port(), "GET " + target + " HTTP/1.1\r\nHost: " + host +
                                                      "\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
                                                      "Sec-WebSocket-Version: 13\r\n"
                                                      "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n" +
                                                      headers + "\r\n"));
  };
  const std::string cookie = "Cookie: " + server.cookie + "\r\n";
  const std::string own = "Origin: http://" + host + "\r\n";
  const struct {
    const char* what;
    std::string headers;
    int status;
  } cases[] = {
      {"no cookie", own, 401},
      {"a made-up cookie", "Cookie: algebra_teacher=0123456789abcdef\r\n" + own, 401},
      {"another site's page", cookie + "Origin: http://example.test\r\n", 403},
      {"an origin of another port", cookie + "Origin: http://127.0.0.1:1\r\n", 403},
      {"no origin", cookie, 403},
  };
  for (const char* target : {"/teacher/live", "/teacher/watch?student=x"})
    for (const auto& c : cases) EXPECT_EQ(upgrade(target, c.headers), c.status) << target << ": " << c.what;

  // The teacher's places are their own: past them a teacher's socket is
  // refused, while students still find theirs.
  std::vector<std::unique_ptr<StudentClient>> feeds;
  for (std::size_t i = 0; i < ConnectionLimitsConfig{}.teacher_places; ++i)
    feeds.push_back(teacher_socket(server.port(), "/teacher/live", server.cookie));
  EXPECT_EQ(upgrade("/teacher/live", cookie + own), 503);
  StudentClient student(server.port());
  EXPECT_FALSE(student.start().empty());
  feeds.pop_back();
  // The place given back is free once the server has seen the close.
  bool again = false;
  for (int i = 0; i < 50 && !again; ++i) {
    try {
      feeds.push_back(teacher_socket(server.port(), "/teacher/live", server.cookie));
      again = true;
    } catch (const std::exception&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  EXPECT_TRUE(again) << "a place given back is taken again";
  EXPECT_EQ(server.server->stop(), 0);
}

TEST(ConnectionLimitsForTeachers, ATeachersSocketLeavesTheCommonPlacesForItsOwn) {
  ConnectionLimitsConfig config;
  config.max_sockets = 2;
  config.max_waiting = 2;
  config.teacher_places = 1;
  ConnectionLimits limits(config);
  auto teacher = std::get<ConnectionLimits::Ticket>(limits.admit("10.0.0.1"));
  auto student = std::get<ConnectionLimits::Ticket>(limits.admit("10.0.0.2"));
  EXPECT_EQ(std::get<Refusal>(limits.admit("10.0.0.3")), Refusal::full);
  teacher.working();
  ASSERT_TRUE(teacher.take_teacher_place());
  EXPECT_EQ(limits.sockets(), 1u);
  EXPECT_EQ(limits.teacher_sockets(), 1u);
  auto newcomer = limits.admit("10.0.0.3");
  ASSERT_TRUE(std::holds_alternative<ConnectionLimits::Ticket>(newcomer));
  student.working();
  EXPECT_FALSE(student.take_teacher_place()) << "the teacher's places are taken";
  EXPECT_EQ(limits.sockets(), 2u);
  teacher = ConnectionLimits::Ticket();
  EXPECT_EQ(limits.teacher_sockets(), 0u);
  EXPECT_EQ(limits.sockets(), 2u);
}

}  // namespace
}  // namespace classroom::testing
