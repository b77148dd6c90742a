// Worksheets for a class: a lesson's problems as the course poses them in
// Practice, drawn by the lesson's own generator from a seed, printed as
// pictures of the course's own screen (its text as text a viewer can search
// and copy, its instructions in words for paper), numbered, with an answer
// key of the answers the course accepts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raster/framebuffer.h"
#include "platform/trace_field.h"
#include "platform/services/pdf_document.h"
#include "shared/messages.h"

namespace course {

struct WorksheetRequest {
  int unit = 1;                 // the unit's slot in the progress matrix
  std::vector<int> lessons{1};  // 1..4, their problems drawn in turn
  int count = 20;               // problems
  std::uint32_t seed = 1;
  Language language = Language::english;  // of the sheet's words and of the course that poses its problems
};

// "2", "1,3" or "all" as lessons 1..4, in the order given, each once.
// Returns "" or what is wrong with the text, in `language`.
std::string parse_lesson_list(std::string_view text, std::vector<int>& lessons,
                              Language language = Language::english);

struct WorksheetItem {
  platform::Framebuffer screen;      // the problem as the student sees it, before answering
  std::vector<std::string> answers;  // the answers of the problem, in the order the course asks them
  int lesson = 1;
  std::vector<platform::TraceField> problem_fields;  // the problem's fields, as the course posed it
};

struct Worksheet {
  WorksheetRequest request;  // what was asked
  std::string unit_title;
  std::vector<std::string> lesson_titles;  // of request.lessons
  std::vector<WorksheetItem> items;
};

// Works each lesson in Practice on a headless course with the request's
// seed, one problem after another, and keeps each. Returns an empty string,
// or what is wrong with the request (naming the valid units or lessons).
std::string make_worksheet(const WorksheetRequest& request, Worksheet& sheet);

struct WorksheetPrint {
  bool problems = true;  // false: the answer key alone
  bool key = true;       // false: the problems alone
  platform::PdfDate created;  // the document's creation date
};

// The worksheet as the bytes of a PDF: a header line to fill in, the
// problems two by two on A4 pages, then the answer key over as many pages
// as it needs; every page's footer says how to print the sheet again.
std::string worksheet_pdf(const Worksheet& sheet, const WorksheetPrint& print);

// The answer as the key prints it: in the units whose formulas raise a
// digit after a letter (exponents), such digits as superscripts; an answer
// typed after the problem's letter `letter` (an inequality's "<4" after
// "x") with the letter in front, as the whole inequality "x<4".
std::string key_text(int unit_slot, std::string_view answer, std::string_view letter = {});

}  // namespace course
