/*
 * Counts the attempts and activity logs into ordered maps and flattens these into three lists of
 * rows, which can then be written as one CSV. attempts_tables reads the attempts first and then
 * adds the visits to the same history map, so one row can hold both. The maps' key order gives the
 * rows their unit and lesson order, and sorting happens within a group. attempts_report turns the
 * finished lists into text through append_row.
 */
#include "teachers/attempts_report.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "teachers/class_report.h"

namespace menu {

namespace {

// An empty list gives an empty text; the answers 3 and 5 give "3; 5". The result also serves as a
// map key, so the same answers in another order count as another problem.
std::string joined(const std::vector<std::string>& answers) {
  std::string text;
  for (std::size_t i = 0; i < answers.size(); ++i) text += (i ? "; " : "") + answers[i];
  return text;
}

using Counts = AttemptsCounts;
using Row = AttemptsRow;

// All kinds of row share the header's fourteen columns, so a field the kind lacks still writes its
// comma.
void append_row(std::string& out, const Row& row) {
  out += row.kind;
  for (const std::string* text : {&row.last, &row.first, &row.day}) {
    out += ',';
    append_csv_field(out, *text);
  }
  // Zero stands for a number the kind does not have and leaves the field empty.
  for (const int number : {row.unit, row.lesson, row.mode}) out += ',' + (number ? std::to_string(number) : "");
  out += ',';
  append_csv_field(out, row.expected);
  out += ',';
  append_csv_field(out, row.typed);
  out += ',' + (row.times ? std::to_string(row.times) : "");
  // The flags, not the values, decide here: a problem nobody got wrong must show 0, while a wrong
  // answer row leaves the field empty.
  out += ',' + (row.has_counts ? std::to_string(row.counts.right) : "");
  out += ',' + (row.has_counts ? std::to_string(row.counts.wrong) : "");
  out += ',' + (row.has_activity ? std::to_string(row.counts.visits) : "");
  out += ',' + (row.has_activity ? duration_text(row.counts.seconds) : "");
  out += "\r\n";
}

}  // namespace

AttemptsTables attempts_tables(course::RecordStore& store) {
  AttemptsTables report;
  using Lesson = std::tuple<int, int>;  // unit, lesson
  std::map<Lesson, std::map<std::string, Counts>> problems;
  std::map<std::tuple<int, int, std::string>, std::map<std::string, long long>> wrong_answers;
  using HistoryKey = std::tuple<std::string, std::string, std::string, int, int, int>;  // names, day, unit, lesson, mode
  std::map<HistoryKey, Counts> history;
  // One pass over the log feeds all three maps; the references stay valid because a std::map does
  // not move its elements.
  const course::AttemptsLogReading reading = store.read_attempts([&](const course::AttemptEntry& a) {
    const std::string expected = joined(a.expected);
    Counts& problem = problems[{a.unit, a.lesson}][expected];
    // The first ten characters of the time are the day, so the attempts of one day fall into one
    // row.
    Counts& day = history[{a.last_name, a.first_name, a.time.substr(0, 10), a.unit, a.lesson, a.mode}];
    (a.right ? problem.right : problem.wrong)++;
    (a.right ? day.right : day.wrong)++;
    if (!a.right) ++wrong_answers[{a.unit, a.lesson, expected}][joined(a.typed)];
  });
  report.error_code = reading.error_code;
  report.ignored_lines = reading.ignored_lines;
  const course::ActivityLogReading visits = store.read_activity_log(
      {},
      [&](const course::ActivityEntry& v) {
        // A visit without any attempt creates its own history entry, with 0 right and 0 wrong.
        Counts& day = history[{v.last_name, v.first_name, v.time.substr(0, 10), v.unit, v.lesson, v.mode}];
        ++day.visits;
        day.seconds += v.seconds;
      },
      course::LogCheck::wanted_lines);
  // The attempts log's error takes precedence; an error of the activity log is reported when the
  // first reading had none.
  if (report.error_code == 0) report.error_code = visits.error_code;

  for (const auto& [lesson, by_problem] : problems) {
    std::vector<std::pair<std::string, Counts>> sorted(by_problem.begin(), by_problem.end());
    // The sort is stable, so problems equally often wrong keep the map's order by expected answers
    // and the report comes out the same each time.
    std::ranges::stable_sort(sorted, [](const auto& a, const auto& b) { return a.second.wrong > b.second.wrong; });
    for (const auto& [expected, counts] : sorted) {
      Row row;
      row.kind = "problem";
      std::tie(row.unit, row.lesson) = lesson;
      row.expected = expected;
      row.times = counts.right + counts.wrong;
      row.counts = counts;
      row.has_counts = true;
      report.problems.push_back(std::move(row));
    }
  }
  for (const auto& [key, answers] : wrong_answers) {
    std::vector<std::pair<std::string, long long>> sorted(answers.begin(), answers.end());
    std::ranges::stable_sort(sorted, [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [typed, times] : sorted) {
      Row row;
      row.kind = "wrong answer";
      std::tie(row.unit, row.lesson, row.expected) = key;
      row.typed = typed;
      row.times = times;
      report.wrong_answers.push_back(std::move(row));
    }
  }
  for (const auto& [key, counts] : history) {
    Row row;
    row.kind = "history";
    std::tie(row.last, row.first, row.day, row.unit, row.lesson, row.mode) = key;
    row.counts = counts;
    row.has_counts = row.has_activity = true;
    report.history.push_back(std::move(row));
  }
  return report;
}

AttemptsReport attempts_report(course::RecordStore& store, bool byte_order_mark) {
  const AttemptsTables tables = attempts_tables(store);
  AttemptsReport report;
  report.error_code = tables.error_code;
  report.ignored_lines = tables.ignored_lines;
  std::string& out = report.csv;
  // The UTF-8 byte-order mark has to be the very first bytes, ahead of the header.
  if (byte_order_mark) out += "\xEF\xBB\xBF";
  out += attempts_report_header;
  for (const auto* rows : {&tables.problems, &tables.wrong_answers, &tables.history})
    for (const Row& row : *rows) append_row(out, row);
  return report;
}

}  // namespace menu
