// Several named teachers, and the class managed from the teacher's page,
// through the real `algebra serve`: who may change a record (the signed-in
// cookie and its own form token), what a change from the page writes to the
// records and to CHANGES.LOG, and the password file's teacher lines.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/file_store.h"
#include "testing/classroom_client.h"
#include "testing/headless_run.h"

namespace classroom::testing {
namespace {

// `algebra serve --hash-password FILE [--teacher NAME]` with `password` on
// its standard input; its exit status.
int hash_password(const std::filesystem::path& file, const std::string& teacher, const std::string& password) {
  const std::string command = "printf '%s\\n' '" + password + "' | " + std::string(ALGEBRA_EXECUTABLE) +
                              " serve --hash-password '" + file.string() + "'" +
                              (teacher.empty() ? "" : " --teacher '" + teacher + "'") + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string file_text(const std::filesystem::path& path) {
  std::string text;
  if (platform::read_file_at_path(path, text) != 0) return "(none)";
  return text;
}

// The "Cookie: ..." header line of a sign-in, "" when refused.
std::string signed_in_cookie(unsigned short port, const std::string& form) {
  const std::string answer = http_post(port, "/teacher/sign-in", form);
  if (status_of(answer) != 303) return {};
  const std::string set_cookie = header_of(answer, "Set-Cookie");
  return "Cookie: " + set_cookie.substr(0, set_cookie.find(';')) + "\r\n";
}

// The form token that the class page gives the sign-in of `cookie`.
std::string form_token(unsigned short port, const std::string& cookie) {
  const std::string page = http_get(port, "/teacher/class", cookie);
  const std::string marker = "name=\"token\" value=\"";
  const auto at = page.find(marker);
  if (at == std::string::npos) return {};
  const auto start = at + marker.size();
  return page.substr(start, page.find('"', start) - start);
}

std::string students_list(const std::filesystem::path& dir) {
  return command_output(std::string(ALGEBRA_EXECUTABLE) + " students list --data-dir '" + dir.string() + "'");
}

// A server on a fresh data directory with the teachers Ann Lee (password
// "ann pw") and Bo (password "bo pw").
struct TwoTeachers {
  explicit TwoTeachers(std::vector<std::string> more = {}) : dir(course::testing::make_temp_dir()) {
    const auto passwords = dir / "teachers";
    EXPECT_EQ(hash_password(passwords, "Ann Lee", "ann pw"), 0);
    EXPECT_EQ(hash_password(passwords, "Bo", "bo pw"), 0);
    std::vector<std::string> args{"--data-dir", dir.string(), "--teacher-password-file", passwords.string()};
    args.insert(args.end(), more.begin(), more.end());
    server.emplace(args);
  }
  unsigned short port() const { return server->port(); }
  std::filesystem::path dir;
  std::optional<ServerProcess> server;
};

TEST(TeacherPasswordFile, HashPasswordWithTeacherAddsOrReplacesOnlyThatLine) {
  const auto dir = course::testing::make_temp_dir();
  const auto file = dir / "teachers";
  ASSERT_EQ(hash_password(file, "ann", "one"), 0);
  ASSERT_EQ(hash_password(file, "bob", "two"), 0);
  const std::string two = file_text(file);
  ASSERT_TRUE(two.starts_with("ann:$argon2")) << two;
  const std::string bob_line = two.substr(two.find("\nbob:") + 1);
  EXPECT_TRUE(bob_line.starts_with("bob:$argon2")) << two;
  EXPECT_EQ(two.find("one"), std::string::npos);

  ASSERT_EQ(hash_password(file, "ann", "three"), 0);
  const std::string replaced = file_text(file);
  EXPECT_TRUE(replaced.starts_with("ann:$argon2")) << replaced;
  EXPECT_NE(replaced.substr(0, replaced.find('\n')), two.substr(0, two.find('\n'))) << "ann's new hash";
  EXPECT_TRUE(replaced.ends_with("\n" + bob_line)) << "bob's line kept as it was, in its place";

  // A name the file cannot hold, and a file of one unnamed password, are left alone.
  EXPECT_EQ(hash_password(file, "a:b", "x"), 2);
  EXPECT_EQ(file_text(file), replaced);
  const auto unnamed = dir / "unnamed";
  ASSERT_EQ(hash_password(unnamed, "", "old"), 0);
  const std::string old_form = file_text(unnamed);
  EXPECT_EQ(hash_password(unnamed, "ann", "new"), 1);
  EXPECT_EQ(file_text(unnamed), old_form);
}

TEST(TeacherPasswordFile, TwoNamedTeachersSignInEachWithTheirOwnPassword) {
  TwoTeachers server;
  ASSERT_TRUE(server.server->started());
  const std::string form = http_get(server.port(), "/teacher");
  EXPECT_EQ(status_of(form), 401);
  EXPECT_NE(form.find("name=\"name\""), std::string::npos) << "the sign-in asks for the name";

  const struct {
    const char* form;
    bool right;
  } cases[] = {
      {"name=Ann+Lee&password=ann+pw", true},
      {"name=Bo&password=bo+pw", true},
      {"name=Ann+Lee&password=bo+pw", false},  // another teacher's password
      {"name=ann+lee&password=ann+pw", false}, // names are as written
      {"name=Cy&password=ann+pw", false},
      {"password=ann+pw", false},              // no name: the file has none unnamed
  };
  for (const auto& c : cases) EXPECT_EQ(!signed_in_cookie(server.port(), c.form).empty(), c.right) << c.form;
  EXPECT_EQ(server.server->stop(), 0);
}

TEST(TeacherClass, AChangeNeedsTheSignedInCookieAndItsOwnFormToken) {
  TwoTeachers server;
  ASSERT_TRUE(server.server->started());
  const std::string ann = signed_in_cookie(server.port(), "name=Ann+Lee&password=ann+pw");
  const std::string bo = signed_in_cookie(server.port(), "name=Bo&password=bo+pw");
  ASSERT_FALSE(ann.empty());
  ASSERT_FALSE(bo.empty());
  const std::string token = form_token(server.port(), ann);
  ASSERT_EQ(token.size(), 32u);
  const std::string bo_token = form_token(server.port(), bo);
  ASSERT_NE(bo_token, token);
  ASSERT_EQ(status_of(http_post(server.port(), "/teacher/class/import", "token=" + token + "&list=Kim,Dee", ann)), 200);
  ASSERT_NE(students_list(server.dir).find("Kim, Dee"), std::string::npos);

  const std::string rename = "student=Kim%2C+Dee&new=Kim%2C+Dina";
  const struct {
    const char* name;
    std::string cookie, body;
    int status;
  } cases[] = {
      {"no cookie", "", "token=" + token + "&" + rename, 401},
      {"an unknown cookie", "Cookie: algebra_teacher=" + token + "\r\n", "token=" + token + "&" + rename, 401},
      {"no token", ann, rename, 403},
      {"a wrong token", ann, "token=" + std::string(32, '0') + "&" + rename, 403},
      {"a token cut short", ann, "token=" + token.substr(0, 31) + "&" + rename, 403},
      {"another sign-in's token", ann, "token=" + bo_token + "&" + rename, 403},
      {"the right token from another site", ann + "Origin: http://elsewhere.example\r\n",
       "token=" + token + "&" + rename, 403},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(status_of(http_post(server.port(), "/teacher/class/rename", c.body, c.cookie)), c.status) << c.name;
    EXPECT_NE(students_list(server.dir).find("Kim, Dee"), std::string::npos) << c.name << ": nothing changed";
  }
  EXPECT_EQ(status_of(http_get(server.port(), "/teacher/class/rename?token=" + token + "&" + rename, ann)), 404)
      << "a change is never a GET";
  EXPECT_EQ(status_of(http_post(server.port(), "/teacher/class/rename", "token=" + token + "&" + rename, ann)), 200);
  EXPECT_NE(students_list(server.dir).find("Kim, Dina"), std::string::npos);
  EXPECT_EQ(server.server->stop(), 0);
}

TEST(TeacherClass, ChangesFromThePageAreTheCommandsWithTheTeachersNameInTheLog) {
  TwoTeachers server({"--title", "Class 7B <algebra>"});
  ASSERT_TRUE(server.server->started());
  const std::string cookie = signed_in_cookie(server.port(), "name=Ann+Lee&password=ann+pw");
  const std::string token = "token=" + form_token(server.port(), cookie);
  const auto post = [&](const std::string& action, const std::string& fields) {
    return http_post(server.port(), "/teacher/class/" + action, token + "&" + fields, cookie);
  };
  EXPECT_NE(http_get(server.port(), "/teacher", cookie).find("<h1>Class 7B &lt;algebra&gt;</h1>"), std::string::npos);

  // A list with a faulty line adds nobody and says why, as the command does.
  const std::string faulty = post("import", "list=last%2Cfirst%0D%0AKim%2CDee%0D%0ANoFirstName%0D%0A");
  EXPECT_EQ(status_of(faulty), 409);
  EXPECT_NE(faulty.find("line 3: no name the sign-in takes"), std::string::npos) << faulty;
  EXPECT_EQ(students_list(server.dir), "");
  EXPECT_EQ(status_of(post("import", "list=Kim%2CDee%0ALo%2CEve%0A")), 200);

  const std::string renamed = post("rename", "student=kim%2C+dee&new=Kim%2C+Dina");
  EXPECT_EQ(status_of(renamed), 200);
  EXPECT_NE(renamed.find("Kim, Dee is now Kim, Dina"), std::string::npos) << renamed;
  const std::string taken = post("rename", "student=Lo%2C+Eve&new=Kim%2C+Dina");
  EXPECT_EQ(status_of(taken), 409);
  EXPECT_NE(taken.find("the name Kim, Dina is taken already"), std::string::npos) << taken;

  // Remove asks first; only the confirmed form removes.
  const std::string asked = post("remove", "student=Lo%2C+Eve");
  EXPECT_EQ(status_of(asked), 200);
  EXPECT_NE(asked.find("name=\"confirm\" value=\"yes\""), std::string::npos) << asked;
  EXPECT_NE(asked.find(token.substr(6)), std::string::npos) << "the confirmation carries the token";
  EXPECT_NE(students_list(server.dir).find("Lo, Eve\tSTUDENTS.DAT"), std::string::npos);
  EXPECT_EQ(status_of(post("remove", "student=Lo%2C+Eve&confirm=yes")), 200);
  EXPECT_EQ(students_list(server.dir), "Kim, Dina\tSTUDENTS.DAT\nLo, Eve\tremoved\n");

  const std::string log = file_text(server.dir / "CHANGES.LOG");
  EXPECT_NE(log.find("\tAnn Lee\trename\tKim\tDee\tnames\tKim, Dee\tKim, Dina\t.\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\tAnn Lee\tremove\tLo\tEve\t"), std::string::npos) << log;
  const std::string page = http_get(server.port(), "/teacher/class", cookie);
  const auto removal = page.find("<td>remove</td>");
  const auto rename = page.find("<td>rename</td>");
  const auto import = page.find("<td>import</td>");
  EXPECT_TRUE(removal < rename && rename < import && import != std::string::npos) << "most recent first: " << page;
  EXPECT_EQ(server.server->stop(), 0);
}

// A form as a browser sends one with a file field: `fields` as parts, the
// last of them the file `csv`.
std::string multipart_post(unsigned short port, const std::string& cookie,
                           const std::vector<std::pair<std::string, std::string>>& fields, const std::string& csv) {
  const std::string boundary = "----formBoundary7MA4YWxk";
  std::string body;
  for (const auto& [name, value] : fields)
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
  body += "--" + boundary +
          "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"7b.csv\"\r\nContent-Type: text/csv\r\n\r\n" +
          csv + "\r\n--" + boundary + "--\r\n";
  return http_exchange(port, "POST /teacher/class/import HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + cookie +
                                 "Content-Type: multipart/form-data; boundary=" + boundary +
                                 "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

TEST(TeacherClass, AClassListChosenAsAFileIsImportedByTheCommandsRulesWithinItsBound) {
  TwoTeachers server;
  ASSERT_TRUE(server.server->started());
  const std::string cookie = signed_in_cookie(server.port(), "name=Ann+Lee&password=ann+pw");
  const std::string token = form_token(server.port(), cookie);
  EXPECT_NE(http_get(server.port(), "/teacher/class", cookie).find("enctype=\"multipart/form-data\""),
            std::string::npos);

  // A faulty line refuses the whole file, by its line number, as `students import` does.
  const std::string faulty = multipart_post(server.port(), cookie, {{"token", token}, {"list", ""}},
                                            "\xEF\xBB\xBFlast,first,class\r\nKim,Dee\r\n\"Lo\",Eve,CLASSROOM7\r\n");
  EXPECT_EQ(status_of(faulty), 409);
  EXPECT_NE(faulty.find("line 3: the class &quot;CLASSROOM7&quot; is no progress file name"), std::string::npos) << faulty;
  EXPECT_EQ(students_list(server.dir), "");
  // Without the token a file changes nothing either.
  EXPECT_EQ(status_of(multipart_post(server.port(), cookie, {{"list", ""}}, "Kim,Dee\r\n")), 403);
  // The file wins over a pasted list; its CR LF lines and byte-order mark are the command's too.
  const std::string added = multipart_post(server.port(), cookie, {{"token", token}, {"list", "Ray,Bob"}},
                                           "\xEF\xBB\xBFlast,first,class\r\nKim,Dee\r\n\"Lo\",Eve,7B\r\n");
  EXPECT_EQ(status_of(added), 200) << added;
  EXPECT_NE(added.find("2 students added"), std::string::npos) << added;
  EXPECT_EQ(students_list(server.dir), "Lo, Eve\t7B.DAT\nKim, Dee\tSTUDENTS.DAT\n");
  const std::string nothing = multipart_post(server.port(), cookie, {{"token", token}, {"list", ""}}, "");
  EXPECT_EQ(status_of(nothing), 400);
  EXPECT_NE(nothing.find("choose the class list&#39;s file, or paste the list"), std::string::npos) << nothing;

  // Past the bound: refused with the reason, whether the body says its
  // size first or the file alone is too large; a body that large from
  // anyone not signed in is a plain refusal.
  const std::string too_large = "the class list is larger than 256 KiB; split it into smaller lists";
  const std::string huge(300 * 1024, 'x');
  const std::string over_bound(256 * 1024 + 1, 'x');
  for (const std::string* csv : {&huge, &over_bound}) {
    const std::string answer = multipart_post(server.port(), cookie, {{"token", token}}, *csv);
    EXPECT_EQ(status_of(answer), 413) << csv->size();
    EXPECT_NE(answer.find(too_large), std::string::npos) << answer.substr(0, 600);
  }
  const std::string stranger = multipart_post(server.port(), "", {{"token", token}}, std::string(20 * 1024, 'x'));
  EXPECT_EQ(status_of(stranger), 413);
  EXPECT_EQ(body_of(stranger), "Request too large.\n");
  EXPECT_EQ(students_list(server.dir), "Lo, Eve\t7B.DAT\nKim, Dee\tSTUDENTS.DAT\n");
  EXPECT_EQ(server.server->stop(), 0);
}

// A student signed in on the server right now holds work in their course's
// memory: a change to them from the page is refused; forced, their course
// stores the work and ends first, so nothing is lost and no later save of
// the course brings the old names back.
TEST(TeacherClass, AStudentSignedInInACourseNowIsRefusedOrTheirCourseStoresAndEndsFirst) {
  TwoTeachers server({"--start", "VESKO1", "--seed", "5"});
  ASSERT_TRUE(server.server->started());
  const std::string cookie = signed_in_cookie(server.port(), "name=Bo&password=bo+pw");
  const std::string token = "token=" + form_token(server.port(), cookie);
  const auto post = [&](const std::string& action, const std::string& fields) {
    return http_post(server.port(), "/teacher/class/" + action, token + "&" + fields, cookie);
  };
  // Eve signs in and leaves: user.dat names Dee, the last to sign in, but
  // Eve's course runs on with a wrong answer in memory.
  StudentClient eve(server.port());
  eve.start();
  eve.type_all(sign_in_and_practise("eve", "lo"));
  eve.type_all(wrong_answer);
  StudentClient dee(server.port());
  dee.start();
  dee.type_all(sign_in_and_practise("dee", "kim"));
  dee.type_all(wrong_answer);
  ASSERT_FALSE(eve.read_until("wait").empty());
  ASSERT_FALSE(dee.read_until("wait").empty());
  const std::string list = students_list(server.dir);
  ASSERT_EQ(list, "Lo, Eve\tSTUDENTS.DAT\nKim, Dee\tSTUDENTS.DAT\n");

  const struct {
    const char* action;
    std::string fields;
  } refused[] = {
      {"rename", "student=Lo%2C+Eve&new=Lo%2C+Eva"},
      {"remove", "student=Lo%2C+Eve&confirm=yes"},
      {"reset", "student=Lo%2C+Eve&unit=3&lesson=all&confirm=yes"},
  };
  for (const auto& c : refused) {
    const std::string answer = post(c.action, c.fields);
    EXPECT_EQ(status_of(answer), 409) << c.action;
    EXPECT_NE(answer.find("Lo, Eve is signed in on this server right now"), std::string::npos) << answer;
  }
  EXPECT_EQ(students_list(server.dir), list) << "nothing changed";
  EXPECT_EQ(file_text(server.dir / "CHANGES.LOG"), "(none)");

  // Forced: each course ends, its work stored before the change.
  EXPECT_EQ(status_of(post("rename", "student=Lo%2C+Eve&new=Lo%2C+Eva&force=yes")), 200);
  EXPECT_EQ(eve.read_until("ended"), "ended");
  EXPECT_EQ(status_of(post("remove", "student=Kim%2C+Dee&force=yes&confirm=yes")), 200);
  EXPECT_EQ(dee.read_until("ended"), "ended");
  EXPECT_EQ(students_list(server.dir), "Lo, Eva\tSTUDENTS.DAT\nKim, Dee\tremoved\n");
  EXPECT_EQ(tried_by_student(server.dir), (std::map<std::string, int>{{"lo eva", 1}})) << "Eve's answer is Eva's";

  // The new name signs in to that work; the old one is a new student.
  StudentClient again(server.port());
  again.start();
  again.type_all(sign_in_and_practise("eve", "lo"));
  again.type_all(answers_then_menu(2));
  ASSERT_FALSE(again.read_until("wait").empty());
  EXPECT_EQ(tried_by_student(server.dir), (std::map<std::string, int>{{"lo eva", 1}, {"lo eve", 2}}));
  EXPECT_EQ(status_of(post("restore", "student=Kim%2C+Dee")), 200) << "the removed record was not taken again";
  EXPECT_EQ(server.server->stop(), 0);
  EXPECT_EQ(students_list(server.dir), "Lo, Eva\tSTUDENTS.DAT\nKim, Dee\tSTUDENTS.DAT\nLo, Eve\tSTUDENTS.DAT\n")
      << "no stop of a course brings an old name back";
}

TEST(TeacherClass, ThePageShowsWhatTheClassGetsWrongAsTheAttemptsReportCounts) {
  TwoTeachers server({"--start", "VESKO1", "--seed", "5"});
  ASSERT_TRUE(server.server->started());
  StudentClient dee(server.port());
  dee.start();
  dee.type_all(sign_in_and_practise("dee", "kim"));
  dee.type_all(wrong_answer);
  dee.type_all(back_to_menu);
  ASSERT_FALSE(dee.read_until("wait").empty());
  const std::string cookie = signed_in_cookie(server.port(), "name=Bo&password=bo+pw");
  const std::string page = http_get(server.port(), "/teacher/attempts", cookie);
  ASSERT_EQ(status_of(page), 200);
  const std::string csv =
      command_output(std::string(ALGEBRA_EXECUTABLE) + " report --attempts - --no-bom --data-dir '" +
                     server.dir.string() + "'");
  // The report's one wrong answer: unit,lesson,expected,typed as the page's row.
  const auto row = csv.find("wrong answer,,,,");
  ASSERT_NE(row, std::string::npos) << csv;
  std::vector<std::string> fields;
  std::string line = csv.substr(row, csv.find("\r\n", row) - row);
  for (std::size_t at = 0; at != std::string::npos;) {
    const auto comma = line.find(',', at);
    std::string field = line.substr(at, comma == std::string::npos ? comma : comma - at);
    if (field.starts_with("'")) field.erase(0, 1);  // the CSV's guard before a leading sign
    fields.push_back(field);
    at = comma == std::string::npos ? comma : comma + 1;
  }
  ASSERT_GE(fields.size(), 10u) << line;
  const std::string cells = "<tr><td>" + fields[4] + "</td><td>" + fields[5] + "</td><td>" + fields[7] +
                            "</td><td>" + fields[8] + "</td><td>" + fields[9] + "</td></tr>";
  EXPECT_NE(page.find(cells), std::string::npos) << cells << "\n" << page;
  EXPECT_NE(page.find("<td>Kim</td><td>Dee</td>"), std::string::npos) << "the student's history";
  EXPECT_EQ(server.server->stop(), 0);
}

}  // namespace
}  // namespace classroom::testing
