#include "teachers/worksheet.h"

#include <algorithm>
#include <charconv>
#include <cctype>

#include "runner/course_runner.h"
#include "runner/headless_student.h"
#include "runner/program_registry.h"
#include "platform/backends/headless/headless_platform.h"
#include "platform/raster/text.h"
#include "platform/services/pdf_document.h"
#include "platform/services/trace_writer.h"
#include "records/open_record_store.h"
#include "shell/unit.h"

namespace course {

namespace {

constexpr int problems_per_run = 9;
constexpr int max_count = 200;
// The work area above the bottom bar: everything a problem puts on the screen.
constexpr platform::PixelArea problem_area{2, 30, 317, 175};

const ProgramInfo* built_unit(int slot) {
  for (const ProgramInfo& program : course_programs())
    if (program.is_unit() && program.row->slot == slot) return &program;
  return nullptr;
}

// How the unit in `slot` prints its problems, as its record says; nothing
// special for a slot without a built unit. The records are read once.
const shell::PrintRules& unit_print_rules(int slot) {
  static const std::vector<std::pair<int, shell::PrintRules>> units = [] {
    std::vector<std::pair<int, shell::PrintRules>> rules;
    for (const ProgramInfo& program : course_programs())
      if (program.is_unit() && program.unit_data != nullptr)
        rules.emplace_back(program.row->slot, program.unit_data().print_rules);
    return rules;
  }();
  static const shell::PrintRules none;
  for (const auto& [unit_slot, rules] : units)
    if (unit_slot == slot) return rules;
  return none;
}

const shell::LessonPrint& lesson_print(int unit_slot, int lesson) {
  static const shell::LessonPrint none;
  if (lesson < 1 || lesson > lessons_per_unit) return none;
  return unit_print_rules(unit_slot).lessons[static_cast<std::size_t>(lesson)];
}

platform::PixelArea print_area(const shell::LessonPrint& print) {
  if (!print.area) return problem_area;
  return {print.area->x1, print.area->y1, print.area->x2, print.area->y2};
}

// Blanks trimmed at both ends: a volume menu entry may carry a trailing
// blank, a line of the screen blanks on either side.
std::string trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return std::string(text);
}

// Equal texts, letter case ignored.
bool same_words(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

std::string valid_units(Language language) {
  std::string list;
  for (const ProgramInfo& program : course_programs())
    if (program.is_unit())
      list += "\n  --unit " + std::to_string(program.row->slot) + "  " +
              trimmed(tr_utf8(language, trimmed(program.row->title)));
  return list;
}

// The menu keys of the run: the lesson, Practice, then the right arrow
// after every problem, and Practice again after each ninth.
std::vector<std::string> practice_plan(int lesson, int count) {
  std::vector<std::string> plan{std::to_string(lesson), "3"};
  for (int problem = 1; problem < count; ++problem) {
    plan.push_back("<Right>");
    if (problem % problems_per_run == 0) plan.push_back("3");
  }
  return plan;
}

// The problems the course has posed so far, and the last one's fields.
class PosedProblems final : public platform::CourseObserver {
 public:
  void problem_posed(std::string_view /*program*/, int /*lesson*/, int /*mode*/,
                     const std::vector<platform::TraceField>& fields) override {
    ++count;
    last = fields;
  }
  std::size_t count = 0;
  std::vector<platform::TraceField> last;
};

// `count` problems of one lesson in Practice, as the course poses them.
std::vector<WorksheetItem> practice_items(const ProgramInfo& unit, int lesson, int count, std::uint32_t seed,
                                          Language language) {
  std::vector<WorksheetItem> items;
  HeadlessStudent student;
  student.plan(practice_plan(lesson, count));
  platform::HeadlessConfig config;
  config.more_keys = student.keys();
  config.seed = seed;
  platform::HeadlessPlatform platform(config);
  student.attach(platform);
  // Each answer belongs to the last problem put on the screen; its picture
  // is taken at the problem's first answer, before anything is typed.
  PosedProblems posed;
  const platform::ObserverAdded watching(platform.events(), posed);
  std::size_t problems_kept = 0;
  student.on_answer_wait([&](const std::string& expected) {
    if (posed.count > static_cast<std::size_t>(count)) return;
    if (posed.count != problems_kept) {
      problems_kept = posed.count;
      items.push_back({platform.display().pixels(), {}, lesson, posed.last});
    }
    if (!items.empty()) items.back().answers.push_back(expected);
  });
  SharedState shared;
  shared.language = language;
  // A unit alone never reaches the records; the course runs with them all the same.
  const auto records = open_record_store(platform);
  run_course(platform, shared, *records, unit.name(), {});
  return items;
}

// ---- Paper ------------------------------------------------------------

bool has_exponents(int unit_slot) { return unit_print_rules(unit_slot).exponents_after_letters; }

constexpr std::string_view superscripts[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                             "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};

// A formula's text as a reader would write it: exponents raised (in the
// units that have them, where "." draws nothing), "[" as the bar of an
// absolute value, "*" as a multiplication dot.
std::string formula_text(int unit_slot, std::string_view text) {
  const bool exponents = has_exponents(unit_slot);
  std::string out;
  bool raising = false;
  for (const char ch : text) {
    const bool digit = ch >= '0' && ch <= '9';
    if (exponents && digit && raising) {
      out += superscripts[ch - '0'];
      continue;
    }
    raising = exponents && (std::isalpha(static_cast<unsigned char>(ch)) || ch == ')');
    if (exponents && ch == '.') continue;
    if (ch == '[') out += '|';
    else if (ch == '*') out += "\u00B7";
    else out += ch;
  }
  return out;
}

// `pattern` with each "{field}" replaced by the problem's field.
std::string filled_in(std::string_view pattern, const std::vector<platform::TraceField>& fields) {
  std::string out;
  for (std::size_t at = 0; at < pattern.size();) {
    const std::size_t open = pattern.find('{', at);
    const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
    if (close == std::string_view::npos) {
      out += pattern.substr(at);
      break;
    }
    out += pattern.substr(at, open - at);
    out += platform::field_value_text(fields, pattern.substr(open + 1, close - open - 1));
    at = close + 1;
  }
  return out;
}

// Whether `line` is a run of whole words of `message` (a piece of it as
// wrapping over lines leaves it).
bool run_of_words(std::string_view line, std::string_view message) {
  for (std::size_t at = message.find(line); at != std::string_view::npos; at = message.find(line, at + 1)) {
    const std::size_t end = at + line.size();
    if ((at == 0 || message[at - 1] == ' ') && (end == message.size() || message[end] == ' ')) return true;
  }
  return false;
}

// What paper says for a line of the screen's text (blanks trimmed): the
// unit's words for its message, or the line as it is.
// Both in the sheet's language. A message the screen wraps over lines (a
// longer translation may wrap where the English did not) gives its paper
// words on its first line and nothing on the others.
std::string_view paper_line(const shell::PrintRules& rules, std::string_view screen_line, Language language) {
  for (const shell::PaperWords& words : rules.paper_words) {
    const std::string message = trimmed(tr_utf8(language, words.message));
    const std::string_view paper = words.paper.empty() ? words.paper : tr_utf8(language, words.paper);
    if (message == screen_line) return paper;
    if (run_of_words(screen_line, message)) {
      const bool first_line = message.starts_with(screen_line) && message.size() > screen_line.size();
      return first_line ? paper : std::string_view();
    }
  }
  return screen_line;
}

struct Page {
  static constexpr double margin = 36;
  static constexpr double footer_y = platform::PdfDocument::page_height - 22;
  static constexpr double bottom = platform::PdfDocument::page_height - 40;
  static constexpr double picture_scale = 0.8;
  static constexpr double column_gap = 17;
  static constexpr double column_width = (platform::PdfDocument::page_width - 2 * margin - column_gap) / 2;
  // Every size of text is a font of its own in the document: the sheet
  // keeps to a few. The screen's text cell, also for the lines around the
  // problems and hidden text; bold for titles and numbers; the key, in
  // the proportions of the screen's cells.
  static constexpr double cell = 8 * picture_scale, cell_ratio = 1.2;
  static constexpr double bold = 9, key = 8;
};

std::string lesson_list_text(const std::vector<int>& lessons) {
  if (lessons.size() == lessons_per_unit) {
    bool all = true;
    for (int l = 1; l <= lessons_per_unit; ++l) all = all && lessons[static_cast<std::size_t>(l - 1)] == l;
    if (all) return "all";
  }
  std::string text;
  for (int lesson : lessons) text += (text.empty() ? "" : ",") + std::to_string(lesson);
  return text;
}

std::string lesson_names(const Worksheet& sheet) {
  std::string lessons;
  for (const std::string& title : sheet.lesson_titles) lessons += (lessons.empty() ? "" : ", ") + title;
  return lessons;
}

std::string heading(const Worksheet& sheet) {
  return format_message(tr_utf8(sheet.request.language, "Algebra 1 - {1}: {2}"), {sheet.unit_title, lesson_names(sheet)});
}

std::string unit_line(const Worksheet& sheet) { return format_message(tr_utf8(sheet.request.language, "Algebra 1 - {1}"), {sheet.unit_title}); }

// The heading as a problem page's title line, `width` points at the most:
// lessons by number when their names are too long together.
std::string title_line(const Worksheet& sheet, double width) {
  std::string title = heading(sheet);
  if (platform::PdfDocument::text_width(title, Page::bold) <= width) return title;
  std::string numbers;
  for (const int lesson : sheet.request.lessons) numbers += (numbers.empty() ? "" : ", ") + std::to_string(lesson);
  const char* lessons = sheet.request.lessons.size() == 1 ? N_("Algebra 1 - {1}: lesson {2}") : N_("Algebra 1 - {1}: lessons {2}");
  title = format_message(tr_utf8(sheet.request.language, lessons), {sheet.unit_title, numbers});
  if (platform::PdfDocument::text_width(title, Page::bold) <= width) return title;
  return unit_line(sheet);
}

std::vector<std::string> wrapped(const std::string& text, double width, double size);

// The key's title: the lessons by name on every sheet (a teacher matches
// the key to its sheet by them); when the heading is too long for a line,
// the unit's line, then the lessons' names over as many lines as they need.
std::vector<std::string> key_title_lines(const Worksheet& sheet, double width) {
  const std::string_view key = tr_utf8(sheet.request.language, "{1} - Answer key");
  const std::string one_line = format_message(key, {heading(sheet)});
  if (platform::PdfDocument::text_width(one_line, Page::bold) <= width) return {one_line};
  std::vector<std::string> lines{format_message(key, {unit_line(sheet)})};
  for (std::string& line : wrapped(lesson_names(sheet), width, Page::bold)) lines.push_back(std::move(line));
  return lines;
}

// The top of every page: the sheet's title, then on the problem pages the
// lines a student fills in and the score box. Returns where the page's
// content starts.
double page_header(platform::PdfDocument& pdf, const Worksheet& sheet, bool key) {
  constexpr double m = Page::margin;
  const double width = platform::PdfDocument::page_width - 2 * m;
  if (key) {
    constexpr double title_step = 12;
    double y = m + 10;
    for (const std::string& line : key_title_lines(sheet, width)) {
      pdf.text(m, y, Page::bold, line, platform::TextFace::bold);
      y += title_step;
    }
    return y - title_step + 22;
  }
  pdf.text(m, m + 10, Page::bold, title_line(sheet, width), platform::TextFace::bold);
  constexpr double size = Page::cell, line_y = m + 30;
  const auto line_text = [&](double x, std::string_view text) {
    pdf.text(x, line_y, size, text, platform::TextFace::regular, Page::cell_ratio);
  };
  line_text(m, tr_utf8(sheet.request.language, "Name: _________________  Class/period: ______  Date: ________"));
  const std::string total = format_message(tr_utf8(sheet.request.language, " of {1}"), {std::to_string(sheet.items.size())});
  const double box = 30, right = platform::PdfDocument::page_width - m;
  const double total_x = right - platform::PdfDocument::text_width(total, size);
  line_text(total_x, total);
  pdf.frame(total_x - box - 2, line_y - 12, box, 16, 0.7);
  const std::string_view score = tr_utf8(sheet.request.language, "Score:");
  line_text(total_x - box - 4 - platform::PdfDocument::text_width(score, size), score);
  return m + 48;
}

// The bottom of every page: how to print the same sheet again, small.
void page_footer(platform::PdfDocument& pdf, const Worksheet& sheet, int page) {
  const WorksheetRequest& r = sheet.request;
  const std::string again = "algebra worksheet --unit " + std::to_string(r.unit) + " --lesson " + lesson_list_text(r.lessons) +
                            " --count " + std::to_string(r.count) + " --seed " + std::to_string(r.seed) +
                            (r.language == Language::english ? "" : " --language " + std::string(language_code(r.language)));
  constexpr double size = Page::cell;
  pdf.text(Page::margin, Page::footer_y, size, again, platform::TextFace::regular, Page::cell_ratio);
  const std::string number = format_message(tr_utf8(sheet.request.language, "page {1}"), {std::to_string(page)});
  pdf.text(platform::PdfDocument::page_width - Page::margin - platform::PdfDocument::text_width(number, size),
           Page::footer_y, size, number, platform::TextFace::regular, Page::cell_ratio);
}

// `text` in lines of at most `width` points at `size`, broken at blanks
// (a word longer than a line has a line of its own).
std::vector<std::string> wrapped(const std::string& text, double width, double size) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && platform::PdfDocument::text_width(longer, size) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    at = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// One problem: the screen's text cells as text (instructions in paper
// words), everything else as the picture, and the problem's text under it
// for search when the screen draws it as formula pictures, under all.
void draw_item(platform::PdfDocument& pdf, const Worksheet& sheet, const WorksheetItem& item, double x, double y) {
  const shell::LessonPrint& print = lesson_print(sheet.request.unit, item.lesson);
  const platform::PixelArea area = print_area(print);
  constexpr double scale = Page::picture_scale;
  if (!print.posed.empty()) {
    const std::string posed = formula_text(sheet.request.unit, filled_in(print.posed, item.problem_fields));
    double line_y = y + 10;
    for (const std::string& line : wrapped(posed, area.width() * scale - 8, Page::cell)) {
      pdf.text(x + 4, line_y, Page::cell, line, platform::TextFace::hidden, Page::cell_ratio);
      line_y += Page::cell * Page::cell_ratio;
    }
  }
  platform::Framebuffer picture = item.screen;
  for (const shell::Box& edge : print.blanked_edges)
    for (int py = edge.y1; py <= edge.y2; ++py)
      for (int px = edge.x1; px <= edge.x2; ++px) picture.set_pixel(px, py, 0);
  const std::vector<std::string> grid = platform::decode_text_grid(item.screen);
  for (int row = 1; row <= platform::text_rows; ++row) {
    const int top = 8 * (row - 1);
    if (top < area.y1 || top + 7 > area.y2) continue;
    // The row's cells: a character in UTF-8 (the font's accented letters
    // included), or "" for a cell that is picture.
    std::vector<std::string> cells;
    const std::string& line = grid[static_cast<std::size_t>(row - 1)];
    for (std::size_t at = 0; at < line.size(); ++at) {
      std::size_t length = 1;
      while (at + length < line.size() && (static_cast<unsigned char>(line[at + length]) & 0xC0) == 0x80) ++length;
      const std::string character = line.substr(at, length);
      at += length - 1;
      const bool letter = length == 1 || std::ranges::any_of(platform::extra_glyphs(), [&](const platform::ExtraGlyph& g) {
                            return g.utf8 == character;
                          });
      cells.push_back(letter ? character : std::string());
    }
    for (int column = 0; column < static_cast<int>(cells.size());) {
      if (cells[static_cast<std::size_t>(column)].empty() || 8 * column < area.x1 || 8 * column + 7 > area.x2) {
        ++column;
        continue;
      }
      int end = column;
      while (end + 1 < static_cast<int>(cells.size()) && !cells[static_cast<std::size_t>(end + 1)].empty() &&
             8 * (end + 1) + 7 <= area.x2)
        ++end;
      std::string text;
      for (int c = column; c <= end; ++c) text += cells[static_cast<std::size_t>(c)];
      // Blanks lead the run one cell each; the cells count from the run's start.
      const std::size_t first = text.find_first_not_of(' ');
      if (first != std::string::npos) {
        for (int c = column; c <= end; ++c)
          for (int py = top; py < top + 8; ++py)
            for (int px = 8 * c; px < 8 * c + 8; ++px) picture.set_pixel(px, py, 0);
        const std::string screen_line = trimmed(text);
        const std::string_view paper = paper_line(unit_print_rules(sheet.request.unit), screen_line, sheet.request.language);
        const int start = column + static_cast<int>(first);
        pdf.text(x + (8 * start - area.x1) * scale, y + (top - area.y1 + 7) * 1.2 * scale, Page::cell, paper,
                 platform::TextFace::regular, Page::cell_ratio);
      }
      column = end + 1;
    }
  }
  pdf.pixels(picture, area, x, y, scale);
}

double item_height(const Worksheet& sheet, const WorksheetItem& item) {
  const platform::PixelArea area = print_area(lesson_print(sheet.request.unit, item.lesson));
  return 14 + area.height() * 1.2 * Page::picture_scale + 14;
}

void problem_pages(platform::PdfDocument& pdf, const Worksheet& sheet, int& page) {
  double y = page_header(pdf, sheet, false);
  for (std::size_t i = 0; i < sheet.items.size(); i += 2) {
    double row_height = item_height(sheet, sheet.items[i]);
    if (i + 1 < sheet.items.size()) row_height = std::max(row_height, item_height(sheet, sheet.items[i + 1]));
    if (y + row_height - 14 > Page::bottom) {
      page_footer(pdf, sheet, page++);
      pdf.next_page();
      y = page_header(pdf, sheet, false);
    }
    for (std::size_t j = i; j < std::min(i + 2, sheet.items.size()); ++j) {
      const double x = Page::margin + static_cast<double>(j - i) * (Page::column_width + Page::column_gap);
      pdf.text(x, y + 10, Page::bold, std::to_string(j + 1) + ".", platform::TextFace::bold);
      draw_item(pdf, sheet, sheet.items[j], x, y + 14);
    }
    y += row_height;
  }
  page_footer(pdf, sheet, page++);
}

// The key's lines of one problem: its number, then its answers, as many
// as fit a column's line, going on indented on the next lines.
std::vector<std::string> key_lines(const Worksheet& sheet, std::size_t index, double size) {
  std::string number = std::to_string(index + 1) + ".";
  number.resize(5, ' ');
  const std::string indent(5, ' ');
  std::vector<std::string> lines{number};
  const int slot = sheet.request.unit;
  const std::string letter = platform::field_value_text(sheet.items[index].problem_fields, "letter");
  for (const std::string& answer : sheet.items[index].answers) {
    const std::string text = key_text(slot, answer, letter);
    std::string& line = lines.back();
    const bool first = line.size() == 5 && line == number;
    const std::string joined = line + (first ? "" : "   ") + text;
    if (first || platform::PdfDocument::text_width(joined, size) <= Page::column_width) line = joined;
    else lines.push_back(indent + text);
  }
  return lines;
}

void key_pages(platform::PdfDocument& pdf, const Worksheet& sheet, int& page) {
  constexpr double size = Page::key, step = 14;
  const double top = page_header(pdf, sheet, true);
  double y = top;
  int column = 0;
  for (std::size_t i = 0; i < sheet.items.size(); ++i) {
    const std::vector<std::string> lines = key_lines(sheet, i, size);
    // An entry stays in one column; a full column goes on in the next, a
    // full page on the next page.
    if (y + static_cast<double>(lines.size() - 1) * step > Page::bottom) {
      y = top;
      if (++column == 2) {
        column = 0;
        page_footer(pdf, sheet, page++);
        pdf.next_page();
        page_header(pdf, sheet, true);
      }
    }
    const double x = Page::margin + column * (Page::column_width + Page::column_gap);
    for (const std::string& line : lines) {
      pdf.text(x, y, size, line, platform::TextFace::regular, Page::cell_ratio);
      y += step;
    }
  }
  page_footer(pdf, sheet, page++);
}

}  // namespace

std::string parse_lesson_list(std::string_view text, std::vector<int>& lessons, Language language) {
  lessons.clear();
  if (same_words(text, "all")) {
    for (int l = 1; l <= lessons_per_unit; ++l) lessons.push_back(l);
    return {};
  }
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t comma = text.find(',', at);
    if (comma == std::string_view::npos) comma = text.size();
    const std::string item = trimmed(text.substr(at, comma - at));
    int lesson = 0;
    const auto [end, fault] = std::from_chars(item.data(), item.data() + item.size(), lesson);
    if (item.empty() || fault != std::errc() || end != item.data() + item.size())
      return format_message(tr_utf8(language, "--lesson takes lesson numbers separated by commas (1,3) or all, not \"{1}\""),
                            {text});
    // A lesson named twice is drawn from once (twice would repeat its problems).
    if (std::ranges::find(lessons, lesson) == lessons.end()) lessons.push_back(lesson);
    at = comma + 1;
  }
  return {};
}

std::string make_worksheet(const WorksheetRequest& request, Worksheet& sheet) {
  const ProgramInfo* unit = built_unit(request.unit);
  const Language language = request.language;
  if (unit == nullptr)
    return format_message(tr_utf8(language, "there is no unit {1}; the units are:"), {std::to_string(request.unit)}) +
           valid_units(language);
  const std::string slot = std::to_string(unit->row->slot);
  if (request.lessons.empty()) return std::string(tr_utf8(language, "--lesson names no lesson"));
  for (const int lesson : request.lessons) {
    if (lesson >= 1 && lesson <= lessons_per_unit) continue;
    std::string lessons;
    for (int l = 1; l <= lessons_per_unit; ++l)
      lessons += "\n  --lesson " + std::to_string(l) + "  " +
                 std::string(tr_utf8(language, unit->row->contents_items[static_cast<std::size_t>(l)]));
    return format_message(tr_utf8(language, "unit {1} has no lesson {2}; its lessons are:"), {slot, std::to_string(lesson)}) +
           lessons + "\n  --lesson all  " + std::string(tr_utf8(language, "every lesson in turn (or a list such as 1,3)"));
  }
  if (request.count < 1 || request.count > max_count)
    return format_message(tr_utf8(language, "--count must be 1 to {1}"), {std::to_string(max_count)});

  sheet = {};
  sheet.request = request;
  sheet.unit_title = trimmed(tr_utf8(request.language, trimmed(unit->row->title)));
  // Lesson k of n takes the problems k, k + n, k + 2n, ...
  const std::size_t n = request.lessons.size();
  std::vector<std::vector<WorksheetItem>> by_lesson;
  for (std::size_t k = 0; k < n; ++k) {
    const int lesson = request.lessons[k];
    sheet.lesson_titles.emplace_back(
        tr_utf8(request.language, unit->row->contents_items[static_cast<std::size_t>(lesson)]));
    const auto share = static_cast<int>((static_cast<std::size_t>(request.count) + n - 1 - k) / n);
    by_lesson.push_back(share > 0 ? practice_items(*unit, lesson, share, request.seed, request.language) : std::vector<WorksheetItem>{});
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(request.count); ++i) {
    std::vector<WorksheetItem>& from = by_lesson[i % n];
    const std::size_t taken = i / n;
    if (taken < from.size()) sheet.items.push_back(std::move(from[taken]));
  }
  return {};
}

std::string key_text(int unit_slot, std::string_view answer, std::string_view letter) {
  // An inequality's solution is typed after the letter the screen draws
  // ("<4" after "x"): on paper it is the whole inequality.
  const bool after_letter = !answer.empty() && (answer.front() == '<' || answer.front() == '>');
  return formula_text(unit_slot, after_letter ? std::string(letter) + std::string(answer) : std::string(answer));
}

std::string worksheet_pdf(const Worksheet& sheet, const WorksheetPrint& print) {
  platform::PdfDocument pdf({.title = heading(sheet), .created = print.created});
  int page = 1;
  if (print.problems) problem_pages(pdf, sheet, page);
  if (print.problems && print.key) pdf.next_page();
  if (print.key) key_pages(pdf, sheet, page);
  return pdf.finish();
}

}  // namespace course
