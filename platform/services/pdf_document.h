// Printable documents: pages of PDF with text and pictures of screen
// pixels, for the worksheets a teacher hands out. Pixels are drawn as
// filled squares, so the course's glyphs stay sharp at any size.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/raster/framebuffer.h"

namespace platform {

// A screen rectangle, corners included.
struct PixelArea {
  int x1 = 0, y1 = 0, x2 = screen_width - 1, y2 = screen_height - 1;
};

// Where an in-memory document's bytes go (a server hands them out).
struct PdfBytes {
  std::string bytes;
};

class PdfDocument {
 public:
  // A4 pages, 595 x 842 points.
  static constexpr double page_width = 595;
  static constexpr double page_height = 842;

  // Opens the document at `path`; check error() before use.
  explicit PdfDocument(const std::string& path);
  // Builds the document into `out` (which must outlive it) instead.
  explicit PdfDocument(PdfBytes& out);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // 0, or the code of what failed so far (53 no such folder, 70 not
  // permitted, 57 anything else).
  int error() const;
  // Text in the course's 8 x 8 font, each character a cell `size` points
  // square, its baseline at (x, y) points from the top left.
  void text(double x, double y, double size, std::string_view text, bool bold = false);
  // `area` of the screen with its top left at (x, y), each pixel `scale`
  // points wide and 1.2 * scale high (the screen's 4:3 aspect), printed on
  // white paper: background white, colour 3 black, 1 and 2 darkened.
  void pixels(const Framebuffer& fb, const PixelArea& area, double x, double y, double scale);
  void next_page();
  // Finishes the document; returns error().
  int finish();

 private:
  struct Cairo;
  std::unique_ptr<Cairo> cairo_;
};

}  // namespace platform
