/*
 * Builds the teacher's side of a classroom server as strings: the sign-in page, the class report
 * with the table of who is signed in, the JSON feed for that table, the watch page and the
 * worksheet form. form_fields and page_language read a request, and page_link carries a language
 * named in the address on to the links and forms. The students' statuses pass through live_table,
 * which asks whereabouts and help_reason for its texts; teacher_report_page and teacher_live_json
 * both draw on that table, so page and feed show the same cells. No function here keeps state
 * between calls.
 */
#include "teachers/teacher_pages.h"

#include <array>
#include <cctype>

#include "teachers/class_report.h"
#include "shared/course_catalogue.h"
#include "shared/record_format.h"

namespace classroom {

using course::format_message;
using course::Language;
using course::tr_utf8;

// The value form of menu::append_html_text, so that escaped text can stand inside the long string
// expressions below, which use it for attribute values as well as for text between tags.
std::string html_text(std::string_view text) {
  std::string out;
  menu::append_html_text(out, text);
  return out;
}

namespace {

// N_ only marks the text for translation; teacher_page_start looks it up with tr_utf8, once the
// page's language is known.
const char* const course_name = N_("Algebra 1");

// Gives -1 for a character that is no hex digit, which url_decoded tests for before it uses the
// value.
int hex_value(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// Decodes form data in one pass: '+' becomes a blank and %XX the byte it names, so "%4A" gives 4 *
// 16 + 10 = 74, 'J'. A '%' without two hex digits after it stays as it is, as in "50%".
std::string url_decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
               hex_value(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      // Passes over the two digits just used. Decoded bytes are not read again, so "%2541" becomes
      // "%41" and not "A".
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The modes as the course's mode menu names them, the unit test for 4.
std::string_view mode_name(int mode, Language language) {
  static constexpr std::array<std::string_view, 4> names{N_("Lesson and Demonstration"), N_("Examples with help"),
                                                         N_("Practice"), N_("Unit test")};
  // A mode outside 1..4 gives an empty view, which whereabouts takes as "no mode to show".
  return mode >= 1 && mode <= 4 ? tr_utf8(language, names[static_cast<std::size_t>(mode - 1)]) : std::string_view();
}

// Cuts blanks only, not tabs; text of blanks alone gives an empty view. The result points into
// `text`, which must outlive it.
std::string_view without_trailing_blanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

std::string_view without_outer_blanks(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  // A first character that is not blank means there is a last one too, so the length cannot wrap:
  // for " es " the start is 1, the last is 2 and the length 2.
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// True for an Accept-Language item's parameters that hold q=0 ("q=0.0",
// "q=0.000" too): the browser's user refuses that language.
bool refused_by_weight(std::string_view parameters) {
  while (!parameters.empty()) {
    const std::size_t end = parameters.find(';');
    const std::string_view parameter = without_outer_blanks(parameters.substr(0, end));
    // The size test keeps a bare "q=" from passing as a zero weight. After that, a value of
    // nothing but zeros and points refuses the language: "q=0.0" does, "q=0.5" does not because of
    // its 5.
    if (parameter.size() > 2 && (parameter[0] == 'q' || parameter[0] == 'Q') && parameter[1] == '=')
      return parameter.find_first_not_of("0.", 2) == std::string_view::npos;
    if (end == std::string_view::npos) break;
    parameters.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace

// Splits at '&' and at the first '=' before decoding, so an encoded "%26" or "%3D" stays part of
// its value. A name given twice keeps its last value, and one without '=' gets an empty value:
// "a=1&b&a=2" gives "2" for a and "" for b.
std::map<std::string, std::string> form_fields(std::string_view text) {
  std::map<std::string, std::string> fields;
  while (!text.empty()) {
    const std::size_t end = text.find('&');
    const std::string_view pair = text.substr(0, end);
    const std::size_t equals = pair.find('=');
    // Skips the empty pair left by "&&" or a leading '&', which would otherwise add a field with
    // an empty name.
    if (!pair.empty())
      fields[url_decoded(pair.substr(0, equals))] =
          equals == std::string_view::npos ? std::string() : url_decoded(pair.substr(equals + 1));
    // The last pair must leave the loop here: npos + 1 is 0, so remove_prefix would take nothing
    // away and the loop would not end. The loops over the Accept-Language items and their
    // parameters break for the same reason.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return fields;
}

// Tries the query's `lang`, then the Accept-Language items in the order they are written, then
// `fallback`. Only a language from the query is marked as named, which is what page_link goes by.
// An item's weight counts only when it is zero.
PageLanguage page_language(std::string_view query, std::string_view accept_language, Language fallback) {
  const auto fields = form_fields(query);
  // A `lang` that language_named does not know is no error; the choice goes on to the header.
  if (const auto lang = fields.find("lang"); lang != fields.end())
    if (const auto named = course::language_named(lang->second)) return {*named, true};
  while (!accept_language.empty()) {
    const std::size_t end = accept_language.find(',');
    const std::string_view item = accept_language.substr(0, end);
    const std::size_t parameters = item.find(';');
    // "es-MX" names Spanish as "es_MX" does.
    const std::string_view tag = without_outer_blanks(item.substr(0, parameters));
    const auto language = course::language_named(tag.substr(0, tag.find('-')));
    // A refused or unknown language is passed over without ending the search, so "es;q=0,en" can
    // still give English.
    if (language && !(parameters != std::string_view::npos && refused_by_weight(item.substr(parameters + 1))))
      return {*language, false};
    if (end == std::string_view::npos) break;
    accept_language.remove_prefix(end + 1);
  }
  return {fallback, false};
}

// Adds the language only when the address named it; one taken from the header or the fallback is
// found anew at the next request. "/teacher" becomes "/teacher?lang=es", while "/watch?student=3"
// gets "&lang=es". The link is not escaped yet, so callers pass it through html_text for an
// attribute.
std::string page_link(std::string_view target, const PageLanguage& language) {
  std::string link(target);
  if (language.named)
    link += (target.find('?') == std::string_view::npos ? "?lang=" : "&lang=") +
            std::string(course::language_code(language.language));
  return link;
}

// Goes from the least known to the most exact: no first name yet, a program that is not in the
// catalogue (shown by its own name, untranslated), the startup or a volume menu, and last a unit
// with its lesson and mode, joined by commas.
std::string whereabouts(const StudentStatus& student, Language language) {
  if (student.first_name.empty()) return std::string(tr_utf8(language, "signing in"));
  const course::CatalogueRow* row = course::find_catalogue_row(student.program);
  if (row == nullptr) return student.program;
  switch (row->kind) {
    case course::ProgramKind::startup: return std::string(tr_utf8(language, "starting"));
    case course::ProgramKind::volume_menu:
      return format_message(tr_utf8(language, "the volume {1} menu"), {std::to_string(row->volume)});
    case course::ProgramKind::unit: break;
  }
  // tr_utf8 gets the title without its trailing blanks, so the translations must be keyed by the
  // trimmed text; the same holds for the contents items below.
  std::string out(tr_utf8(language, without_trailing_blanks(row->title)));
  // The unit test is settled before `lesson` is looked at, so a lesson number left in the status
  // does not show beside it.
  if (student.mode == 4) return out + ", " + std::string(mode_name(4, language));
  // The lesson number is itself the index, so entry 0 of contents_items is not used here. A number
  // outside 1..5, such as 0, is shown as the unit's contents.
  if (student.lesson >= 1 && student.lesson <= 5) {
    out += ", ";
    out += tr_utf8(language, without_trailing_blanks(row->contents_items[static_cast<std::size_t>(student.lesson)]));
    // Without a mode name the text ends at the lesson, with no comma left hanging.
    if (!mode_name(student.mode, language).empty()) out += ", " + std::string(mode_name(student.mode, language));
  } else {
    out += ", ";
    out += tr_utf8(language, "the unit's contents");
  }
  return out;
}

// Writes the page up to and including its <h1> and leaves <body> open, so each caller must end
// with </body></html>. An empty `title` gives the course's name; `title` and `what` are escaped
// here and must come in as plain text.
std::string teacher_page_start(std::string_view title, std::string_view what, const PageLanguage& language) {
  const std::string heading =
      html_text(title.empty() ? tr_utf8(language.language, course_name) : title) + " - " + html_text(what);
  return "<!DOCTYPE html>\n<html lang=\"" + std::string(course::language_code(language.language)) +
         "\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<title>" + heading + "</title><style>body{font-family:sans-serif;margin:2em}"
         "label{display:block;margin:.5em 0}.fault{color:#a00}table{border-collapse:collapse}"
         "td,th{border:1px solid #999;padding:.2em .5em;text-align:left}</style></head><body>\n<h1>" +
         heading + "</h1>\n";
}

// With `asks_name` the form has a name field, which gets the focus, and the failure message speaks
// of name and password; otherwise the password field gets the focus. The message does not tell
// which of the two was wrong.
std::string teacher_sign_in_page(bool after_failure, bool asks_name, std::string_view title,
                                 const PageLanguage& language) {
  const Language words = language.language;
  std::string page = teacher_page_start(title, tr_utf8(words, "teacher's page"), language);
  if (after_failure)
    page += "<p class=\"fault\">" +
            std::string(asks_name ? tr_utf8(words, "That is no teacher's name and password.")
                                  : tr_utf8(words, "That is not the teacher's password.")) +
            "</p>\n";
  page += "<form method=\"post\" action=\"" + html_text(page_link("/teacher/sign-in", language)) + "\">";
  if (asks_name)
    page += "<label>" + std::string(tr_utf8(words, "Name")) +
            " <input name=\"name\" autofocus autocomplete=\"username\"></label>";
  page += "<label>" + std::string(tr_utf8(words, "Password")) + " <input type=\"password\" name=\"password\"" +
          (asks_name ? "" : " autofocus") + " autocomplete=\"current-password\"></label><button type=\"submit\">" +
          std::string(tr_utf8(words, "Sign in")) + "</button></form>\n</body></html>\n";
  return page;
}

// Returns the reason a student may need help, or an empty string for none; live_table marks the
// row by that. Wrong answers are tested first, so a student who is also idle is shown with the
// count of wrong answers.
std::string help_reason(const StudentStatus& student, const HelpRule& rule, Language language) {
  if (student.first_name.empty()) return {};
  const bool scored = student.mode == 3 || student.mode == 4;
  // An after_wrong of 0 turns this test off; without that check a student with no wrong answers
  // would pass as 0 >= 0.
  if (scored && rule.after_wrong > 0 && student.wrong_in_a_row >= rule.after_wrong)
    return format_message(tr_utf8(language, "{1} wrong in a row"), {std::to_string(student.wrong_in_a_row)});
  // The limit is in minutes and the measure in seconds: a limit of 5 is reached at 300 seconds.
  // Time without a key counts only while the student is connected and in an answer, so reading a
  // lesson is not taken for being stuck.
  if (student.connected && student.in_answer && student.seconds_since_key >= rule.after_idle_minutes * 60) {
    const bool minutes = student.seconds_since_key >= 60;
    // Rounded down to whole units: 150 seconds are shown as 2 minutes, while 45 seconds stay
    // seconds. The singular pattern is chosen by this rounded number, so 119 seconds read "1
    // minute".
    const int whole = static_cast<int>(minutes ? student.seconds_since_key / 60 : student.seconds_since_key);
    const std::string_view pattern =
        minutes ? (whole == 1 ? tr_utf8(language, "no key for {1} minute") : tr_utf8(language, "no key for {1} minutes"))
                : (whole == 1 ? tr_utf8(language, "no key for {1} second") : tr_utf8(language, "no key for {1} seconds"));
    return format_message(pattern, {std::to_string(whole)});
  }
  return {};
}

// Puts the names through field_name at the record's widths, last name first, so that a signed-in
// student can be matched with names as the records store them.
course::StoredName stored_names(const StudentStatus& student) {
  return {course::field_name(student.last_name, course::last_name_width),
          course::field_name(student.first_name, course::first_name_width)};
}

namespace {

// The cells a row carries as text. live_headings has one more, "Screen", whose column is made from
// the row's watch_id instead.
constexpr std::size_t live_columns = 6;
constexpr std::array<std::string_view, live_columns + 1> live_headings{
    N_("Last name"), N_("First name"), N_("Working at"), N_("Right"), N_("May need help"), N_("Page"), N_("Screen")};

// One signed-in student's row of the live table, as both the page and the
// feed show it.
struct LiveRow {
  std::array<std::string, live_columns> cells;
  bool help = false;
  std::string watch_id;
};

struct LiveTable {
  std::vector<LiveRow> rows;
  std::size_t running = 0;
};

// Students still signing in, with no first name yet, get no row but do count in `running`: with
// three courses, one of them at sign-in, the table has two rows above "3 courses running."
LiveTable live_table(const std::vector<StudentStatus>& students, const HelpRule& help, Language language) {
  LiveTable table;
  table.running = students.size();
  for (const StudentStatus& student : students) {
    if (student.first_name.empty()) continue;
    LiveRow row;
    const bool scored = student.mode == 3 || student.mode == 4;
    const std::string reason = help_reason(student, help, language);
    // The order must follow live_headings, since page and feed match cells to headings by position
    // alone. The "Right" cell stays empty outside practice and unit test, and before the first
    // try.
    row.cells = {student.last_name,
                 student.first_name,
                 whereabouts(student, language),
                 scored && student.tried > 0
                     ? format_message(tr_utf8(language, "{1} of {2}"),
                                      {std::to_string(student.right), std::to_string(student.tried)})
                     : std::string(),
                 reason,
                 std::string(student.connected ? tr_utf8(language, "connected")
                                               : tr_utf8(language, "connection lost"))};
    row.help = !reason.empty();
    row.watch_id = student.watch_id;
    table.rows.push_back(std::move(row));
  }
  return table;
}

std::string running_text(std::size_t running, Language language) {
  return format_message(running == 1 ? tr_utf8(language, "{1} course running.")
                                     : tr_utf8(language, "{1} courses running."),
                        {std::to_string(running)});
}

// Escapes what JSON forbids inside a string: the quote, the backslash and bytes below 0x20. Other
// bytes go through unchanged, so UTF-8 text stays UTF-8.
void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  for (const char ch : text) {
    // Where char is signed, the bytes of UTF-8 letters are negative; without this cast they would
    // pass the test for control characters below.
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (byte < 0x20) {
      const char* hex = "0123456789abcdef";
      out += "\\u00";
      out += hex[byte >> 4];
      out += hex[byte & 15];
    } else {
      out += ch;
    }
  }
  out += '"';
}

// The words the page's script writes, as data- attributes, translated
// (the English ones are the script's own, so an English page has none).
std::string script_words(Language language, std::initializer_list<std::pair<std::string_view, std::string_view>> words) {
  if (language == Language::english) return {};
  std::string out;
  // Each attribute starts with a blank because callers put the result straight after a tag's last
  // attribute, before its '>'. The text is escaped but the name is not, so it must be a plain
  // attribute name.
  for (const auto& [name, text] : words) out += " data-" + std::string(name) + "=\"" + html_text(text) + "\"";
  return out;
}

}  // namespace

// Gives one object: `running` as a finished sentence, `headings`, and `rows` with `cells`, `help`
// and `watch`. The cells are plain text, not HTML, so whoever shows them must set them as text.
// Headings and cells come already translated.
std::string teacher_live_json(const std::vector<StudentStatus>& students, const HelpRule& help, Language language) {
  const LiveTable table = live_table(students, help, language);
  std::string out = "{\"running\":";
  append_json_string(out, running_text(table.running, language));
  out += ",\"headings\":[";
  // Runs over all seven headings while a row has six cells; `watch` stands for the seventh.
  for (std::size_t c = 0; c < live_headings.size(); ++c) {
    if (c > 0) out += ',';
    append_json_string(out, tr_utf8(language, live_headings[c]));
  }
  out += "],\"rows\":[";
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const LiveRow& row = table.rows[i];
    out += i == 0 ? "{\"cells\":[" : ",{\"cells\":[";
    for (std::size_t c = 0; c < live_columns; ++c) {
      if (c > 0) out += ',';
      append_json_string(out, row.cells[c]);
    }
    out += std::string("],\"help\":") + (row.help ? "true" : "false") + ",\"watch\":";
    append_json_string(out, row.watch_id);
    out += '}';
  }
  return out + "]}";
}

// Signing out is a POST that carries the form token in a hidden field, not a plain link.
// teacher_report_page leaves the form out when its token is empty.
std::string sign_out_form(std::string_view form_token, const PageLanguage& language) {
  return "<form method=\"post\" action=\"" + html_text(page_link("/teacher/sign-out", language)) +
         "\"><input type=\"hidden\" name=\"token\" value=\"" + html_text(form_token) + "\"><button type=\"submit\">" +
         std::string(tr_utf8(language.language, "Sign out")) + "</button></form>\n";
}

// Works the live part into a finished report page: the text is gathered in `now`, then inserted
// after the report's <body>, with the refresh and style in its head and the script at its end.
// `report_html` is already HTML and goes in as it is, while `title` is escaped here.
std::string teacher_report_page(const std::vector<StudentStatus>& students, const HelpRule& help,
                                const std::string& report_html, std::string_view title, std::string_view form_token,
                                const PageLanguage& language) {
  const Language words = language.language;
  const LiveTable table = live_table(students, help, words);
  const auto link = [&](std::string_view target, std::string_view text) {
    return "<a href=\"" + html_text(page_link(target, language)) + "\">" + std::string(text) + "</a>";
  };
  std::string now = title.empty() ? std::string() : "<h1>" + html_text(title) + "</h1>\n";
  now += "<nav>" + link("/teacher/report.csv", tr_utf8(words, "Download the report (CSV)")) + " &middot; " +
         link("/teacher/worksheet", tr_utf8(words, "Make a worksheet")) + " &middot; " +
         link("/teacher/class", tr_utf8(words, "Manage the class")) + " &middot; " +
         link("/teacher/attempts", tr_utf8(words, "What the class gets wrong")) + "</nav>\n" +
         (form_token.empty() ? std::string() : sign_out_form(form_token, language)) + "<h2>" +
         std::string(tr_utf8(words, "Signed in now")) + "</h2>\n<div id=\"signed-in\"" +
         script_words(words, {{"nobody", tr_utf8(words, "Nobody is signed in.")}, {"watch", tr_utf8(words, "Watch")}}) + ">";
  if (table.rows.empty()) {
    now += "<p>" + std::string(tr_utf8(words, "Nobody is signed in.")) + "</p>";
  } else {
    now += "<table><tr>";
    for (const std::string_view heading : live_headings) now += "<th>" + std::string(tr_utf8(words, heading)) + "</th>";
    now += "</tr>\n";
    for (const LiveRow& row : table.rows) {
      now += row.help ? "<tr class=\"help\">" : "<tr>";
      for (const std::string& cell : row.cells) now += "<td>" + html_text(cell) + "</td>";
      // The cell under "Screen", which the loop over row.cells does not write. The link opens a
      // new tab, so the class page stays open.
      now += "<td><a href=\"" + html_text(page_link("/watch?student=" + row.watch_id, language)) +
             "\" target=\"_blank\">" + std::string(tr_utf8(words, "Watch")) + "</a></td></tr>\n";
    }
    now += "</table>";
  }
  const std::string every = format_message(tr_utf8(words, "This page follows the class every {1} seconds."),
                                           {std::to_string(teacher_page_refresh_seconds)});
  // Opens the div that encloses the report; its </div> is inserted before </body> at the end of
  // this function, so the two must change together. The `every` text is both the line first shown
  // and, on a translated page, a data- attribute for the script.
  now += "</div>\n<p><span id=\"running\">" + running_text(table.running, words) + "</span> <span id=\"follows\"" +
         script_words(words, {{"live", tr_utf8(words, "This page follows the class as it works.")},
                              {"every", every},
                              {"lost", tr_utf8(words, "The connection to the server is lost; trying again...")}}) +
         ">" + every + "</span></p>\n<div id=\"class-report\">";
  std::string page = report_html;
  const std::size_t head_end = page.find("</head>");
  // The timed reload sits in <noscript>, so it works only where scripts are off and does not
  // reload a page that teacher.js is updating. A report without </head> gets neither reload nor
  // style.
  if (head_end != std::string::npos)
    page.insert(head_end, "<noscript><meta http-equiv=\"refresh\" content=\"" +
                              std::to_string(teacher_page_refresh_seconds) +
                              "\"></noscript><style>tr.help td{background:#fdd;font-weight:bold}</style>");
  // Searched only now, as the insertion into the head has moved what follows it. The 6 is the
  // length of "<body>"; without that exact tag `now` goes to the very start.
  const std::size_t body = page.find("<body>");
  page.insert(body == std::string::npos ? 0 : body + 6, "\n" + now);
  // Takes the last </body>, after `now` is in place, so the closing tag and the script come behind
  // the whole report; without one they go to the end.
  const std::size_t body_end = page.rfind("</body>");
  page.insert(body_end == std::string::npos ? page.size() : body_end,
              "</div>\n<script src=\"/teacher.js\"></script>\n");
  return page;
}

// Translates the English page file by replacing its lang attribute and its first status text; each
// is left alone if its exact markup is not found. A change to that markup in the page file must be
// made here too.
std::string watch_page(std::string_view page_file, Language language) {
  std::string page(page_file);
  if (language == Language::english) return page;
  const std::string english_lang = "<html lang=\"en\">";
  if (const std::size_t at = page.find(english_lang); at != std::string::npos)
    page.replace(at, english_lang.size(), "<html lang=\"" + std::string(course::language_code(language)) + "\">");
  const std::string status = "<span id=\"status\">";
  const std::size_t start = page.find(status);
  // A missing span makes `end` npos as well, so the one test below covers both a missing start and
  // a missing end tag.
  const std::size_t end = start == std::string::npos ? start : page.find("</span>", start);
  // Replaces only the text between the tags. The start tag is 18 characters long, so with it at
  // 100 and </span> at 128, the 128 - 100 - 18 = 10 characters from 118 on are replaced.
  if (end != std::string::npos)
    page.replace(start + status.size(), end - start - status.size(),
                 html_text(tr_utf8(language, "Connecting to the student's screen...")));
  return page;
}

// Shows the form with its default values, not those sent before, even when `fault` tells why the
// last request failed. The empty title makes the heading start with the course's name.
std::string worksheet_form_page(std::string_view fault, const PageLanguage& language) {
  const Language words = language.language;
  std::string page = teacher_page_start({}, tr_utf8(words, "a worksheet"), language);
  page += "<p><a href=\"" + html_text(page_link("/teacher", language)) + "\">" + std::string(tr_utf8(words, "Back to the class")) + "</a></p>\n";
  if (!fault.empty()) page += "<p class=\"fault\">" + html_text(fault) + "</p>\n";
  // The lessons are a text field because they may be a list such as 1,3 or the word all, and the
  // seed has no default because an empty one asks for a fresh sheet. The min and max limits are
  // applied by the browser.
  page += "<form method=\"post\" action=\"" + html_text(page_link("/teacher/worksheet", language)) + "\"><label>" +
          std::string(tr_utf8(words, "Unit (1 to 7)")) +
          " <input type=\"number\" name=\"unit\" min=\"1\" max=\"7\" value=\"1\"></label><label>" +
          std::string(tr_utf8(words, "Lessons (1 to 4; several as 1,3; or all)")) + " <input name=\"lesson\" value=\"1\"></label><label>" +
          std::string(tr_utf8(words, "Problems")) + " <input type=\"number\" name=\"count\" min=\"1\" max=\"200\" value=\"20\"></label><label>" +
          std::string(tr_utf8(words, "Seed (empty: a fresh sheet)")) + " <input type=\"number\" name=\"seed\" min=\"0\"></label><label>" +
          std::string(tr_utf8(words, "Print")) + " <select name=\"part\"><option value=\"both\">" +
          std::string(tr_utf8(words, "the problems and the answer key")) + "</option><option value=\"problems\">" +
          std::string(tr_utf8(words, "the problems only")) + "</option><option value=\"key\">" + std::string(tr_utf8(words, "the answer key only")) +
          "</option></select></label><button type=\"submit\">" + std::string(tr_utf8(words, "Make the PDF")) + "</button></form>\n</body></html>\n";
  return page;
}

}  // namespace classroom
