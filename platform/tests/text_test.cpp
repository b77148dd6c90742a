// The text grid: printing repaints whole cells, the cursor wraps, and the
// grid reads back from the pixels as the printed text.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/raster/draw.h"
#include "platform/raster/text.h"

namespace platform {
namespace {

// One set collects the pictures of all three ranges, so a glyph that repeats one from another
// range fails too: insert() reports false in `second` for a picture already there. Two codes with
// the same picture could not be told apart when text is read back from pixels.
TEST(Font, EveryCharacterHasItsOwnPicture) {
  std::set<std::array<std::uint8_t, 8>> seen;
  auto check = [&](unsigned char ch) {
    const auto& glyph = font_glyph(ch);
    EXPECT_NE(glyph, (std::array<std::uint8_t, 8>{})) << "character " << int(ch) << " is blank";
    EXPECT_TRUE(seen.insert(glyph).second) << "character " << int(ch) << " repeats another's picture";
  };
  for (unsigned char ch = 1; ch <= 6; ++ch) check(ch);
  for (unsigned char ch = 33; ch <= 126; ++ch) check(ch);
  for (const ExtraGlyph& extra : extra_glyphs()) check(extra.code);
  // Codes just outside the drawn ranges (0, 7, 32, 127) must give an empty picture, so an extra
  // glyph added at 200 or 255 fails here.
  for (const unsigned char blank : {0, 7, 10, 31, 32, 127, 200, 255}) {
    EXPECT_EQ(font_glyph(blank), (std::array<std::uint8_t, 8>{})) << "character " << int(blank);
  }
}

TEST(TextPrint, RepaintsTheWholeCellInInkOnPaper) {
  Display display;
  // Colour 2 covers two cells, x 0 to 15: the first shows whether printing leaves old paint
  // behind, the second whether it spills over.
  fill_box(display.pixels(), 0, 0, 15, 7, 2);
  display.print_at(1, 1, "A");
  const auto& glyph = font_glyph('A');
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The high bit of a glyph row is its leftmost pixel: x = 0 tests 0x80, x = 7 tests 0x01. Set
      // bits appear in colour 3, clear ones in 0.
      ASSERT_EQ(display.pixels().pixel(x, y), (glyph[y] & (0x80 >> x)) != 0 ? 3 : 0) << x << "," << y;
    }
  }
  EXPECT_EQ(display.pixels().pixel(8, 0), 2) << "the next cell is not touched";

  display.print_at(1, 1, " ");
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) ASSERT_EQ(display.pixels().pixel(x, y), 0);
  }
}

TEST(TextPrint, CursorAdvancesWrapsAndStaysOnTheBottomRow) {
  Display display;
  // Columns 38 to 40 take "abc"; "de" wraps to columns 1 and 2 of row 4, leaving the cursor at
  // column 3.
  display.print_at(3, 38, "abcde");
  EXPECT_EQ(display.cursor_row(), 4);
  EXPECT_EQ(display.cursor_column(), 3);
  const auto lines = decode_text_grid(display.pixels());
  EXPECT_EQ(lines[2].substr(37), "abc");
  EXPECT_EQ(lines[3].substr(0, 3), "de ");

  // "x" fills the last cell of the grid. With no row 26 to wrap to, "y" goes to column 1 of row
  // 25.
  display.print_at(25, 40, "xy");
  EXPECT_EQ(display.cursor_row(), 25);
  EXPECT_EQ(display.cursor_column(), 2);
  EXPECT_EQ(decode_text_grid(display.pixels())[24].substr(0, 1), "y");

  display.print_at(12, 7, "a\nb");
  EXPECT_EQ(decode_text_grid(display.pixels())[12].substr(0, 2), "b ");
  EXPECT_EQ(display.cursor_row(), 13);
  EXPECT_EQ(display.cursor_column(), 2);

  display.locate(0, 99);  // clamped to the grid
  EXPECT_EQ(display.cursor_row(), 1);
  EXPECT_EQ(display.cursor_column(), 40);
}

TEST(TextGrid, DecodesPrintedTextBlanksSymbolsAndForeignCells) {
  Display display;
  std::string all_printable;
  for (char ch = 32; ch <= 126; ++ch) all_printable += ch;
  display.print_at(1, 1, all_printable);  // 95 characters: rows 1 to 3
  display.print_at(10, 5, "\x01\x02\x03\x04\x05\x06");
  // x 80 / 8 + 1 is column 11 and y 160 / 8 + 1 is row 21, so the box fills exactly one cell.
  draw_box(display.pixels(), 80, 160, 87, 167, 3);   // row 21, column 11
  draw_text_cell(display.pixels(), 21, 13, 'Q', 1);  // a letter in colour 1
  display.pixels().set_pixel(8 * 14 + 3, 8 * 20 + 4, 3);  // a lone dot in column 15

  const auto lines = decode_text_grid(display.pixels());
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0] + lines[1] + lines[2].substr(0, 15), all_printable);
  EXPECT_EQ(lines[2].substr(15), std::string(25, ' '));
  EXPECT_EQ(lines[9], "    ☺☻♥♦♣♠" + std::string(30, ' '));
  // Each of the three cells matches no glyph in colour 3 and reads as a dot, even the well-formed
  // Q, because its colour is 1.
  EXPECT_EQ(lines[20], std::string(10, ' ') + "· · ·" + std::string(25, ' '));
  EXPECT_EQ(lines[24], std::string(40, ' '));
}

TEST(TextGrid, SpanishTextPrintsOneCellALetterAndReadsBackAsUtf8) {
  const std::string spanish = "¿Cuál es la expresión? ¡Añádelo! Él, Ú";
  const std::string screen = screen_text_from_utf8(spanish);
  EXPECT_EQ(screen.size(), 38u);  // one byte a cell
  EXPECT_EQ(utf8_from_screen_text(screen), spanish);
  EXPECT_EQ(screen_text_from_utf8("ça"), "?a");  // a letter the font lacks
  EXPECT_EQ(screen_text_from_utf8("plain"), "plain");

  Display display;
  display.print_at(3, 2, screen);
  // One blank before column 2, 38 letters and one blank after make up the 40 cells.
  EXPECT_EQ(decode_text_grid(display.pixels())[2], " " + spanish + " ");
}

}  // namespace
}  // namespace platform
