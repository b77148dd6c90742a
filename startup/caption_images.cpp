// The caption images of the shared catalogue (the navigation arrows live
// with the glyphs): "Space Bar" and "Use (F10) to erase" in a large shaded
// face, "To menu." and "Another problem" in the screen's 8 x 8 font, and the
// course title on its white band. Each is laid out from a face table, then
// given its outline and shadow by rule, and centred in its fixed size.
#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/raster/text.h"
#include "shared/messages.h"
#include "startup/image_tables.h"

namespace startup {

namespace {

struct FaceGlyph {
  char ch;
  int top_row;  // row of the face's line box on which the picture starts
  std::initializer_list<std::string_view> rows;
};

// The large caption face: line box of 15 rows, capitals on rows 1..11,
// lower case on rows 4..11, descenders to row 14, parentheses rows 0..12.
// Strokes two pixels wide.
const FaceGlyph large_face[] = {
    {'S', 1, {".######.", "########", "##....##", "##......", "#######.", ".#######", "......##", "......##",
              "##....##", "########", ".######."}},
    {'B', 1, {"#######.", "########", "##....##", "##....##", "#######.", "#######.", "##....##", "##....##",
              "##....##", "########", "#######."}},
    {'U', 1, {"##....##", "##....##", "##....##", "##....##", "##....##", "##....##", "##....##", "##....##",
              "##....##", "########", ".######."}},
    {'F', 1, {"########", "########", "##", "##", "######", "######", "##", "##", "##", "##", "##"}},
    {'0', 1, {".######.", "########", "##....##", "##....##", "##....##", "##....##", "##....##", "##....##",
              "##....##", "########", ".######."}},
    {'1', 1, {"...##", "..###", ".####", "#####", "...##", "...##", "...##", "...##", "...##", "...##",
              "...##"}},
    {'(', 0, {"..##", ".##.", ".##.", "##..", "##..", "##..", "##..", "##..", "##..", "##..", ".##.", ".##.",
              "..##"}},
    {')', 0, {"##..", ".##.", ".##.", "..##", "..##", "..##", "..##", "..##", "..##", "..##", ".##.", ".##.",
              "##.."}},
    {'p', 4, {"#######.", "########", "##....##", "##....##", "##....##", "##....##", "########", "#######.",
              "##", "##", "##"}},
    {'a', 4, {".######.", ".#######", "......##", ".#######", "########", "##....##", "########", ".#######"}},
    {'c', 4, {".######.", "########", "##....##", "##", "##", "##....##", "########", ".######."}},
    {'e', 4, {".######.", "########", "##....##", "########", "########", "##", "########", ".######."}},
    {'r', 4, {"##.####.", "########", "###...##", "##", "##", "##", "##", "##"}},
    {'s', 4, {".######.", "########", "##", "#######.", ".#######", "......##", "########", ".######."}},
    {'o', 4, {".######.", "########", "##....##", "##....##", "##....##", "##....##", "########", ".######."}},
    {'t', 1, {".##", ".##", ".##", "#######", "#######", ".##", ".##", ".##", ".##...##", ".#######", "..#####."}},
    // Letters the Spanish captions need besides.
    {'E', 1, {"########", "########", "##", "##", "######", "######", "##", "##", "##", "########", "########"}},
    {'i', 1, {"##", "##", "", "##", "##", "##", "##", "##", "##", "##", "##"}},
    {'b', 1, {"##", "##", "##", "#######.", "########", "##....##", "##....##", "##....##", "##....##", "########",
              "#######."}},
};
constexpr int large_line_rows = 15;
constexpr int large_gap = 2;
constexpr int large_space = 5;

// Capitals for the course title: 5 x 7, one-pixel strokes.
const FaceGlyph title_face[] = {
    {'A', 0, {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', 0, {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'E', 0, {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'G', 0, {".####", "#....", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'I', 0, {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'L', 0, {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', 0, {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'R', 0, {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', 0, {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', 0, {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'1', 0, {".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'2', 0, {".###.", "#...#", "....#", "..##.", ".#...", "#....", "#####"}},
    {'-', 0, {"...", "...", "...", "###"}},
};
constexpr int title_line_rows = 7;
// The capital A with its acute accent above the line box (rows -2 and -1),
// for a title in Spanish; laid out in a box two rows taller.
constexpr std::string_view title_accent_rows[] = {"...#.", "..#.."};
constexpr int title_gap = 1;
constexpr int title_space = 4;

// Ink pixels of laid-out text, before colours are given.
struct Mask {
  int width = 0;
  int height = 0;
  std::vector<bool> ink;
  Mask(int w, int h) : width(w), height(h), ink(static_cast<std::size_t>(w * h), false) {}
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && ink[static_cast<std::size_t>(y * width + x)];
  }
  void set(int x, int y) {
    if (x >= 0 && y >= 0 && x < width && y < height) ink[static_cast<std::size_t>(y * width + x)] = true;
  }
  // Any ink among the eight neighbours of (x, y).
  bool touches(int x, int y) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if ((dx != 0 || dy != 0) && at(x + dx, y + dy)) return true;
    return false;
  }
};

template <std::size_t N>
const FaceGlyph* find_glyph(const FaceGlyph (&face)[N], char ch) {
  for (const FaceGlyph& g : face)
    if (g.ch == ch) return &g;
  return nullptr;
}

int glyph_width(const FaceGlyph& g) {
  std::size_t w = 0;
  for (std::string_view row : g.rows) w = std::max(w, row.size());
  return static_cast<int>(w);
}

// Lays `text` out in `face` with its top-left at (0, 0); characters the face
// lacks take the width of a blank.
template <std::size_t N>
Mask lay_out(const FaceGlyph (&face)[N], int line_rows, int gap, int space, std::string_view text) {
  int width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const FaceGlyph* g = find_glyph(face, text[i]);
    width += g ? glyph_width(*g) : space;
    if (g && i + 1 < text.size()) width += gap;
  }
  Mask mask(width, line_rows);
  int pen_x = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const FaceGlyph* g = find_glyph(face, text[i]);
    if (!g) {
      pen_x += space;
      continue;
    }
    int y = g->top_row;
    for (std::string_view row : g->rows) {
      for (std::size_t x = 0; x < row.size(); ++x)
        if (row[x] == '#') mask.set(pen_x + static_cast<int>(x), y);
      ++y;
    }
    pen_x += glyph_width(*g) + gap;
  }
  return mask;
}

// Rows of ink actually used, so a caption is centred on what shows.
std::pair<int, int> used_rows(const Mask& mask) {
  int first = mask.height, last = -1;
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x)
      if (mask.at(x, y)) {
        first = std::min(first, y);
        last = std::max(last, y);
      }
  return {first, last};
}

// Text in the screen's 8 x 8 font, one cell per character, in `ink`.
platform::Image screen_font_caption(int width, std::string_view text, int ink) {
  platform::Image image = platform::Image::blank(width, 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto& rows = platform::font_glyph(static_cast<unsigned char>(text[i]));
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (rows[static_cast<std::size_t>(y)] & (0x80 >> x)) image.set_pixel(static_cast<int>(i) * 8 + x, y, ink);
  }
  return image;
}

// The course title's letters: the title face, and an accented capital A
// drawn as the A with its accent above it.
Mask title_letters(std::string_view title) {
  // The screen's code for the capital A with acute accent (U+00C1).
  const std::string accented_a = platform::screen_text_from_utf8(std::string{'\xC3', '\x81'});
  if (accented_a.size() != 1 || title.find(accented_a) == std::string_view::npos)
    return lay_out(title_face, title_line_rows, title_gap + 1, title_space, title);
  // The title with plain capitals, and where the accented ones stand (the
  // screen code is one byte, as the A that replaces it).
  std::string plain(title);
  std::vector<int> accented_at;
  for (std::size_t at = 0; at < plain.size(); ++at)
    if (plain[at] == accented_a.front()) {
      plain[at] = 'A';
      accented_at.push_back(static_cast<int>(at));
    }
  const Mask line = lay_out(title_face, title_line_rows, title_gap + 1, title_space, plain);
  constexpr int accent_rows = static_cast<int>(std::size(title_accent_rows));
  Mask letters(line.width, line.height + accent_rows);
  for (int y = 0; y < line.height; ++y)
    for (int x = 0; x < line.width; ++x)
      if (line.at(x, y)) letters.set(x, y + accent_rows);
  for (const int index : accented_at) {
    // Where the letter starts: behind the letters before it and, after a
    // letter, the gap between two letters.
    const std::string_view before = std::string_view(plain).substr(0, static_cast<std::size_t>(index));
    const int before_width = lay_out(title_face, title_line_rows, title_gap + 1, title_space, before).width;
    const bool after_letter = !before.empty() && find_glyph(title_face, before.back()) != nullptr;
    const int x0 = before_width + (after_letter ? title_gap + 1 : 0);
    for (int y = 0; y < accent_rows; ++y)
      for (std::size_t x = 0; x < title_accent_rows[static_cast<std::size_t>(y)].size(); ++x)
        if (title_accent_rows[static_cast<std::size_t>(y)][x] == '#') letters.set(x0 + static_cast<int>(x), y);
  }
  return letters;
}

}  // namespace

platform::Image space_bar_image(course::Language language) {
  // Letters 3 with a one-pixel outline in 2; the whole shape casts a shadow
  // two pixels down and right, dotted in 1. The Spanish caption is the
  // key's short name: the full one is wider than the image.
  const Mask letters = lay_out(large_face, large_line_rows, large_gap, large_space,
                               course::trc(language, "caption of the space bar", "Space Bar"));
  const auto [first, last] = used_rows(letters);
  constexpr int width = 102, height = 18;
  const int shape_width = letters.width + 2 + 2, shape_height = (last - first + 1) + 2 + 2;
  const int left = (width - shape_width) / 2 + 1, top = (height - shape_height) / 2 + 1 - first;
  Mask shape(width, height);
  Mask letter_at(width, height);
  for (int y = 0; y < letters.height; ++y)
    for (int x = 0; x < letters.width; ++x)
      if (letters.at(x, y)) letter_at.set(left + x, top + y);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (letter_at.at(x, y) || letter_at.touches(x, y)) shape.set(x, y);
  platform::Image image = platform::Image::blank(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (letter_at.at(x, y)) image.set_pixel(x, y, 3);
      else if (shape.at(x, y)) image.set_pixel(x, y, 2);
      else if (shape.at(x - 2, y - 2) && (x + y) % 2 == 0) image.set_pixel(x, y, 1);
    }
  return image;
}

platform::Image erase_hint_image(course::Language language) {
  // Letters 3 with a solid shadow in 2, two pixels down and right.
  const Mask letters = lay_out(large_face, large_line_rows, large_gap, large_space,
                               course::trc(language, "caption of the erase key", "Use (F10) to erase"));
  const auto [first, last] = used_rows(letters);
  constexpr int width = 181, height = 15;
  const int left = (width - (letters.width + 2)) / 2, top = (height - (last - first + 1 + 2)) / 2 - first;
  platform::Image image = platform::Image::blank(width, height);
  for (int y = 0; y < letters.height; ++y)
    for (int x = 0; x < letters.width; ++x)
      if (letters.at(x, y)) image.set_pixel(left + x + 2, top + y + 2, 2);
  for (int y = 0; y < letters.height; ++y)
    for (int x = 0; x < letters.width; ++x)
      if (letters.at(x, y)) image.set_pixel(left + x, top + y, 3);
  return image;
}

platform::Image to_menu_image(course::Language language) {
  return screen_font_caption(64, course::tr(language, "To menu."), 3);
}

platform::Image another_problem_image(course::Language language) {
  return screen_font_caption(120, course::tr(language, "Another problem"), 3);
}

platform::Image course_title_image(int volume, course::Language language) {
  // Colour-1 letters outlined in 0 on a white band filling the image.
  const std::string_view title = volume == 1 ? course::tr(language, "ALGEBRA I - SEMESTER 1")
                                              : course::tr(language, "ALGEBRA I - SEMESTER 2");
  const Mask letters = title_letters(title);
  const auto [first, last] = used_rows(letters);
  constexpr int width = 145, height = 13;
  // Centred on the rows that show (the English title's seven rows sit where
  // they always have; an accent makes the shape two rows taller).
  const int left = (width - letters.width) / 2, top = (height - (last - first + 1)) / 2 - first;
  Mask placed(width, height);
  for (int y = 0; y < letters.height; ++y)
    for (int x = 0; x < letters.width; ++x)
      if (letters.at(x, y)) placed.set(left + x, top + y);
  platform::Image image = platform::Image::blank(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.set_pixel(x, y, placed.at(x, y) ? 1 : placed.touches(x, y) ? 0 : 3);
  return image;
}

}  // namespace startup
