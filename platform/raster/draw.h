// Drawing primitives of the four-colour screen: plain code on the
// framebuffer, so headless runs produce real pixels. Coordinates are pixels
// from (0, 0) at the top left; everything is clipped to the screen.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/raster/framebuffer.h"
#include "platform/raster/image.h"

namespace platform {

void draw_point(Framebuffer& fb, int x, int y, int colour);
// Straight line including both end points.
void draw_line(Framebuffer& fb, int x1, int y1, int x2, int y2, int colour);
// Rectangle outline including its corner pixels; corners in any order.
void draw_box(Framebuffer& fb, int x1, int y1, int x2, int y2, int colour);
// Solid rectangle including its edges; corners in any order.
void fill_box(Framebuffer& fb, int x1, int y1, int x2, int y2, int colour);
// Paints the region around (x, y) with `paint`, spreading through every
// pixel that is not `border`. Nothing happens when (x, y) is a border pixel.
void flood_fill(Framebuffer& fb, int x, int y, int paint, int border);
// Circle of horizontal radius `radius` and vertical radius 5/6 of it, so it
// looks round on a 4:3 monitor.
void draw_circle(Framebuffer& fb, int cx, int cy, int radius, int colour);
// Arc of that ellipse from `start_radians` to `end_radians`, counter-clockwise
// from the positive x axis as seen on the screen; when end < start the arc
// passes through angle 0.
void draw_arc(Framebuffer& fb, int cx, int cy, int radius, int colour, double start_radians,
              double end_radians);

// Turtle-style drawing strings: commands U D L R E F G H (with optional
// counts), M x,y (absolute) or M +dx,-dy (relative), B (move without
// drawing), N (return after drawing), C n (colour). The pen position carries
// over between calls through `pen`.
struct TurtlePen {
  int x = 160;
  int y = 100;
  int colour = 3;
};
void draw_turtle(Framebuffer& fb, TurtlePen& pen, std::string_view commands);

// Copies the rectangle (x1, y1)-(x2, y2), inclusive, corners in any order,
// into an image. Corners beyond the screen edge are moved onto it.
Image capture_image(const Framebuffer& fb, int x1, int y1, int x2, int y2);
// Puts an image with its top-left corner at (x, y).
void put_image(Framebuffer& fb, const Image& image, int x, int y, PutMode mode);

// Loads a full-screen memory image (0xFD, segment, offset, length words,
// then bytes copied into display memory from the offset: even scan lines
// from 0, odd scan lines from 8192, 80 bytes a line). Returns false when the
// data is not such an image; the screen is left unchanged then.
bool load_memory_image(Framebuffer& fb, std::span<const std::uint8_t> data);
// The display memory (16384 bytes) that shows the current screen, the
// inverse of loading; used by the tool that produces the title picture.
std::array<std::uint8_t, 16384> display_memory(const Framebuffer& fb);

}  // namespace platform
