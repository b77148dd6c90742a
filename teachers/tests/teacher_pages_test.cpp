/*
 * Checks the teachers' pages as plain strings, with no server or browser. One group covers
 * decoding a posted form body and another the report page and its live JSON feed, which both take
 * a list of StudentStatus and a HelpRule. A third covers the rule that says why a student may need
 * help, and the last covers the class page with its confirmation step. The student() helper builds
 * a connected, signed-in status that the tests then alter, while a default StudentStatus stands
 * for a course where nobody has signed in yet.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "teachers/class_pages.h"
#include "teachers/teacher_pages.h"

namespace classroom {
namespace {

// Plus turns into a blank and %26 into an ampersand only after the body is split, so "a+b%26c%3D"
// stays one value, "a b&c=". When a name comes twice the last value wins, and a percent sign
// without two hex digits is kept as typed.
TEST(FormFields, DecodesTheFieldsOfAFormBody) {
  const struct {
    const char* body;
    std::map<std::string, std::string> fields;
  } cases[] = {
      {"unit=3&lesson=2", {{"unit", "3"}, {"lesson", "2"}}},
      {"password=a+b%26c%3D", {{"password", "a b&c="}}},
      {"seed=&count", {{"seed", ""}, {"count", ""}}},
      {"x=1&x=2", {{"x", "2"}}},
      {"bad=%zz%4", {{"bad", "%zz%4"}}},
      {"&&=&", {{"", ""}}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(form_fields(c.body), c.fields) << c.body;
}

// A student connected, signed in and working at `program`.
StudentStatus student(std::string first, std::string last, std::string program, int lesson, int mode) {
  StudentStatus out;
  out.first_name = std::move(first);
  out.last_name = std::move(last);
  out.program = std::move(program);
  out.lesson = lesson;
  out.mode = mode;
  out.connected = true;
  return out;
}

// The default status still counts as a running course, so three are reported although only two
// students have names.
TEST(TeacherPages, StudentNamesAreEscapedAndWhereaboutsNamed) {
  StudentStatus ann = student("Ann", "<b>Lee", "tamri11", 2, 3);
  // Only ann gets a watch id, and her row must link to it. Her three wrong answers in a row reach
  // the default HelpRule's limit, so her row also gets the help class.
  ann.watch_id = "w1";
  ann.tried = 3;
  ann.wrong_in_a_row = 3;
  StudentStatus bob = student("Bob", "Ray", "VESKO1", 0, 0);
  bob.connected = false;
  StudentStatus nobody{};
  const std::string page =
      teacher_report_page({ann, bob, nobody}, HelpRule{}, "<html><head></head><body>REPORT</body></html>");
  EXPECT_NE(page.find("&lt;b&gt;Lee"), std::string::npos);
  EXPECT_EQ(page.find("<b>Lee"), std::string::npos);
  EXPECT_NE(page.find("the volume 1 menu"), std::string::npos);
  EXPECT_NE(page.find("connection lost"), std::string::npos);
  EXPECT_NE(page.find("3 courses running"), std::string::npos);
  EXPECT_NE(page.find("REPORT"), std::string::npos);
  // Without scripts the page reloads itself; with them the feed keeps it live.
  EXPECT_NE(page.find("<noscript><meta http-equiv=\"refresh\""), std::string::npos);
  EXPECT_NE(page.find("<script src=\"/teacher.js\"></script>\n</body>"), std::string::npos);
  EXPECT_NE(page.find("<tr class=\"help\"><td>&lt;b&gt;Lee</td><td>Ann</td>"), std::string::npos) << page;
  // The right count was left at its default, so 3 tried reads as "0 of 3".
  EXPECT_NE(page.find("<td>0 of 3</td><td>3 wrong in a row</td><td>connected</td>"), std::string::npos);
  EXPECT_NE(page.find("href=\"/watch?student=w1\""), std::string::npos);
  EXPECT_EQ(whereabouts(nobody), "signing in");
  EXPECT_NE(whereabouts(ann).find("Practice"), std::string::npos) << whereabouts(ann);
}

TEST(TeacherPages, TheLiveFeedIsTheTableAsJsonWithEveryNameEscaped) {
  StudentStatus odd = student("A\"b\\c", std::string("d\x01\n", 3), "VESKO1", 0, 0);
  odd.watch_id = "w9";
  // The unsigned-in course raises the running count to 2 but gets no row. Each row has six cells
  // for seven headings, because the Screen column is carried by the separate "watch" field.
  EXPECT_EQ(teacher_live_json({odd, StudentStatus{}}, HelpRule{}),
            "{\"running\":\"2 courses running.\",\"headings\":[\"Last name\",\"First name\",\"Working at\","
            "\"Right\",\"May need help\",\"Page\",\"Screen\"],\"rows\":[{\"cells\":[\"d\\u0001\\u000a\","
            "\"A\\\"b\\\\c\",\"the volume 1 menu\",\"\",\"\",\"connected\"],\"help\":false,\"watch\":\"w9\"}]}");
  EXPECT_EQ(teacher_live_json({}, HelpRule{}),
            "{\"running\":\"0 courses running.\",\"headings\":[\"Last name\",\"First name\",\"Working at\","
            "\"Right\",\"May need help\",\"Page\",\"Screen\"],\"rows\":[]}");
}

TEST(HelpReason, MarksWrongAnswersInARowAndAStudentStuckInAProblem) {
  const HelpRule rule{.after_wrong = 3, .after_idle_minutes = 2};
  StudentStatus practising = student("Ann", "Lee", "tamri11", 1, 3);
  practising.in_answer = true;
  // Works on a copy of the baseline, so a change made for one case never leaks into the next.
  auto with = [&](auto change) {
    StudentStatus student = practising;
    change(student);
    return help_reason(student, rule);
  };
  const struct {
    const char* what;
    std::string reason;
  } cases[] = {
      {"two wrong", with([](StudentStatus& s) { s.wrong_in_a_row = 2; })},
      {"three wrong", with([](StudentStatus& s) { s.wrong_in_a_row = 3; })},
      {"three wrong in the test", with([](StudentStatus& s) { s.wrong_in_a_row = 3, s.mode = 4; })},
      {"wrong steps with help are not counted", with([](StudentStatus& s) { s.wrong_in_a_row = 5, s.mode = 2; })},
      {"idle just under", with([](StudentStatus& s) { s.seconds_since_key = 119; })},
      {"idle at the limit", with([](StudentStatus& s) { s.seconds_since_key = 120; })},
      {"idle long", with([](StudentStatus& s) { s.seconds_since_key = 301; })},
      {"idle a minute under a rule of one", [&] {
         // 61 seconds is past the one-minute limit and is rounded down, which also checks the
         // singular "1 minute".
         StudentStatus s = practising;
         s.seconds_since_key = 61;
         return help_reason(s, HelpRule{.after_wrong = 3, .after_idle_minutes = 1});
       }()},
      {"idle but not in a problem", with([](StudentStatus& s) { s.seconds_since_key = 600, s.in_answer = false; })},
      {"idle seconds under a short rule", [&] {
         // A limit of 0.1 minutes is 6 seconds, so 7.5 is over it; idle times below a minute are
         // told in whole seconds, here 7.
         StudentStatus s = practising;
         s.seconds_since_key = 7.5;
         return help_reason(s, HelpRule{.after_wrong = 3, .after_idle_minutes = 0.1});
       }()},
      {"idle with the page lost", with([](StudentStatus& s) { s.seconds_since_key = 600, s.connected = false; })},
      {"not signed in", with([](StudentStatus& s) { s.wrong_in_a_row = 9, s.first_name.clear(); })},
  };
  // Paired with the cases by position, so a new case needs its text at the same index here. Idle
  // time is rounded down to minutes: 301 seconds gives 5.
  const char* const expected[] = {"", "3 wrong in a row", "3 wrong in a row", "", "", "no key for 2 minutes",
                                  "no key for 5 minutes", "no key for 1 minute", "", "no key for 7 seconds", "", ""};
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].reason, expected[i]) << cases[i].what;
}

TEST(ClassPages, TheConfirmationResendsTheFormEscapedWithConfirmSet) {
  // The question and the student field both hold markup, so the search for a raw <b> below covers
  // the visible text as well as the hidden input.
  const std::string page = confirm_page("7B", "remove", "Remove \"<b>\", Ann?",
                                        {{"token", "ab12"}, {"student", "\"<b>\", Ann"}, {"confirm", "no"}});
  EXPECT_NE(page.find("action=\"/teacher/class/remove\""), std::string::npos) << page;
  EXPECT_NE(page.find("<input type=\"hidden\" name=\"token\" value=\"ab12\">"), std::string::npos);
  EXPECT_NE(page.find("name=\"student\" value=\"&quot;&lt;b&gt;&quot;, Ann\""), std::string::npos) << page;
  EXPECT_NE(page.find("name=\"confirm\" value=\"yes\""), std::string::npos);
  EXPECT_EQ(page.find("value=\"no\""), std::string::npos) << "the old confirm field is not sent again";
  EXPECT_EQ(page.find("<b>"), std::string::npos);
}

TEST(ClassPages, EveryChangingFormOfTheClassPageCarriesTheToken) {
  // The class is empty, yet all the forms must still be on the page.
  const std::string page = class_page({.title = "", .form_token = "t0k", .members = {}, .changes = {}, .fault = ""});
  std::size_t forms = 0;
  for (std::size_t at = page.find("<form"); at != std::string::npos; at = page.find("<form", at + 1)) {
    ++forms;
    // Cuts out one form up to its closing tag, so a token in a neighbouring form cannot satisfy
    // the check for this one.
    const std::string form = page.substr(at, page.find("</form>", at) - at);
    EXPECT_NE(form.find("method=\"post\""), std::string::npos) << form;
    EXPECT_NE(form.find("name=\"token\" value=\"t0k\""), std::string::npos) << form;
  }
  EXPECT_EQ(forms, 7u) << "import, rename, reset, undo, remove, restore, sign out";
}

}  // namespace
}  // namespace classroom
