/*
 * Builds the teacher's HTML pages as strings, from data the caller has already gathered. Small
 * helpers make cells, links, labels and forms, and the page functions join them between
 * teacher_page_start and the closing tags. Data such as names, answers and log texts passes
 * through html_text on its way in, while the translated words of the page are inserted as they
 * stand. The forms post to addresses under /teacher/class/ and carry the token from page to page,
 * so the pages themselves keep no state.
 */
#include "teachers/class_pages.h"

#include <array>

#include "teachers/class_report.h"
#include "teachers/teacher_pages.h"

namespace classroom {

using course::Language;
using course::tr_utf8;

namespace {

// Makes one table row and escapes the texts itself, so callers pass plain text; escaping
// beforehand would show the entities on the page. The tag "th" makes it a heading row.
std::string cells(std::initializer_list<std::string_view> texts, const char* tag = "td") {
  std::string out = "<tr>";
  for (const std::string_view text : texts) out += std::string("<") + tag + ">" + html_text(text) + "</" + tag + ">";
  return out + "</tr>\n";
}

// A zero becomes an empty cell. Columns where 0 is a result of its own use std::to_string instead.
std::string number(long long value) { return value == 0 ? std::string() : std::to_string(value); }

// Both parts are escaped, so a quote in a student's name cannot end the attribute early.
std::string hidden(std::string_view name, std::string_view value) {
  return "<input type=\"hidden\" name=\"" + html_text(name) + "\" value=\"" + html_text(value) + "\">";
}

// The address is escaped here but the text is inserted as HTML; the callers pass translated words,
// not data from records.
std::string link(std::string_view target, std::string_view text, const PageLanguage& language) {
  return "<a href=\"" + html_text(page_link(target, language)) + "\">" + std::string(text) + "</a>";
}

// The class's address for a form's POST or a link, in the page's language.
std::string class_address(std::string_view action, const PageLanguage& language) {
  // The result is already escaped for an attribute, so action_form and confirm_page insert it
  // directly.
  return html_text(page_link("/teacher/class/" + std::string(action), language));
}

// A form that changes records: POSTed to /teacher/class/ACTION with the
// token; as multipart/form-data when it carries a file.
std::string action_form(std::string_view action, std::string_view token, std::string_view legend,
                        std::string_view fields, std::string_view button, const PageLanguage& language,
                        bool with_file = false) {
  // The legend, fields and button arrive as finished HTML; the token alone is escaped here. A
  // browser sends a file's contents only with the multipart encoding, hence the switch for forms
  // with a file.
  return "<form method=\"post\" action=\"" + class_address(action, language) + "\"" +
         (with_file ? " enctype=\"multipart/form-data\"" : "") + "><fieldset><legend>" + std::string(legend) +
         "</legend>" + hidden("token", token) + std::string(fields) + "<button type=\"submit\">" +
         std::string(button) + "</button></fieldset></form>\n";
}

// The input sits inside the label element, which ties the words to it without an id.
std::string label(std::string_view words, std::string_view input) {
  return "<label>" + std::string(words) + " " + std::string(input) + "</label>";
}
// A browser sends NAME=yes for a ticked box and nothing at all for an unticked one, so the
// receiver tells the two apart by the field's presence.
std::string check_box(std::string_view name, std::string_view words) {
  return "<label><input type=\"checkbox\" name=\"" + std::string(name) + "\" value=\"yes\"> " + std::string(words) +
         "</label>";
}

}  // namespace

// An action outside the list comes back unchanged and untranslated. That result is a view of the
// caller's own text, which must live as long as the heading is used.
std::string_view action_heading(std::string_view action, Language language) {
  static constexpr std::array<std::string_view, 6> actions{N_("import"), N_("rename"), N_("reset"),
                                                           N_("undo"),   N_("remove"), N_("restore")};
  for (const std::string_view known : actions)
    if (known == action) return tr_utf8(language, known);
  return action;
}

// Splits the text at line ends and each line at its first tab: "Last, First\tFILE" gives the names
// "Last, First" and the place "FILE". Empty input gives an empty list.
std::vector<ClassMemberLine> class_member_lines(std::string_view said) {
  std::vector<ClassMemberLine> lines;
  while (!said.empty()) {
    const std::size_t end = said.find('\n');
    // On a last line without a line end, end is npos and substr takes all that remains.
    const std::string_view line = said.substr(0, end);
    const std::size_t tab = line.find('\t');
    // A line without a tab is no member line and is passed over.
    if (tab != std::string_view::npos)
      lines.push_back({std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))});
    // This must come before the prefix is removed, since npos + 1 would wrap round to 0 and the
    // loop would read the same line for ever.
    if (end == std::string_view::npos) break;
    said.remove_prefix(end + 1);
  }
  return lines;
}

// Puts the forms first, then the members, then the changes. The field texts made once near the top
// are reused by several forms, so a field has the same name and words wherever it appears.
std::string class_page(const ClassPageParts& parts) {
  const PageLanguage& language = parts.language;
  const Language words = language.language;
  std::string page = teacher_page_start(parts.title, tr_utf8(words, "the class"), language);
  page += "<p>" + link("/teacher", tr_utf8(words, "Back to the class report"), language) + " &middot; " +
          link("/teacher/attempts", tr_utf8(words, "What the class gets wrong"), language) + "</p>\n" +
          sign_out_form(parts.form_token, language);
  // A fault is shown above the forms and does not end the page; whatever members and changes were
  // passed still follow.
  if (!parts.fault.empty()) page += "<p class=\"fault\">" + html_text(parts.fault) + "</p>\n";
  const std::string& token = parts.form_token;
  const std::string student_field = label(tr_utf8(words, "Student (Last, First)"), "<input name=\"student\" required>");
  const std::string force_field = check_box("force", tr_utf8(words, "even if they may be signed in now"));
  // Ticking this box sends confirm=yes, the same field that confirm_page adds as a hidden one.
  const std::string confirm_field = check_box("confirm", tr_utf8(words, "yes, I mean it"));
  page += "<h2>" + std::string(tr_utf8(words, "Change the class")) + "</h2>\n";
  // The one form here that carries a file. The list can come as a file or as pasted text, and
  // neither input is marked as required.
  page += action_form("import", token, tr_utf8(words, "Add students"),
                      "<p>" +
                          std::string(tr_utf8(words, "The class list, one student a line: last name, first name, and the class "
                                           "(a progress file) if not the usual; a header line may lead.")) +
                          "</p>" +
                          label(tr_utf8(words, "As a CSV file"), "<input type=\"file\" name=\"file\" accept=\".csv,text/csv\">") +
                          "<label>" + std::string(tr_utf8(words, "Or pasted in")) +
                          "<br><textarea name=\"list\" rows=\"6\" cols=\"60\"></textarea></label>",
                      tr_utf8(words, "Add them"), language, true);
  page += action_form("rename", token, tr_utf8(words, "Rename a student"),
                      student_field + label(tr_utf8(words, "New name (Last, First)"), "<input name=\"new\" required>") +
                          force_field,
                      tr_utf8(words, "Rename"), language);
  // The choices send "1" to "4" for a lesson, or "test" or "all" from the two options added below.
  std::string lessons;
  for (const char lesson : {'1', '2', '3', '4'})
    lessons += "<option value=\"" + std::string(1, lesson) + "\">" +
               course::format_message(tr_utf8(words, "lesson {1}"), {std::string(1, lesson)}) + "</option>";
  page += action_form("reset", token, tr_utf8(words, "Clear a student's work (undo takes it back)"),
                      student_field +
                          label(tr_utf8(words, "Unit (1 to 7)"), "<input type=\"number\" name=\"unit\" min=\"1\" max=\"7\" required>") +
                          label(tr_utf8(words, "What"), "<select name=\"lesson\">" + lessons + "<option value=\"test\">" +
                                                  std::string(tr_utf8(words, "the unit test")) + "</option><option value=\"all\">" +
                                                  std::string(tr_utf8(words, "the whole unit")) + "</option></select>") +
                          force_field + confirm_field,
                      tr_utf8(words, "Clear"), language);
  // Takes no student: the form sends just the token and, when ticked, force.
  page += action_form("undo", token, tr_utf8(words, "Take back the last clearing"), force_field, tr_utf8(words, "Undo"), language);
  page += action_form("remove", token, tr_utf8(words, "Remove a student (restore puts them back)"),
                      student_field + force_field + confirm_field, tr_utf8(words, "Remove"), language);
  // Restoring asks for neither force nor confirm, unlike the removal it reverses.
  page += action_form("restore", token, tr_utf8(words, "Restore a removed student"), student_field, tr_utf8(words, "Restore"), language);

  page += "<h2>" + std::string(tr_utf8(words, "The class")) + "</h2>\n";
  if (parts.members.empty()) {
    page += "<p>" + std::string(tr_utf8(words, "Nobody is in the class yet.")) + "</p>\n";
  } else {
    page += "<table>" + cells({tr_utf8(words, "Student"), tr_utf8(words, "Class")}, "th");
    for (const ClassMemberLine& member : parts.members) page += cells({member.names, member.where});
    page += "</table>\n";
  }
  page += "<h2>" + std::string(tr_utf8(words, "Changes (most recent first)")) + "</h2>\n";
  if (parts.changes.empty()) {
    page += "<p>" + std::string(tr_utf8(words, "No changes yet.")) + "</p>\n";
  } else {
    page += "<table>" +
            cells({tr_utf8(words, "When"), tr_utf8(words, "Teacher"), tr_utf8(words, "Action"), tr_utf8(words, "Student"), tr_utf8(words, "What"), tr_utf8(words, "Before"),
                   tr_utf8(words, "After")},
                  "th");
    // The joined name is a temporary that cells sees through a string_view; it lives until the end
    // of the statement, by which time the row has been copied into the page.
    for (const course::ChangeEntry& e : parts.changes)
      page += cells({e.time, e.teacher, e.action, e.last_name + ", " + e.first_name, e.detail, e.old_value,
                     e.new_value});
    page += "</table>\n";
  }
  return page + "</body></html>\n";
}

// Status 0 means the action was done, and any other value shows the errors instead of what was
// said.
std::string action_outcome_page(std::string_view title, std::string_view action,
                                const course::StudentsOutcome& outcome, const PageLanguage& language) {
  const Language words = language.language;
  std::string page = teacher_page_start(title, action_heading(action, words), language);
  if (outcome.status == 0) {
    // The pre element keeps the line breaks and tabs of the text, which ordinary HTML would run
    // together.
    page += "<p>" + std::string(tr_utf8(words, "Done:")) + "</p>\n<pre>" + html_text(outcome.said) + "</pre>\n";
  } else {
    page += "<p class=\"fault\">" + std::string(tr_utf8(words, "Nothing was changed:")) + "</p>\n<ul>";
    for (const std::string& error : outcome.errors) page += "<li class=\"fault\">" + html_text(error) + "</li>";
    page += "</ul>\n";
  }
  return page + "<p>" + link("/teacher/class", tr_utf8(words, "Back to the class"), language) +
         "</p>\n</body></html>\n";
}

// Repeats the posted fields as hidden ones, so answering Yes sends the same request again with the
// confirmation added. The question is escaped here and must come as plain text.
std::string confirm_page(std::string_view title, std::string_view action, std::string_view question,
                         const std::map<std::string, std::string>& fields, const PageLanguage& language) {
  const Language words = language.language;
  std::string page = teacher_page_start(title, action_heading(action, words), language);
  page += "<form method=\"post\" action=\"" + class_address(action, language) + "\"><p>" + html_text(question) + "</p>";
  // An earlier confirm is left out because the form adds its own below; otherwise the field would
  // be sent twice.
  for (const auto& [name, value] : fields)
    if (name != "confirm") page += hidden(name, value);
  page += hidden("confirm", "yes") + "<button type=\"submit\">" + std::string(tr_utf8(words, "Yes")) + "</button> " +
          link("/teacher/class", tr_utf8(words, "No, back to the class"), language) + "</form>\n</body></html>\n";
  return page;
}

// Shows the three lists in the order they arrive and sorts nothing itself; the lesson tables rely
// on the problems being grouped by unit and lesson, as attempts_tables leaves them.
std::string attempts_page(std::string_view title, const menu::AttemptsTables& tables, const PageLanguage& language) {
  const Language words = language.language;
  std::string page = teacher_page_start(title, tr_utf8(words, "what the class gets wrong"), language);
  page += "<p>" + link("/teacher", tr_utf8(words, "Back to the class report"), language) + " &middot; " +
          link("/teacher/class", tr_utf8(words, "Manage the class"), language) + "</p>\n";
  // An error does not stop the page: the rows counted before it are still shown beneath the
  // message.
  if (tables.error_code != 0)
    page += "<p class=\"fault\">" +
            course::format_message(tr_utf8(words, "A log cannot be read (error {1})."), {std::to_string(tables.error_code)}) +
            "</p>\n";
  page += "<h2>" + std::string(tr_utf8(words, "Problems, most often wrong first")) + "</h2>\n";
  if (tables.problems.empty()) page += "<p>" + std::string(tr_utf8(words, "No problems answered yet.")) + "</p>\n";
  // -1 means that no lesson's table is open yet.
  int lesson_shown = -1;
  for (const menu::AttemptsRow& row : tables.problems) {
    // Joins unit and lesson into one number for comparing: unit 2, lesson 3 gives 23. Two lessons
    // stay distinct as long as the lesson number is below 10.
    const int lesson = row.unit * 10 + row.lesson;
    if (lesson != lesson_shown) {
      // A change of lesson closes the table before it, except at the first lesson, where none is
      // open.
      page += std::string(lesson_shown < 0 ? "" : "</table>\n") + "<h3>" +
              course::format_message(tr_utf8(words, "Unit {1}, lesson {2}"),
                                     {std::to_string(row.unit), std::to_string(row.lesson)}) +
              "</h3>\n<table>" + cells({tr_utf8(words, "Expected"), tr_utf8(words, "Times"), tr_utf8(words, "Right"), tr_utf8(words, "Wrong")}, "th");
      lesson_shown = lesson;
    }
    // Right and wrong use std::to_string so that 0 is shown as a count rather than as an empty
    // cell.
    page += cells({row.expected, number(row.times), std::to_string(row.counts.right),
                   std::to_string(row.counts.wrong)});
  }
  // Closes the last lesson's table; without any problem none was opened.
  if (lesson_shown >= 0) page += "</table>\n";
  page += "<h2>" + std::string(tr_utf8(words, "Wrong answers, most often given first")) + "</h2>\n";
  if (tables.wrong_answers.empty()) {
    page += "<p>" + std::string(tr_utf8(words, "No wrong answers yet.")) + "</p>\n";
  } else {
    page += "<table>" + cells({tr_utf8(words, "Unit"), tr_utf8(words, "Lesson"), tr_utf8(words, "Expected"), tr_utf8(words, "Typed"), tr_utf8(words, "Times")}, "th");
    for (const menu::AttemptsRow& row : tables.wrong_answers)
      page += cells({std::to_string(row.unit), std::to_string(row.lesson), row.expected, row.typed,
                     number(row.times)});
    page += "</table>\n";
  }
  page += "<h2>" + std::string(tr_utf8(words, "Each student's history")) + "</h2>\n";
  if (tables.history.empty()) {
    page += "<p>" + std::string(tr_utf8(words, "No work yet.")) + "</p>\n";
  } else {
    page += "<table>" +
            cells({tr_utf8(words, "Last name"), tr_utf8(words, "First name"), tr_utf8(words, "Day"), tr_utf8(words, "Unit"), tr_utf8(words, "Lesson"), tr_utf8(words, "Mode"),
                   tr_utf8(words, "Right"), tr_utf8(words, "Wrong"), tr_utf8(words, "Visits"), tr_utf8(words, "Time spent")},
                  "th");
    // A lesson or mode of 0 is left empty, while the counts show their zeros.
    for (const menu::AttemptsRow& row : tables.history)
      page += cells({row.last, row.first, row.day, std::to_string(row.unit), number(row.lesson),
                     number(row.mode), std::to_string(row.counts.right), std::to_string(row.counts.wrong),
                     std::to_string(row.counts.visits), menu::duration_text(row.counts.seconds)});
    page += "</table>\n";
  }
  return page + "</body></html>\n";
}

}  // namespace classroom
