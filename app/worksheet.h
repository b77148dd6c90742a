// Worksheets for a class: a lesson's problems as the course poses them in
// Practice, drawn by the lesson's own generator from a seed, printed as
// pictures of the course's own screen, numbered, with an answer key of the
// answers the course accepts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster/framebuffer.h"

namespace course {

struct WorksheetRequest {
  int unit = 1;    // the unit's slot, 1..7
  int lesson = 1;  // 1..4
  int count = 20;  // problems
  std::uint32_t seed = 1;
};

struct WorksheetItem {
  platform::Framebuffer screen;      // the problem as the student sees it, before answering
  std::vector<std::string> answers;  // the answers of the problem, in the order the course asks them
};

struct Worksheet {
  std::string unit_title;
  std::string lesson_title;
  std::vector<WorksheetItem> items;
};

// Works the lesson in Practice on a headless course with the request's seed,
// one problem after another, and keeps each. Returns an empty string, or
// what is wrong with the request (naming the valid units or lessons).
std::string make_worksheet(const WorksheetRequest& request, Worksheet& sheet);

// The worksheet as a PDF at `path`: the problems two by two, four rows to
// an A4 page, then the answer key. Returns 0 or the file's error code.
int write_worksheet_pdf(const Worksheet& sheet, const std::string& path);
// The same PDF as bytes (for a page that hands it out); 0 or an error code.
int worksheet_pdf_bytes(const Worksheet& sheet, std::string& bytes);

}  // namespace course
