#include "platform/services/pdf_document.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <set>
#include <tuple>
#include <vector>

#include "platform/raster/text.h"

namespace platform {

namespace {

struct Ink {
  double r, g, b;
};
// The palette as ink on paper.
constexpr std::array<Ink, 4> print_inks{{{1, 1, 1}, {0, 0.5, 0.55}, {0.55, 0, 0.5}, {0, 0, 0}}};

// A colour of a picture with more rectangles than this goes into the
// document as a one-bit image instead: each image costs some 300 bytes of
// its own, each rectangle some 20.
constexpr std::size_t most_rectangles_as_path = 16;

// An A1 image's pixels are the bits of native 32-bit words, the first
// pixel in the lowest bit on a little-endian machine, the highest on a
// big-endian one.
constexpr std::uint32_t a1_bit(int index) {
  return std::endian::native == std::endian::little ? 1u << index : 0x80000000u >> index;
}

// ---- The course's font as a font of the document ----------------------
// Glyphs 0..255 are the font's characters; 256..265 the digits small and
// raised, as exponents.
constexpr unsigned long first_small_digit = 256;
constexpr double small_digit_scale = 0.6;
constexpr double small_digit_advance = 0.6;  // of a cell
constexpr double small_digit_rise = 0.45;    // of a cell

// A glyph of the paper's colour, shown first in every size of the font.
// Readers of a PDF's text (poppler's, for one) take the size of a Type 3
// font's letters from the width of its first glyph, as if it were a letter
// of an ordinary font, half as wide as high; a glyph of this width makes
// them see lines of the screen's text, a cell apart, as lines a cell high.
constexpr unsigned long sizing_glyph = first_small_digit + 10;
constexpr double sizing_glyph_advance = 0.8;
constexpr char32_t sizing_code_point = 0x2002;  // an en space, for the text mapping

// The superscript digits of Unicode, 0 to 9.
constexpr std::array<char32_t, 10> superscript_digits{0x2070, 0x00B9, 0x00B2, 0x00B3, 0x2074,
                                                      0x2075, 0x2076, 0x2077, 0x2078, 0x2079};

unsigned long glyph_of(char32_t code) {
  if (code == sizing_code_point) return sizing_glyph;
  for (std::size_t digit = 0; digit < superscript_digits.size(); ++digit)
    if (superscript_digits[digit] == code) return first_small_digit + digit;
  return code >= 0x20 && code < 0x7F ? static_cast<unsigned long>(code) : ' ';
}

double advance_of(unsigned long glyph) {
  if (glyph == sizing_glyph) return sizing_glyph_advance;
  return glyph >= first_small_digit ? small_digit_advance : 1.0;
}

// The next code point of `text` from `at` (a broken sequence gives one
// replacement per byte, which the font draws blank).
char32_t next_code_point(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || at + static_cast<std::size_t>(extra) > text.size()) return 0xFFFD;
  char32_t code = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    const auto next = static_cast<unsigned char>(text[at]);
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    code = (code << 6) | (next & 0x3F);
    ++at;
  }
  return code;
}

// Equal pixels from x1 to x2 in a row, going on unchanged from row y1.
struct PixelRun {
  int x1, x2, colour, y1;
};
// A rectangle of pixels, corners included.
struct PixelRect {
  int x1, x2, y1, y2;
};
using RectsByColour = std::array<std::vector<PixelRect>, 4>;

// The pixels of (x1, y1)-(x2, y2) that are not colour 0 as rectangles, one
// list per colour: runs of equal pixels in a row, each merged with the same
// run in the rows below, so box sides, lines, filled blocks and the stems
// of letters become one rectangle each. `colour_at(x, y)` gives 0..3.
template <typename ColourAt>
RectsByColour merged_rectangles(int x1, int y1, int x2, int y2, ColourAt colour_at) {
  RectsByColour done;
  std::vector<PixelRun> open, row_runs;
  const auto close = [&](const PixelRun& run, int last_row) {
    done[static_cast<std::size_t>(run.colour)].push_back({run.x1, run.x2, run.y1, last_row});
  };
  for (int y = y1; y <= y2; ++y) {
    row_runs.clear();
    for (int x = x1; x <= x2;) {
      const int colour = colour_at(x, y);
      int end = x;
      while (end + 1 <= x2 && colour_at(end + 1, y) == colour) ++end;
      if (colour != 0) row_runs.push_back({x, end, colour, y});
      x = end + 1;
    }
    // Both lists are in order of x: a run that goes on keeps its first row.
    std::size_t o = 0;
    for (PixelRun& run : row_runs) {
      while (o < open.size() && open[o].x1 < run.x1) close(open[o++], y - 1);
      if (o < open.size() && open[o].x1 == run.x1) {
        if (open[o].x2 == run.x2 && open[o].colour == run.colour) run.y1 = open[o].y1;
        else close(open[o], y - 1);
        ++o;
      }
    }
    while (o < open.size()) close(open[o++], y - 1);
    open.swap(row_runs);
  }
  for (const PixelRun& run : open) close(run, y2);
  return done;
}

// The 8 x 8 picture of a glyph as one path of rectangles, in units of the
// cell with the baseline under the seventh row.
void glyph_path(cairo_t* cr, unsigned long glyph, bool bold) {
  const bool small = glyph >= first_small_digit;
  const unsigned char ch = small ? static_cast<unsigned char>('0' + (glyph - first_small_digit))
                                 : static_cast<unsigned char>(glyph);
  const double dot = (small ? small_digit_scale : 1.0) / 8;
  const double top = small ? -small_digit_rise - 7 * dot : -7 * dot;
  const auto& rows = font_glyph(ch);
  const RectsByColour rects = merged_rectangles(0, 0, 7, 7, [&](int column, int row) {
    return (rows[static_cast<std::size_t>(row)] & (0x80u >> column)) ? 1 : 0;
  });
  for (const PixelRect& rect : rects[1]) {
    // Bold widens every run by half a dot to the right.
    const double width = (rect.x2 - rect.x1 + 1 + (bold ? 0.5 : 0.0)) * dot;
    cairo_rectangle(cr, rect.x1 * dot, top + rect.y1 * dot, width, (rect.y2 - rect.y1 + 1) * dot);
  }
}

cairo_status_t font_init(cairo_scaled_font_t*, cairo_t*, cairo_font_extents_t* extents) {
  extents->ascent = 7.0 / 8;
  extents->descent = 1.0 / 8;
  extents->height = 1;
  extents->max_x_advance = 1;
  extents->max_y_advance = 0;
  return CAIRO_STATUS_SUCCESS;
}

template <bool bold>
cairo_status_t font_render(cairo_scaled_font_t*, unsigned long glyph, cairo_t* cr, cairo_text_extents_t* extents) {
  extents->x_advance = advance_of(glyph);
  // The sizing glyph needs some ink, or it would be left out; it is shown
  // in the paper's colour.
  if (glyph == sizing_glyph) cairo_rectangle(cr, 0, -0.125, 0.125, 0.125);
  else glyph_path(cr, glyph, bold);
  cairo_fill(cr);
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t font_map(cairo_scaled_font_t*, unsigned long unicode, unsigned long* glyph) {
  *glyph = glyph_of(static_cast<char32_t>(unicode));
  return CAIRO_STATUS_SUCCESS;
}

template <bool bold>
cairo_font_face_t* make_face() {
  cairo_font_face_t* font = cairo_user_font_face_create();
  cairo_user_font_face_set_init_func(font, font_init);
  cairo_user_font_face_set_render_glyph_func(font, font_render<bold>);
  cairo_user_font_face_set_unicode_to_glyph_func(font, font_map);
  return font;
}

// A PDF date of cairo's form for a time in seconds since 1970, UTC.
std::string pdf_date(std::int64_t epoch_seconds) {
  const std::time_t time = static_cast<std::time_t>(epoch_seconds);
  std::tm utc{};
  gmtime_r(&time, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

struct PdfDocument::Cairo {
  std::string bytes;
  cairo_surface_t* surface = nullptr;
  cairo_t* context = nullptr;
  cairo_font_face_t* regular = nullptr;
  cairo_font_face_t* bold = nullptr;
  // The faces and cell sizes shown so far (each is a font of the document).
  std::set<std::tuple<bool, double, double>> sizes_shown;
  bool finished = false;
};

PdfDocument::PdfDocument(const PdfMetadata& metadata) : cairo_(std::make_unique<Cairo>()) {
  cairo_->surface = cairo_pdf_surface_create_for_stream(append_bytes, &cairo_->bytes, page_width, page_height);
  cairo_pdf_surface_set_metadata(cairo_->surface, CAIRO_PDF_METADATA_TITLE, metadata.title.c_str());
  // cairo writes the time of the run unless told otherwise; an empty date
  // leaves the date out.
  if (metadata.created.kind != PdfDate::Kind::time_of_run) {
    const bool fixed = metadata.created.kind == PdfDate::Kind::fixed;
    const std::string date = fixed ? pdf_date(metadata.created.epoch_seconds) : "";
    cairo_pdf_surface_set_metadata(cairo_->surface, CAIRO_PDF_METADATA_CREATE_DATE, date.c_str());
  }
  cairo_->context = cairo_create(cairo_->surface);
  cairo_->regular = make_face<false>();
  cairo_->bold = make_face<true>();
}

PdfDocument::~PdfDocument() {
  if (!cairo_->finished) finish();
  cairo_destroy(cairo_->context);
  cairo_surface_destroy(cairo_->surface);
  cairo_font_face_destroy(cairo_->regular);
  cairo_font_face_destroy(cairo_->bold);
}

void PdfDocument::text(double x, double y, double size, std::string_view utf8, TextFace face, double height_ratio) {
  cairo_t* cr = cairo_->context;
  cairo_set_font_face(cr, face == TextFace::bold ? cairo_->bold : cairo_->regular);
  cairo_matrix_t cell;
  cairo_matrix_init_scale(&cell, size, size * height_ratio);
  cairo_set_font_matrix(cr, &cell);
  if (cairo_->sizes_shown.insert({face == TextFace::bold, size, height_ratio}).second) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, "\u2002");
  }
  // Hidden text is ink of the paper's colour: a font whose glyphs draw
  // nothing would be left out of the document altogether.
  const double ink = face == TextFace::hidden ? 1 : 0;
  cairo_set_source_rgb(cr, ink, ink, ink);
  cairo_move_to(cr, x, y);
  const std::string text(utf8);
  cairo_show_text(cr, text.c_str());
}

double PdfDocument::text_width(std::string_view utf8, double size) {
  double width = 0;
  for (std::size_t at = 0; at < utf8.size();) width += advance_of(glyph_of(next_code_point(utf8, at)));
  return width * size;
}

void PdfDocument::pixels(const Framebuffer& fb, const PixelArea& area, double x, double y, double scale) {
  cairo_t* cr = cairo_->context;
  const RectsByColour rects = merged_rectangles(area.x1, area.y1, area.x2, area.y2,
                                                [&](int px, int py) { return fb.pixel(px, py); });
  cairo_save(cr);
  // From here on a unit is a screen pixel.
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, 1.2 * scale);
  for (std::size_t colour = 1; colour < rects.size(); ++colour) {
    if (rects[colour].empty()) continue;
    const Ink& ink = print_inks[colour];
    cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
    if (rects[colour].size() <= most_rectangles_as_path) {
      for (const PixelRect& rect : rects[colour])
        cairo_rectangle(cr, rect.x1 - area.x1, rect.y1 - area.y1, rect.x2 - rect.x1 + 1, rect.y2 - rect.y1 + 1);
      cairo_fill(cr);
      continue;
    }
    // The colour's pixels as a one-bit mask: a few hundred bytes for what
    // would take tens of kilobytes of rectangles. Drawn without smoothing,
    // so its pixels stay square edged at any size.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A1, area.width(), area.height());
    cairo_surface_flush(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    for (const PixelRect& rect : rects[colour])
      for (int py = rect.y1; py <= rect.y2; ++py) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + (py - area.y1) * stride);
        for (int px = rect.x1 - area.x1; px <= rect.x2 - area.x1; ++px) row[px / 32] |= a1_bit(px % 32);
      }
    cairo_surface_mark_dirty(mask);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_mask(cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(mask);
  }
  cairo_restore(cr);
}

void PdfDocument::frame(double x, double y, double width, double height, double line_width) {
  cairo_t* cr = cairo_->context;
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, line_width);
  cairo_rectangle(cr, x, y, width, height);
  cairo_stroke(cr);
}

void PdfDocument::next_page() { cairo_show_page(cairo_->context); }

std::string PdfDocument::finish() {
  if (!cairo_->finished) {
    cairo_->finished = true;
    cairo_show_page(cairo_->context);
    cairo_surface_finish(cairo_->surface);
    if (cairo_surface_status(cairo_->surface) != CAIRO_STATUS_SUCCESS) cairo_->bytes.clear();
  }
  return cairo_->bytes;
}

namespace {

// Writes all of `bytes` to `fd`; "" or what went wrong.
std::string write_all_bytes(int fd, std::string_view bytes) {
  for (std::size_t written = 0; written < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::strerror(errno);
    written += static_cast<std::size_t>(n);
  }
  return "";
}

}  // namespace

std::string save_document(const std::string& path, std::string_view bytes) {
  // A file (or no file yet) is replaced as a whole: the bytes go to a new
  // file beside it, renamed over it once complete, so a failed write (a
  // full disk) leaves the old one as it was. Anything else (a pipe, a
  // terminal, /dev/stdout) is written to directly.
  struct stat status {};
  const bool exists = ::stat(path.c_str(), &status) == 0;
  if (exists && S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
  if (exists && !S_ISREG(status.st_mode)) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    const std::string failure = write_all_bytes(fd, bytes);
    if (::close(fd) != 0 && failure.empty()) return std::strerror(errno);
    return failure;
  }
  if (exists && ::access(path.c_str(), W_OK) != 0) return std::strerror(errno);
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    // The folder takes no new file (it may still let the file be
    // rewritten): write to the path itself, which names the fault if any.
    const int direct = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (direct < 0) return std::strerror(errno);
    const std::string failure = write_all_bytes(direct, bytes);
    if (::close(direct) != 0 && failure.empty()) return std::strerror(errno);
    return failure;
  }
  // mkstemp makes the file 0600; a sheet is an ordinary file (umask applies).
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, exists ? (status.st_mode & 07777) : (0666 & ~mask));
  std::string failure = write_all_bytes(fd, bytes);
  if (failure.empty() && ::fsync(fd) != 0) failure = std::strerror(errno);
  if (::close(fd) != 0 && failure.empty()) failure = std::strerror(errno);
  if (failure.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) failure = std::strerror(errno);
  if (!failure.empty()) ::unlink(temporary.c_str());
  return failure;
}

}  // namespace platform
