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

#include "shared/messages.h"
#include "teachers/class_status.h"

namespace classroom {

inline constexpr int teacher_page_refresh_seconds = 10;

// The language a teacher's page is written in, and whether its request
// named it (?lang=), so that the page's own links and forms carry it on:
// a browser's own choice comes again with every request without help.
struct PageLanguage {
  course::Language language = course::Language::english;
  bool named = false;
};

// The page's language for a request: `query`'s lang= when it names a
// language the course has, else the first of `accept_language`'s languages
// (an Accept-Language header: "es-MX,es;q=0.9,en;q=0.5", in its order,
// those with q=0 left out) that the course has, else `fallback` (the
// server's own).
PageLanguage page_language(std::string_view query, std::string_view accept_language, course::Language fallback);
// `target` (a path, perhaps with a query) as the page's own link: with the
// language added to its query when the request named it.
std::string page_link(std::string_view target, const PageLanguage& language);

// The fields of an application/x-www-form-urlencoded body or query
// ("a=1&b=x%20y"); a later field of the same name wins.
std::map<std::string, std::string> form_fields(std::string_view text);

// `text` with HTML's special characters written as references.
std::string html_text(std::string_view text);

// The head of a teacher's page and its heading: `title`, or the course's
// name when "", and `what` the page is for after it.
// `what` is already in the page's language; <html lang> names it.
std::string teacher_page_start(std::string_view title, std::string_view what, const PageLanguage& language = {});
// With a field for the teacher's name when `asks_name`.
std::string teacher_sign_in_page(bool after_failure, bool asks_name = false, std::string_view title = {},
                                 const PageLanguage& language = {});
// The button that signs the teacher out, with the sign-in's form token.
std::string sign_out_form(std::string_view form_token, const PageLanguage& language = {});
// `report_html` is the class report page as `algebra report --html` writes
// it; the page adds who is signed in now and the teacher's links to it
// (signing out with `form_token` when one is given), under `title` when
// one is given. The report itself is the element #class-report, which the
// page's script fetches again when the feed says that a student's work
// was stored. `report_html` is in `language` already.
std::string teacher_report_page(const std::vector<StudentStatus>& students, const HelpRule& help,
                                const std::string& report_html, std::string_view title = {},
                                std::string_view form_token = {}, const PageLanguage& language = {});
// The live feed's message: the same table as the report page's, as JSON
// ({"running":"2 courses running.","headings":[...],"rows":[{"cells":[...],
// "help":true,"watch":"ID"}]}), for /teacher.js to draw, in `language`.
std::string teacher_live_json(const std::vector<StudentStatus>& students, const HelpRule& help,
                              course::Language language = course::Language::english);
// `fault` is in the page's language already ("": none).
std::string worksheet_form_page(std::string_view fault, const PageLanguage& language = {});
// The watching view's page file (/watch) in `language`: its <html lang>
// and its status line until the view's script writes its own; English:
// the file as it is.
std::string watch_page(std::string_view page_file, course::Language language);
// Where a student is, in words: "Real Numbers, Lesson 2 name, Practice",
// "the volume 1 menu", "signing in".
std::string whereabouts(const StudentStatus& student, course::Language language = course::Language::english);

}  // namespace classroom
