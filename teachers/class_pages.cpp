#include "teachers/class_pages.h"

#include "teachers/class_report.h"
#include "teachers/teacher_pages.h"

namespace classroom {

namespace {

std::string cells(std::initializer_list<std::string_view> texts, const char* tag = "td") {
  std::string out = "<tr>";
  for (const std::string_view text : texts) out += std::string("<") + tag + ">" + html_text(text) + "</" + tag + ">";
  return out + "</tr>\n";
}

std::string number(long long value) { return value == 0 ? std::string() : std::to_string(value); }

std::string hidden(std::string_view name, std::string_view value) {
  return "<input type=\"hidden\" name=\"" + html_text(name) + "\" value=\"" + html_text(value) + "\">";
}

// A form that changes records: POSTed to /teacher/class/ACTION with the
// token; as multipart/form-data when it carries a file.
std::string action_form(std::string_view action, std::string_view token, std::string_view legend,
                        std::string_view fields, std::string_view button, bool with_file = false) {
  return "<form method=\"post\" action=\"/teacher/class/" + std::string(action) + "\"" +
         (with_file ? " enctype=\"multipart/form-data\"" : "") + "><fieldset><legend>" + std::string(legend) +
         "</legend>" + hidden("token", token) + std::string(fields) + "<button type=\"submit\">" +
         std::string(button) + "</button></fieldset></form>\n";
}

const char* const student_field =
    "<label>Student (Last, First) <input name=\"student\" required></label>";
const char* const force_field =
    "<label><input type=\"checkbox\" name=\"force\" value=\"yes\"> even if they may be signed in now</label>";
const char* const confirm_field =
    "<label><input type=\"checkbox\" name=\"confirm\" value=\"yes\"> yes, I mean it</label>";

}  // namespace

std::vector<ClassMemberLine> class_member_lines(std::string_view said) {
  std::vector<ClassMemberLine> lines;
  while (!said.empty()) {
    const std::size_t end = said.find('\n');
    const std::string_view line = said.substr(0, end);
    const std::size_t tab = line.find('\t');
    if (tab != std::string_view::npos)
      lines.push_back({std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))});
    if (end == std::string_view::npos) break;
    said.remove_prefix(end + 1);
  }
  return lines;
}

std::string class_page(const ClassPageParts& parts) {
  std::string page = teacher_page_start(parts.title, "the class");
  page += "<p><a href=\"/teacher\">Back to the class report</a> &middot; "
          "<a href=\"/teacher/attempts\">What the class gets wrong</a></p>\n" +
          sign_out_form(parts.form_token);
  if (!parts.fault.empty()) page += "<p class=\"fault\">" + html_text(parts.fault) + "</p>\n";
  const std::string& token = parts.form_token;
  page += "<h2>Change the class</h2>\n";
  page += action_form("import", token, "Add students",
                      "<p>The class list, one student a line: last name, first name, and the class (a progress "
                      "file) if not the usual; a header line may lead.</p><label>As a CSV file <input type=\"file\" "
                      "name=\"file\" accept=\".csv,text/csv\"></label><label>Or pasted in<br><textarea "
                      "name=\"list\" rows=\"6\" cols=\"60\"></textarea></label>",
                      "Add them", true);
  page += action_form("rename", token, "Rename a student",
                      std::string(student_field) +
                          "<label>New name (Last, First) <input name=\"new\" required></label>" + force_field,
                      "Rename");
  page += action_form("reset", token, "Clear a student's work (undo takes it back)",
                      std::string(student_field) +
                          "<label>Unit (1 to 7) <input type=\"number\" name=\"unit\" min=\"1\" max=\"7\" "
                          "required></label><label>What <select name=\"lesson\"><option value=\"1\">lesson "
                          "1</option><option value=\"2\">lesson 2</option><option value=\"3\">lesson 3</option>"
                          "<option value=\"4\">lesson 4</option><option value=\"test\">the unit test</option>"
                          "<option value=\"all\">the whole unit</option></select></label>" +
                          force_field + confirm_field,
                      "Clear");
  page += action_form("undo", token, "Take back the last clearing", force_field, "Undo");
  page += action_form("remove", token, "Remove a student (restore puts them back)",
                      std::string(student_field) + force_field + confirm_field, "Remove");
  page += action_form("restore", token, "Restore a removed student", student_field, "Restore");

  page += "<h2>The class</h2>\n";
  if (parts.members.empty()) {
    page += "<p>Nobody is in the class yet.</p>\n";
  } else {
    page += "<table>" + cells({"Student", "Class"}, "th");
    for (const ClassMemberLine& member : parts.members) page += cells({member.names, member.where});
    page += "</table>\n";
  }
  page += "<h2>Changes (most recent first)</h2>\n";
  if (parts.changes.empty()) {
    page += "<p>No changes yet.</p>\n";
  } else {
    page += "<table>" + cells({"When", "Teacher", "Action", "Student", "What", "Before", "After"}, "th");
    for (const course::ChangeEntry& e : parts.changes)
      page += cells({e.time, e.teacher, e.action, e.last_name + ", " + e.first_name, e.detail, e.old_value,
                     e.new_value});
    page += "</table>\n";
  }
  return page + "</body></html>\n";
}

std::string action_outcome_page(std::string_view title, std::string_view action,
                                const course::StudentsOutcome& outcome) {
  std::string page = teacher_page_start(title, std::string(action));
  if (outcome.status == 0) {
    page += "<p>Done:</p>\n<pre>" + html_text(outcome.said) + "</pre>\n";
  } else {
    page += "<p class=\"fault\">Nothing was changed:</p>\n<ul>";
    for (const std::string& error : outcome.errors) page += "<li class=\"fault\">" + html_text(error) + "</li>";
    page += "</ul>\n";
  }
  return page + "<p><a href=\"/teacher/class\">Back to the class</a></p>\n</body></html>\n";
}

std::string confirm_page(std::string_view title, std::string_view action, std::string_view question,
                         const std::map<std::string, std::string>& fields) {
  std::string page = teacher_page_start(title, std::string(action));
  page += "<form method=\"post\" action=\"/teacher/class/" + html_text(action) + "\"><p>" + html_text(question) + "</p>";
  for (const auto& [name, value] : fields)
    if (name != "confirm") page += hidden(name, value);
  page += hidden("confirm", "yes") + "<button type=\"submit\">Yes</button> <a href=\"/teacher/class\">No, back to the "
          "class</a></form>\n</body></html>\n";
  return page;
}

std::string attempts_page(std::string_view title, const menu::AttemptsTables& tables) {
  std::string page = teacher_page_start(title, "what the class gets wrong");
  page += "<p><a href=\"/teacher\">Back to the class report</a> &middot; "
          "<a href=\"/teacher/class\">Manage the class</a></p>\n";
  if (tables.error_code != 0)
    page += "<p class=\"fault\">A log cannot be read (error " + std::to_string(tables.error_code) + ").</p>\n";
  page += "<h2>Problems, most often wrong first</h2>\n";
  if (tables.problems.empty()) page += "<p>No problems answered yet.</p>\n";
  int lesson_shown = -1;
  for (const menu::AttemptsRow& row : tables.problems) {
    const int lesson = row.unit * 10 + row.lesson;
    if (lesson != lesson_shown) {
      page += std::string(lesson_shown < 0 ? "" : "</table>\n") + "<h3>Unit " + std::to_string(row.unit) +
              ", lesson " + std::to_string(row.lesson) + "</h3>\n<table>" +
              cells({"Expected", "Times", "Right", "Wrong"}, "th");
      lesson_shown = lesson;
    }
    page += cells({row.expected, number(row.times), std::to_string(row.counts.right),
                   std::to_string(row.counts.wrong)});
  }
  if (lesson_shown >= 0) page += "</table>\n";
  page += "<h2>Wrong answers, most often given first</h2>\n";
  if (tables.wrong_answers.empty()) {
    page += "<p>No wrong answers yet.</p>\n";
  } else {
    page += "<table>" + cells({"Unit", "Lesson", "Expected", "Typed", "Times"}, "th");
    for (const menu::AttemptsRow& row : tables.wrong_answers)
      page += cells({std::to_string(row.unit), std::to_string(row.lesson), row.expected, row.typed,
                     number(row.times)});
    page += "</table>\n";
  }
  page += "<h2>Each student's history</h2>\n";
  if (tables.history.empty()) {
    page += "<p>No work yet.</p>\n";
  } else {
    page += "<table>" +
            cells({"Last name", "First name", "Day", "Unit", "Lesson", "Mode", "Right", "Wrong", "Visits",
                   "Time spent"},
                  "th");
    for (const menu::AttemptsRow& row : tables.history)
      page += cells({row.last, row.first, row.day, std::to_string(row.unit), number(row.lesson),
                     number(row.mode), std::to_string(row.counts.right), std::to_string(row.counts.wrong),
                     std::to_string(row.counts.visits), menu::duration_text(row.counts.seconds)});
    page += "</table>\n";
  }
  return page + "</body></html>\n";
}

}  // namespace classroom
