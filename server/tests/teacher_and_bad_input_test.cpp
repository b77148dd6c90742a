// The teacher's page behind its password, and input a server must refuse:
// each refused on its own, the other students working on, nothing written.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/file_store.h"
#include "testing/classroom_client.h"
#include "testing/headless_run.h"

namespace classroom::testing {
namespace {

// Follows one password from the command that hashes it to the pages it opens: the hash file is
// written first because the server is started with it, a student then signs in so that there is a
// name to look for, and the same pages are asked for without a cookie, with a made-up one and with
// the real one.
TEST(TeacherPage, RefusedWithoutThePasswordAndShowsTheClassWithIt) {
  const auto dir = course::testing::make_temp_dir();
  const auto password_file = dir / "teacher.hash";
  // The password goes in on standard input, and the newline that echo adds is not part of it: the
  // sign-in below succeeds with "pa55 word" alone.
  command_output("echo 'pa55 word' | " + std::string(ALGEBRA_EXECUTABLE) + " serve --hash-password '" +
              password_file.string() + "'");
  std::string hash;
  ASSERT_EQ(platform::read_file_at_path(password_file, hash), 0);
  EXPECT_TRUE(hash.starts_with("$argon2")) << hash;
  EXPECT_EQ(hash.find("pa55"), std::string::npos);

  ServerProcess server({"--data-dir", dir.string(), "--start", "VESKO1", "--teacher-password-file",
                        password_file.string()});
  ASSERT_TRUE(server.started());
  StudentClient student(server.port());
  student.start();
  student.type_all(sign_in_and_practise("dee", "kim"));
  // The record must exist before the refusals are checked, or finding no "Kim" in them would prove
  // nothing.
  ASSERT_FALSE(student.read_until("wait").empty());

  for (const char* target : {"/teacher", "/teacher/report.csv", "/teacher/worksheet"}) {
    const std::string refused = http_get(server.port(), target);
    EXPECT_EQ(status_of(refused), 401) << target;
    EXPECT_EQ(refused.find("Kim"), std::string::npos) << target;
  }
  // The cookie's name is right but its value was never given out, so it counts as no sign-in.
  EXPECT_EQ(status_of(http_get(server.port(), "/teacher", "Cookie: algebra_teacher=0123456789abcdef\r\n")), 401);

  const auto before = std::chrono::steady_clock::now();
  // Only the first word of the password, which must not be enough. The time measured around it is
  // the whole request, so the server has to hold back its answer.
  EXPECT_EQ(status_of(http_post(server.port(), "/teacher/sign-in", "password=pa55")), 401);
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(900)) << "a pause after a failure";

  // In a form body "+" stands for a space, so this sends "pa55 word".
  const std::string signed_in = http_post(server.port(), "/teacher/sign-in", "password=pa55+word");
  ASSERT_EQ(status_of(signed_in), 303);
  const std::string set_cookie = header_of(signed_in, "Set-Cookie");
  EXPECT_NE(set_cookie.find("HttpOnly"), std::string::npos);
  // A Set-Cookie value such as "algebra_teacher=abc; HttpOnly" is cut at the first semicolon, as a
  // browser sends back only the name and value. The line end is needed because the helper takes
  // whole header lines.
  const std::string cookie = "Cookie: " + set_cookie.substr(0, set_cookie.find(';')) + "\r\n";

  const std::string page = http_get(server.port(), "/teacher", cookie);
  EXPECT_EQ(status_of(page), 200);
  EXPECT_NE(page.find("<td>Kim</td><td>Dee</td>"), std::string::npos) << page;
  EXPECT_NE(page.find("Practice"), std::string::npos);

  const std::string csv = http_get(server.port(), "/teacher/report.csv", cookie);
  EXPECT_EQ(status_of(csv), 200);
  // The page's CSV must equal the command's report byte for byte. No key is typed between the two,
  // so the records stay the same.
  EXPECT_EQ(body_of(csv), report_csv(dir));
  EXPECT_NE(body_of(csv).find("Kim,Dee"), std::string::npos);

  const std::string sheet = http_post(server.port(), "/teacher/worksheet", "unit=2&lesson=3&count=2&seed=4", cookie);
  EXPECT_EQ(status_of(sheet), 200);
  EXPECT_EQ(header_of(sheet, "Content-Type"), "application/pdf");
  EXPECT_TRUE(body_of(sheet).starts_with("%PDF"));
  const std::string no_unit = http_post(server.port(), "/teacher/worksheet", "unit=9&lesson=1", cookie);
  EXPECT_EQ(status_of(no_unit), 400);
  EXPECT_NE(no_unit.find("unit"), std::string::npos);
  EXPECT_EQ(server.stop(), 0);
}

// The page's language: its link's ?lang, else its browser's languages, else
// the one the server was started in; the chosen one carried on.
TEST(TeacherPage, InTheLanguageOfItsLinkElseItsBrowserElseTheServers) {
  const auto dir = course::testing::make_temp_dir();
  const auto password_file = dir / "teacher.hash";
  command_output("echo 'pa55 word' | " + std::string(ALGEBRA_EXECUTABLE) + " serve --hash-password '" +
                 password_file.string() + "'");
  // Started in Spanish, so that an English page below can only come from the link or the browser.
  ServerProcess server({"--data-dir", dir.string(), "--teacher-password-file", password_file.string(), "--language",
                        "es"});
  ASSERT_TRUE(server.started());

  const std::string spanish = http_get(server.port(), "/teacher");
  EXPECT_EQ(status_of(spanish), 401);
  EXPECT_NE(spanish.find("<html lang=\"es\">"), std::string::npos) << spanish;
  EXPECT_NE(spanish.find("<label>Contraseña "), std::string::npos);
  // French is the browser's first choice, but the page comes in the next one listed, English, and
  // not in the server's Spanish.
  const std::string english = http_get(server.port(), "/teacher", "Accept-Language: fr, en;q=0.8\r\n");
  EXPECT_NE(english.find("<html lang=\"en\">"), std::string::npos) << english;
  EXPECT_NE(english.find("<label>Password "), std::string::npos);

  const std::string signed_in = http_post(server.port(), "/teacher/sign-in?lang=en", "password=pa55+word");
  ASSERT_EQ(status_of(signed_in), 303);
  // The redirect carries the link's language on, so the page after the sign-in stays in English.
  EXPECT_EQ(header_of(signed_in, "Location"), "/teacher?lang=en");
  const std::string set_cookie = header_of(signed_in, "Set-Cookie");
  const std::string cookie = "Cookie: " + set_cookie.substr(0, set_cookie.find(';')) + "\r\n";

  const std::string mexican = http_get(server.port(), "/teacher", cookie + "Accept-Language: es-MX,es;q=0.9,en;q=0.5\r\n");
  EXPECT_EQ(status_of(mexican), 200);
  EXPECT_NE(mexican.find("<h2>Con sesión abierta ahora</h2>"), std::string::npos) << mexican;
  EXPECT_NE(mexican.find("Progreso de la clase de Álgebra 1"), std::string::npos) << "the report part too";
  // The link asks for English while both the browser and the server say Spanish, so the link must
  // win. The page's own links then have to repeat ?lang=en.
  const std::string chosen = http_get(server.port(), "/teacher?lang=en", cookie + "Accept-Language: es\r\n");
  EXPECT_NE(chosen.find("<h2>Signed in now</h2>"), std::string::npos);
  EXPECT_NE(chosen.find("<a href=\"/teacher/class?lang=en\">Manage the class</a>"), std::string::npos) << chosen;

  // The watching view the page links to follows it.
  const std::string watch = http_get(server.port(), "/watch?student=w1&lang=es");
  EXPECT_NE(watch.find("<html lang=\"es\">"), std::string::npos) << watch;
  EXPECT_NE(watch.find("<span id=\"status\">Conectando con la pantalla del estudiante...</span>"), std::string::npos);
  // With no ?lang in the link the browser's English decides, over the server's Spanish.
  EXPECT_NE(http_get(server.port(), "/watch", "Accept-Language: en\r\n")
                .find("<span id=\"status\">Connecting to the student&rsquo;s screen&hellip;</span>"),
            std::string::npos);

  // The cookie is good and only the form token is wrong, hence 403 and not 401. Neither a link
  // language nor a browser language is sent, so the refusal is in the server's Spanish.
  const std::string refused = http_post(server.port(), "/teacher/class/remove", "token=wrong&student=Lee%2C+Ann", cookie);
  EXPECT_EQ(status_of(refused), 403);
  EXPECT_NE(body_of(refused).find("Este formulario no viene de tu página de docente"), std::string::npos) << refused;
  EXPECT_EQ(server.stop(), 0);
}

// One good student stays connected while bad requests, then bad WebSocket messages, are sent one
// at a time. After each the good student must still get an answer, so a fault that harms the
// others shows up at the input that caused it.
TEST(BadInput, IsRefusedAloneWhileTheClassWorksOnAndNothingIsWritten) {
  const auto dir = course::testing::make_temp_dir();
  ServerProcess server({"--data-dir", dir.string(), "--start", "VESKO1"});
  ASSERT_TRUE(server.started());
  StudentClient good(server.port());
  good.start();
  // Letters without Enter: the name stays unfinished, which the check for an empty record file at
  // the end depends on.
  good.type_all(letters("eve"));
  // The good student types one more key after each refusal and is answered.
  auto still_works = [&](const std::string& what) {
    // One more letter only lengthens the name being typed; an Enter here could complete the
    // sign-in and lead to a record.
    good.type("x");
    EXPECT_FALSE(good.read_until("wait").empty()) << "after " << what;
  };

  // Whole requests as raw text, since several are not valid HTTP. The binary one is given an
  // explicit length because it holds zero bytes, where a string made from a plain literal would
  // end.
  const struct {
    const char* what;
    std::string request;
    int status;
  } requests[] = {
      {"not HTTP", "GARBAGE\r\n\r\n", 400},
      {"binary bytes", std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\r\n\r\n", 16), 400},
      {"a huge header", "GET / HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(20000, 'a') + "\r\n\r\n", 413},
      {"a huge body", "POST /teacher/sign-in HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n" +
                          std::string(100000, 'p'), 413},
      {"a path up", "GET /../../etc/passwd HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 404},
      {"an encoded path up", "GET /%2e%2e/%2e%2e/etc/passwd HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 404},
      {"a path past a page file", "GET /classroom.js/../../x HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 404},
      {"an absolute path", "GET //etc/passwd HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 404},
      {"another method", "DELETE / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 405},
      {"the socket elsewhere", "GET /ws/x HTTP/1.1\r\nHost: x\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
                               "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n", 404},
  };
  for (const auto& bad : requests) {
    EXPECT_EQ(status_of(http_exchange(server.port(), bad.request)), bad.status) << bad.what;
    still_works(bad.what);
  }

  // The expected codes are WebSocket's own: 1009 for a message too big, 1003 for a kind of data
  // not accepted, 1008 for a breach of the server's rules.
  const struct {
    const char* what;
    // Set where the key itself is at fault. Without a start even "key a" is refused, so the row
    // would pass for the wrong reason.
    bool start_first;
    std::vector<std::string> texts;
    // Empty means no binary message is sent. The garbage starts with a zero byte, so without its
    // length of 10 it would be empty and the row would send nothing.
    std::string binary;
    int close_code;
  } messages[] = {
      {"an oversized message", false, {std::string(1000, 'k')}, "", 1009},
      {"binary garbage", false, {}, std::string("\x00\xff\x13garbage", 10), 1003},
      {"an unknown message", false, {"hello"}, "", 1008},
      {"a key before the start", false, {"key a"}, "", 1008},
      {"a key of no name", true, {"key Nope"}, "", 1008},
      {"a control character", true, {"key \x01"}, "", 1008},
      {"a flood of keys", true, std::vector<std::string>(400, "key x"), "", 1008},
  };
  for (const auto& bad : messages) {
    // Each row has a connection of its own, as the server closes it.
    StudentClient page(server.port());
    if (bad.start_first) {
      ASSERT_FALSE(page.start().empty()) << bad.what;
    }
    for (const std::string& text : bad.texts) page.send(text);
    if (!bad.binary.empty()) page.send_binary(bad.binary);
    // Screens and texts sent before the close are read off first; the close code is looked at once
    // no more text comes.
    while (page.next_text()) {
    }
    EXPECT_EQ(page.close_code(), bad.close_code) << bad.what;
    still_works(bad.what);
  }
  // The stop comes before the look at the records, because stopping stores the work of running
  // courses and could itself write one. A missing file and an empty one both count as nothing
  // written.
  EXPECT_EQ(server.stop(), 0);
  // Nobody finished a sign-in, so no record was written.
  EXPECT_FALSE(std::filesystem::exists(dir / "STUDENTS.DAT") && std::filesystem::file_size(dir / "STUDENTS.DAT") > 0);
}

}  // namespace
}  // namespace classroom::testing
