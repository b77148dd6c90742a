#include "platform/services/pdf_document.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <array>
#include <filesystem>

#include "platform/errors.h"
#include "platform/raster/text.h"

namespace platform {

struct PdfDocument::Cairo {
  cairo_surface_t* surface = nullptr;
  cairo_t* context = nullptr;
  int code = error::ok;
  bool finished = false;
};

namespace {

struct Ink {
  double r, g, b;
};
// The palette as ink on paper.
constexpr std::array<Ink, 4> print_inks{{{1, 1, 1}, {0, 0.5, 0.55}, {0.55, 0, 0.5}, {0, 0, 0}}};

int code_of(cairo_status_t status, const std::string& path) {
  if (status == CAIRO_STATUS_SUCCESS) return error::ok;
  if (status == CAIRO_STATUS_WRITE_ERROR) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder)) return error::file_not_found;
    return error::permission_denied;
  }
  return error::device_io;
}

}  // namespace

PdfDocument::PdfDocument(const std::string& path) : cairo_(std::make_unique<Cairo>()) {
  cairo_->surface = cairo_pdf_surface_create(path.c_str(), page_width, page_height);
  cairo_->code = code_of(cairo_surface_status(cairo_->surface), path);
  cairo_->context = cairo_create(cairo_->surface);
  if (cairo_->code == error::ok) cairo_->code = code_of(cairo_status(cairo_->context), path);
}

namespace {

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<PdfBytes*>(closure)->bytes.append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PdfDocument::PdfDocument(PdfBytes& out) : cairo_(std::make_unique<Cairo>()) {
  out.bytes.clear();
  cairo_->surface = cairo_pdf_surface_create_for_stream(append_bytes, &out, page_width, page_height);
  cairo_->code = code_of(cairo_surface_status(cairo_->surface), "");
  cairo_->context = cairo_create(cairo_->surface);
  if (cairo_->code == error::ok) cairo_->code = code_of(cairo_status(cairo_->context), "");
}

PdfDocument::~PdfDocument() {
  if (!cairo_->finished) finish();
  cairo_destroy(cairo_->context);
  cairo_surface_destroy(cairo_->surface);
}

int PdfDocument::error() const { return cairo_->code; }

void PdfDocument::text(double x, double y, double size, std::string_view text, bool bold) {
  // In the course's own 8 x 8 font, a cell `size` points high: the sheet
  // needs no font of the system (and none of its caches).
  cairo_t* cr = cairo_->context;
  const double dot = size / 8;
  cairo_set_source_rgb(cr, 0, 0, 0);
  const double top = y - size * 7 / 8;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto& rows = font_glyph(static_cast<unsigned char>(text[i]));
    const double left = x + static_cast<double>(i) * size;
    for (int row = 0; row < 8; ++row)
      for (int column = 0; column < 8; ++column)
        if (rows[static_cast<std::size_t>(row)] & (0x80 >> column)) {
          // Bold widens every dot by half a dot to the right.
          cairo_rectangle(cr, left + column * dot, top + row * dot, bold ? dot * 1.5 : dot, dot);
        }
  }
  cairo_fill(cr);
}

void PdfDocument::pixels(const Framebuffer& fb, const PixelArea& area, double x, double y, double scale) {
  cairo_t* cr = cairo_->context;
  const double height = 1.2 * scale;
  // One rectangle per run of equal pixels in a row, the paper left bare.
  for (int py = area.y1; py <= area.y2; ++py) {
    for (int px = area.x1; px <= area.x2;) {
      const int colour = fb.pixel(px, py);
      int end = px;
      while (end + 1 <= area.x2 && fb.pixel(end + 1, py) == colour) ++end;
      if (colour != 0) {
        const Ink& ink = print_inks[static_cast<std::size_t>(colour)];
        cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
        cairo_rectangle(cr, x + (px - area.x1) * scale, y + (py - area.y1) * height, (end - px + 1) * scale, height);
        cairo_fill(cr);
      }
      px = end + 1;
    }
  }
}

void PdfDocument::next_page() { cairo_show_page(cairo_->context); }

int PdfDocument::finish() {
  if (cairo_->finished) return cairo_->code;
  cairo_->finished = true;
  cairo_show_page(cairo_->context);
  cairo_surface_finish(cairo_->surface);
  if (cairo_->code == error::ok) cairo_->code = code_of(cairo_surface_status(cairo_->surface), "");
  return cairo_->code;
}

}  // namespace platform
