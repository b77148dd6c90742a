// Pixel tables of the formula glyphs: the fifteen variable letters, the ten
// digits and the small exponent digits, in a bold upright face with strokes
// three pixels wide, set towards the left of the 16-pixel cell.
//
// Vertical placement follows how the renderer puts them: digits at the pen
// (10 rows, baseline on row 9); letters b c d f g one row higher than the
// rest, so their baseline is on row 10 of the cell and those of j k n p q s
// t v x z on row 9, which lines every letter up with the digits on screen.
#include <array>
#include <span>
#include <string_view>

#include "startup/image_tables.h"

namespace startup {

namespace {

using Rows = std::span<const std::string_view>;

// ---- letters (glyph numbers 1..15) ----------------------------------------

constexpr std::string_view letter_b[] = {
    "###", "###", "###", "###",
    "###.#####", "##########", "####...####", "###.....###", "####...####", "##########", "###.#####",
};
constexpr std::string_view letter_c[] = {
    "", "", "", "",
    "..######", ".#########", "####....##", "###", "####....##", ".#########", "..######",
};
constexpr std::string_view letter_d[] = {
    "........###", "........###", "........###", "........###",
    "..#####.###", ".##########", "####...####", "###.....###", "####...####", ".##########", "..#####.###",
};
constexpr std::string_view letter_f[] = {
    "...######", "..########", "..###...##", "..###",
    "########", "########", "..###", "..###", "..###", "..###", "..###",
};
constexpr std::string_view letter_g[] = {
    "", "", "", "",
    "..#####.###", ".##########", "####...####", "###.....###", "####...####", ".##########", "..#####.###",
    "........###", "###....####", ".#########", "..#######",
};
constexpr std::string_view letter_j[] = {
    "......###", "......###", "",
    ".....####", "......###", "......###", "......###", "......###", "......###", "......###",
    "......###", "......###", "###..####", ".#######", "..#####",
};
constexpr std::string_view letter_k[] = {
    "###", "###", "###",
    "###...####", "###..####", "###.####", "#######", "###.####", "###..####", "###...####",
};
constexpr std::string_view letter_n[] = {
    "", "", "",
    "###.#####", "##########", "####...####", "###.....###", "###.....###", "###.....###", "###.....###",
};
constexpr std::string_view letter_p[] = {
    "", "", "",
    "###.#####", "##########", "####...####", "###.....###", "####...####", "##########", "###.#####",
    "###", "###", "###", "###", "###",
};
constexpr std::string_view letter_q[] = {
    "", "", "",
    "..#####.###", ".##########", "####...####", "###.....###", "####...####", ".##########", "..#####.###",
    "........###", "........###", "........###", "........###", "........###",
};
constexpr std::string_view letter_s[] = {
    "", "", "",
    ".########", "####...###", "#####", ".########", "......#####", "###...####", ".########",
};
constexpr std::string_view letter_t[] = {
    "", "..###", "..###",
    "########", "########", "..###", "..###", "..###...#", "..#######", "...#####",
};
constexpr std::string_view letter_v[] = {
    "", "", "",
    "###.....###", "###.....###", ".###...###", ".###...###", "..###.###", "..#######", "...#####",
};
constexpr std::string_view letter_x[] = {
    "", "", "",
    "####...####", ".####.####", "..#######", "...#####", "..#######", ".####.####", "####...####",
};
constexpr std::string_view letter_z[] = {
    "", "", "",
    "##########", "##########", "......####", "....####", "..####", "##########", "##########",
};

struct LetterTable {
  int height;
  Rows rows;
};
// In the order of the variable letters; index 0 unused.
const std::array<LetterTable, 16> letter_tables{{
    {0, {}},
    {11, letter_b}, {11, letter_c}, {11, letter_d}, {11, letter_f}, {16, letter_g},
    {16, letter_j}, {11, letter_k}, {11, letter_n}, {16, letter_p}, {16, letter_q},
    {11, letter_s}, {11, letter_t}, {11, letter_v}, {11, letter_x}, {11, letter_z},
}};

// ---- digits -------------------------------------------------------------
// Nine columns wide (ten for 0, which the renderer gives two more pixels),
// so consecutive digits keep a pixel of space between them.

constexpr std::string_view digit_rows[10][10] = {
    {"..######", ".########", "###....###", "###....###", "###....###", "###....###", "###....###", "###....###",
     ".########", "..######"},
    {"...###", ".#####", "######", "...###", "...###", "...###", "...###", "...###", "#########", "#########"},
    {".######", "########", "###..####", ".....####", "....####", "...####", "..####", ".####", "#########",
     "#########"},
    {"########", "#########", ".....####", ".....###", "..#####", "..######", ".....####", ".....####",
     "#########", "########"},
    {"....####", "...#####", "..######", ".###.###", "###..###", "#########", "#########", ".....###",
     ".....###", ".....###"},
    {"#########", "#########", "###", "########", "#########", ".....####", ".....####", "###..####",
     "########", ".######"},
    {"..######", ".#######", "####", "###", "########", "#########", "###..####", "###..####", "#########",
     ".#######"},
    {"#########", "#########", ".....####", "....####", "...####", "...###", "..####", "..###", "..###",
     "..###"},
    {".#######", "#########", "###...###", "###...###", ".#######", "#########", "###...###", "###...###",
     "#########", ".#######"},
    {".#######", "#########", "####..###", "###...###", "#########", ".########", "......###", ".....####",
     ".#######", ".######"},
};

// ---- small digits (3 x 5, column 4 blank) --------------------------------

constexpr std::string_view small_rows[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", "..#", "..#", "..#"}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"},
};

// ---- arrows ---------------------------------------------------------------
// The right arrow; the left one is its mirror image. Shaft on rows 6 and 7.

constexpr std::string_view right_arrow_rows[] = {
    "............#",
    "............###",
    "............#####",
    "............#######",
    "............#########",
    "............###########",
    "#########################",
    "#########################",
    "............###########",
    "............#########",
    "............#######",
    "............#####",
    "............###",
    "............#",
};

}  // namespace

platform::Image image_from_rows(int width, int height, std::span<const std::string_view> rows, int ink) {
  platform::Image image = platform::Image::blank(width, height);
  for (int y = 0; y < height && y < static_cast<int>(rows.size()); ++y) {
    const std::string_view row = rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < width && x < static_cast<int>(row.size()); ++x) {
      const char c = row[static_cast<std::size_t>(x)];
      if (c == '#') image.set_pixel(x, y, ink);
      else if (c >= '1' && c <= '3') image.set_pixel(x, y, c - '0');
    }
  }
  return image;
}

platform::Image letter_glyph(int k) {
  if (k < 1 || k > 15) return {};
  const LetterTable& table = letter_tables[static_cast<std::size_t>(k)];
  return image_from_rows(16, table.height, table.rows);
}

platform::Image digit_glyph(int digit) {
  if (digit < 0 || digit > 9) return {};
  return image_from_rows(16, 10, digit_rows[digit]);
}

platform::Image small_digit(int digit) {
  if (digit < 0 || digit > 9) return {};
  return image_from_rows(4, 5, small_rows[digit]);
}

platform::Image arrow_image(bool pointing_right) {
  platform::Image right = image_from_rows(25, 14, right_arrow_rows);
  if (pointing_right) return right;
  platform::Image left = platform::Image::blank(25, 14);
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 25; ++x) left.set_pixel(24 - x, y, right.pixel(x, y));
  return left;
}

}  // namespace startup
