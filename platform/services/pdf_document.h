// Printable documents: A4 pages of PDF with text and pictures of screen
// pixels, for the worksheets a teacher hands out. Text is set in the
// course's own 8 x 8 font, carried in the PDF as a font with a text
// mapping, so a viewer can search and copy it; pictures are drawn as merged
// filled rectangles, so the course's glyphs stay sharp at any size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/raster/framebuffer.h"

namespace platform {

// A screen rectangle, corners included.
struct PixelArea {
  int x1 = 0, y1 = 0, x2 = screen_width - 1, y2 = screen_height - 1;
  int width() const { return x2 - x1 + 1; }
  int height() const { return y2 - y1 + 1; }
};

// The creation date a document carries: none (the same content always
// gives the same bytes), the time it is made, or a given time.
struct PdfDate {
  enum class Kind { none, time_of_run, fixed } kind = Kind::none;
  std::int64_t epoch_seconds = 0;  // fixed: seconds since 1970, UTC
};

struct PdfMetadata {
  std::string title;
  PdfDate created;
};

enum class TextFace {
  regular,
  bold,    // every dot widened by half a dot to the right
  hidden,  // found by search and copy, but in the paper's colour: draw it
           // before what is to cover it (text under a picture)
};

class PdfDocument {
 public:
  // A4 pages, 595 x 842 points.
  static constexpr double page_width = 595;
  static constexpr double page_height = 842;

  // An empty document held in memory; finish() gives its bytes.
  explicit PdfDocument(const PdfMetadata& metadata);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // UTF-8 text in the course's font, each character a cell `size` points
  // wide and `height_ratio` times that high, its baseline at (x, y) points
  // from the top left. The font has
  // printable ASCII; the superscript digits (U+2070, U+00B9, U+00B2,
  // U+00B3, U+2074..U+2079) are drawn as small raised digits in the
  // width of half a cell. Anything else is drawn as a blank cell.
  void text(double x, double y, double size, std::string_view utf8, TextFace face = TextFace::regular,
            double height_ratio = 1.0);
  // The width in points text() gives `utf8` at `size`.
  static double text_width(std::string_view utf8, double size);
  // `area` of the screen with its top left at (x, y), each pixel `scale`
  // points wide and 1.2 * scale high (the screen's 4:3 aspect), printed on
  // white paper: background white, colour 3 black, 1 and 2 darkened.
  void pixels(const Framebuffer& fb, const PixelArea& area, double x, double y, double scale);
  // The outline of a rectangle, `line_width` points wide, in black.
  void frame(double x, double y, double width, double height, double line_width);
  void next_page();
  // Finishes the document and gives its bytes (empty when cairo failed,
  // which only happens when memory runs out).
  std::string finish();

 private:
  struct Cairo;
  std::unique_ptr<Cairo> cairo_;
};

// Writes `bytes` to the file at `path`, replacing it whole (a failed
// write leaves an older file as it was). Returns "" or what went wrong in
// plain words (e.g. "Permission denied").
std::string save_document(const std::string& path, std::string_view bytes);

}  // namespace platform
