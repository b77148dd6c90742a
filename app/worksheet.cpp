/*
 * Makes a worksheet by playing a lesson's Practice on a headless platform and recording what
 * appears, then lays the result out as a PDF. The request is checked first, then a scripted
 * student gets its menu keys and a callback that runs at each wait for an answer. That callback
 * fills the sheet while run_course is working, counting problems in the in-memory trace to tell a
 * new problem from a further answer to the same one. The PDF writer needs only the finished sheet,
 * not the course.
 */
#include "app/worksheet.h"

#include "app/course_runner.h"
#include "app/program_registry.h"
#include "app/scripted_student.h"
#include "platform/backends/headless/headless_platform.h"
#include "platform/services/pdf_document.h"

namespace course {

namespace {

// After this many problems Practice has to be chosen from the menu again.
constexpr int problems_per_run = 9;
// The work area above the bottom bar: everything a problem puts on the screen.
constexpr platform::PixelArea problem_area{2, 30, 317, 175};

// The result points into the list of course_programs(), and is null when no unit has the slot.
const ProgramInfo* built_unit(int slot) {
  for (const ProgramInfo& program : course_programs())
    if (program.is_unit() && program.row->slot == slot) return &program;
  return nullptr;
}

// Intentionally trimmed: a volume menu entry may carry a trailing blank.
std::string trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

std::string valid_units() {
  std::string list;
  for (const ProgramInfo& program : course_programs())
    if (program.is_unit())
      list += "\n  --unit " + std::to_string(program.row->slot) + "  " + trimmed(program.row->title);
  return list;
}

// The menu keys of the run: the lesson, Practice, then the right arrow
// after every problem, and Practice again after each ninth.
std::vector<std::string> practice_plan(int lesson, int count) {
  // For a count of 20 this gives the lesson, "3", 19 <Right> and a "3" after problems 9 and 18, 23
  // entries in all. A count of 9 gets no second "3", since the loop stops after problem 8.
  std::vector<std::string> plan{std::to_string(lesson), "3"};
  for (int problem = 1; problem < count; ++problem) {
    plan.push_back("<Right>");
    if (problem % problems_per_run == 0) plan.push_back("3");
  }
  return plan;
}

}  // namespace

std::string make_worksheet(const WorksheetRequest& request, Worksheet& sheet) {
  const ProgramInfo* unit = built_unit(request.unit);
  if (unit == nullptr) return "there is no unit " + std::to_string(request.unit) + "; the units are:" + valid_units();
  if (request.lesson < 1 || request.lesson > lessons_per_unit) {
    std::string lessons;
    for (int l = 1; l <= lessons_per_unit; ++l)
      lessons += "\n  --lesson " + std::to_string(l) + "  " + std::string(unit->row->contents_items[static_cast<std::size_t>(l)]);
    return "unit " + std::to_string(request.unit) + " has no lesson " + std::to_string(request.lesson) +
           "; its lessons are:" + lessons;
  }
  if (request.count < 1 || request.count > 200) return "--count must be 1 to 200";

  // Cleared only after all checks have passed, so a refused request leaves the caller's sheet as
  // it was.
  sheet = {};
  sheet.unit_title = trimmed(unit->row->title);
  sheet.lesson_title = std::string(unit->row->contents_items[static_cast<std::size_t>(request.lesson)]);

  ScriptedStudent student;
  student.plan(practice_plan(request.lesson, request.count));
  platform::HeadlessConfig config;
  config.more_keys = student.keys();
  // The callback below counts problems in these trace lines while the course is still running.
  config.trace_in_memory = true;
  config.seed = request.seed;
  platform::HeadlessPlatform platform(config);
  student.attach(platform);
  // Each answer belongs to the last problem put on the screen; its picture
  // is taken at the problem's first answer, before anything is typed.
  std::size_t problems_seen = 0;
  // The lambda holds platform, sheet and problems_seen by reference. All of them outlive
  // run_course below, which is where it gets called.
  student.on_answer_wait([&](const std::string& expected) {
    std::size_t problems = 0;
    for (const std::string& line : platform.trace_lines()) problems += trace_event(line) == "problem";
    // Problems past the requested count are not recorded.
    if (problems > static_cast<std::size_t>(request.count)) return;
    // With two answers to the first problem, the first call sees 1 against 0 and adds an item with
    // its picture. The second sees 1 against 1 and only adds its answer.
    if (problems != problems_seen) {
      problems_seen = problems;
      sheet.items.push_back({platform.display().pixels(), {}});
    }
    // An answer asked before any problem is traced has no item to go to, and back() on an empty
    // vector is undefined.
    if (!sheet.items.empty()) sheet.items.back().answers.push_back(expected);
  });
  SharedState shared;
  run_course(platform, shared, unit->name(), {});
  return {};
}

int write_worksheet_pdf(const Worksheet& sheet, const std::string& path) {
  platform::PdfDocument pdf(path);
  if (pdf.error() != 0) return pdf.error();
  constexpr double margin = 36, scale = 0.8, gap = 17, row_height = 172;
  constexpr int per_page = 8;
  const std::string heading = "Algebra 1 - " + sheet.unit_title + ": " + sheet.lesson_title;
  for (std::size_t i = 0; i < sheet.items.size(); ++i) {
    // Places run from 0 to 7, even ones in the left column and odd ones in the right. Item 14 has
    // i = 13 and place 5: right column, third row, y = 36 + 50 + 2 * 172 = 430.
    const int on_page = static_cast<int>(i % per_page);
    if (on_page == 0) {
      // The document already starts on a page, so the first item must not ask for another.
      if (i > 0) pdf.next_page();
      pdf.text(margin, margin + 12, 8, heading, true);
      pdf.text(margin, margin + 32, 8, "Name: ______________________    Date: ____________");
    }
    const double x = margin + (on_page % 2) * (316 * scale + gap);
    const double y = margin + 50 + (on_page / 2) * row_height;
    pdf.text(x, y + 10, 9, std::to_string(i + 1) + ".", true);
    pdf.pixels(sheet.items[i].screen, problem_area, x, y + 16, scale);
  }
  pdf.next_page();
  pdf.text(margin, margin + 12, 8, heading, true);
  pdf.text(margin, margin + 26, 8, "Answer key", true);
  for (std::size_t i = 0; i < sheet.items.size(); ++i) {
    std::string line = std::to_string(i + 1) + ".";
    // Pads the number to five characters so that the answers start at the same character in each
    // line. The longest number, "200.", has four, so nothing is cut off.
    line.resize(5, ' ');
    for (const std::string& answer : sheet.items[i].answers) line += answer + "    ";
    const double column = i < 40 ? 0 : 270;
    pdf.text(margin + column, margin + 48 + static_cast<double>(i % 40) * 18, 9, line);
  }
  return pdf.finish();
}

}  // namespace course
