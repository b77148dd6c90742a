#include "menu/class_report.h"

#include <algorithm>
#include <map>

#include "menu/report_layout.h"
#include "shared/progress_matrix.h"

namespace menu {

namespace {

std::string csv_field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char ch : text) {
    if (ch == '"') quoted += '"';
    quoted += ch;
  }
  return quoted + "\"";
}

// The menus' palette colours of the three statuses.
std::string_view status_class(int status) {
  switch (status) {
    case course::status_mastered: return "mastered";
    case course::status_worked_on: return "worked";
    default: return "untried";
  }
}

}  // namespace

std::string html_text(std::string_view text) {
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += ch;
    }
  }
  return out;
}

std::string_view status_word(int status, bool unit_test) {
  switch (status) {
    case course::status_mastered: return unit_test ? "passed" : "mastered";
    case course::status_worked_on: return "worked on";
    default: return "not tried";
  }
}

std::vector<ClassReportRow> class_report_rows(const std::vector<course::ClassMember>& members) {
  std::vector<ClassReportRow> rows;
  for (const course::ClassMember& member : members) {
    for (int volume = 1; volume <= 2; ++volume) {
      const VolumeData& data = volume_data(volume);
      const std::vector<ReportUnit> units = report_units(data, member.progress, member.records.unit_test_total);
      for (std::size_t u = 0; u < units.size(); ++u) {
        const ReportUnit& unit = units[u];
        const auto& cells = member.progress[static_cast<std::size_t>(data.first_unit) + u];
        for (int lesson = 1; lesson <= lessons_per_unit; ++lesson) {
          const auto i = static_cast<std::size_t>(lesson - 1);
          rows.push_back({member.last_name, member.first_name, volume, std::string(unit.heading),
                          std::string(unit.names[i]), unit.practice_tried[i], unit.practice_correct[i],
                          cells[static_cast<std::size_t>(lesson)][course::field_test_correct],
                          cells[static_cast<std::size_t>(lesson)][course::field_status]});
        }
        rows.push_back({member.last_name, member.first_name, volume, std::string(unit.heading),
                        std::string(unit.names[lessons_per_unit]), std::stoi(test_tried_text(unit.test_total)),
                        unit.test_total, unit.test_total, cells[course::unit_lesson][course::field_status]});
      }
    }
  }
  return rows;
}

std::string class_report_csv(const std::vector<ClassReportRow>& rows) {
  std::string out = "last name,first name,volume,unit,lesson,tried,correct,test score,status\r\n";
  for (const ClassReportRow& row : rows) {
    const bool unit_test = row.tried == 20 || row.lesson.ends_with("Test");
    out += csv_field(row.last_name) + "," + csv_field(row.first_name) + "," + std::to_string(row.volume) + "," +
           csv_field(row.unit) + "," + csv_field(row.lesson) + "," + std::to_string(row.tried) + "," +
           std::to_string(row.correct) + "," + std::to_string(row.test_score) + "," +
           std::string(status_word(row.status, unit_test)) + "\r\n";
  }
  return out;
}

std::string class_report_html(const std::vector<ClassReportRow>& rows) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Algebra 1 - class progress</title>\n"
      "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse;margin-bottom:2em}"
      "th,td{border:1px solid #888;padding:.2em .5em;text-align:left}td.n{text-align:right}"
      ".mastered{background:#55ffff}.worked{background:#ff55ff}.untried{background:#fff}"
      ".bar{display:inline-block;height:.6em;background:#333;vertical-align:middle}"
      ".track{display:inline-block;width:4em;height:.6em;background:#ddd;margin-left:.4em}</style></head><body>\n"
      "<h1>Algebra 1 - class progress</h1>\n"
      "<p><span class=\"mastered\">&nbsp;mastered / passed&nbsp;</span> "
      "<span class=\"worked\">&nbsp;worked on&nbsp;</span> <span class=\"untried\">&nbsp;not tried&nbsp;</span>"
      " &mdash; each cell: correct / tried, the bar shows the share right.</p>\n";
  // Units in course order, students in the order of the rows.
  std::vector<std::string> units;
  std::map<std::string, std::vector<std::string>> lessons;
  for (const ClassReportRow& row : rows) {
    if (std::ranges::find(units, row.unit) == units.end()) units.push_back(row.unit);
    auto& names = lessons[row.unit];
    if (std::ranges::find(names, row.lesson) == names.end()) names.push_back(row.lesson);
  }
  for (const std::string& unit : units) {
    out += "<h2>" + html_text(unit) + "</h2>\n<table><tr><th>Student</th>";
    for (const std::string& lesson : lessons[unit]) out += "<th>" + html_text(lesson) + "</th>";
    out += "</tr>\n";
    std::string current;
    for (const ClassReportRow& row : rows) {
      if (row.unit != unit) continue;
      const std::string student = row.last_name + ", " + row.first_name;
      if (student != current) {
        if (!current.empty()) out += "</tr>\n";
        out += "<tr><td>" + html_text(student) + "</td>";
        current = student;
      }
      const int percent = row.tried > 0 ? std::clamp(100 * row.correct / row.tried, 0, 100) : 0;
      out += "<td class=\"n " + std::string(status_class(row.status)) + "\">" + std::to_string(row.correct) + " / " +
             std::to_string(row.tried) + "<span class=\"track\"><span class=\"bar\" style=\"width:" +
             std::to_string(percent) + "%\"></span></span></td>";
    }
    if (!current.empty()) out += "</tr>\n";
    out += "</table>\n";
  }
  return out + "</body></html>\n";
}

}  // namespace menu
