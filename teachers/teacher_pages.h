// The pages of the classroom server's teacher: the sign-in, the class
// report with who works where right now, and the worksheet form. Plain
// HTML; on the report page a script (/teacher.js) keeps the table of who
// is signed in live from the server's feed, and without scripts the page
// reloads itself instead.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "teachers/class_status.h"

namespace classroom {

inline constexpr int teacher_page_refresh_seconds = 10;

// The fields of an application/x-www-form-urlencoded body or query
// ("a=1&b=x%20y"); a later field of the same name wins.
std::map<std::string, std::string> form_fields(std::string_view text);

// `text` with HTML's special characters written as references.
std::string html_text(std::string_view text);

// The head of a teacher's page and its heading: `title`, or the course's
// name when "", and `what` the page is for after it.
std::string teacher_page_start(std::string_view title, std::string_view what);
// With a field for the teacher's name when `asks_name`.
std::string teacher_sign_in_page(bool after_failure, bool asks_name = false, std::string_view title = {});
// The button that signs the teacher out, with the sign-in's form token.
std::string sign_out_form(std::string_view form_token);
// `report_html` is the class report page as `algebra report --html` writes
// it; the page adds who is signed in now and the teacher's links to it
// (signing out with `form_token` when one is given), under `title` when
// one is given. The report itself is the element #class-report, which the
// page's script fetches again when the feed says that a student's work
// was stored.
std::string teacher_report_page(const std::vector<StudentStatus>& students, const HelpRule& help,
                                const std::string& report_html, std::string_view title = {},
                                std::string_view form_token = {});
// The live feed's message: the same table as the report page's, as JSON
// ({"running":"2 courses running.","headings":[...],"rows":[{"cells":[...],
// "help":true,"watch":"ID"}]}), for /teacher.js to draw.
std::string teacher_live_json(const std::vector<StudentStatus>& students, const HelpRule& help);
std::string worksheet_form_page(std::string_view fault);
// Where a student is, in words: "Real Numbers, Lesson 2 name, Practice",
// "the volume 1 menu", "signing in".
std::string whereabouts(const StudentStatus& student);

}  // namespace classroom
