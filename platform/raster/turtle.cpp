// Turtle-style drawing strings. The pen starts where the last call left it.
//
//   U D L R n     move n pixels up, down, left, right (n defaults to 1)
//   E F G H n     move n pixels diagonally: up-right, down-right,
//                 down-left, up-left
//   M x,y         move to (x, y); when x carries a sign (M +5,-3) both
//                 numbers are offsets from the pen
//   B             prefix: the next move does not draw
//   N             prefix: the pen returns to its start after the next move
//   C n           pen colour n (0..3)
//
// Blanks, semicolons and commas between commands are skipped; any other
// character that is no command is ignored, so a bad string draws what it
// can and never fails.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <optional>

#include "platform/raster/draw.h"

namespace platform {

namespace {

class CommandReader {
 public:
  explicit CommandReader(std::string_view text) : text_(text) {}

  bool done() const { return at_ >= text_.size(); }
  char next() { return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[at_++]))); }
  void skip_blanks() {
    while (!done() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }
  bool peek_sign() {
    skip_blanks();
    return !done() && (text_[at_] == '+' || text_[at_] == '-');
  }
  bool take(char ch) {
    skip_blanks();
    if (!done() && text_[at_] == ch) {
      ++at_;
      return true;
    }
    return false;
  }
  // An optionally signed decimal number; none when no digit follows.
  // Magnitudes are capped so that absurd counts cannot overflow.
  std::optional<int> number() {
    skip_blanks();
    const std::size_t start = at_;
    bool negative = false;
    if (!done() && (text_[at_] == '+' || text_[at_] == '-')) negative = text_[at_++] == '-';
    if (done() || !std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      at_ = start;
      return std::nullopt;
    }
    long value = 0;
    while (!done() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      if (value < 1'000'000) value = value * 10 + (text_[at_] - '0');
      ++at_;
    }
    return static_cast<int>(negative ? -value : value);
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

constexpr int pen_limit = 1'000'000;

struct Direction {
  char command;
  int dx, dy;
};
constexpr Direction directions[] = {
    {'U', 0, -1}, {'D', 0, 1}, {'L', -1, 0}, {'R', 1, 0},
    {'E', 1, -1}, {'F', 1, 1}, {'G', -1, 1}, {'H', -1, -1},
};

}  // namespace

void draw_turtle(Framebuffer& fb, TurtlePen& pen, std::string_view commands) {
  CommandReader reader(commands);
  bool no_draw = false;
  bool return_after = false;
  auto move_to = [&](int x, int y) {
    // Keeps a runaway string from overflowing the pen position.
    x = std::clamp(x, -pen_limit, pen_limit);
    y = std::clamp(y, -pen_limit, pen_limit);
    if (!no_draw) draw_line(fb, pen.x, pen.y, x, y, pen.colour);
    if (!return_after) {
      pen.x = x;
      pen.y = y;
    }
    no_draw = false;
    return_after = false;
  };

  while (!reader.done()) {
    const char command = reader.next();
    if (command == 'B') {
      no_draw = true;
      continue;
    }
    if (command == 'N') {
      return_after = true;
      continue;
    }
    if (command == 'C') {
      if (const auto colour = reader.number()) pen.colour = *colour & 3;
      continue;
    }
    if (command == 'M') {
      const bool relative = reader.peek_sign();
      const auto x = reader.number();
      reader.take(',');
      const auto y = reader.number();
      if (!x || !y) continue;
      if (relative) {
        move_to(pen.x + *x, pen.y + *y);
      } else {
        move_to(*x, *y);
      }
      continue;
    }
    for (const Direction& direction : directions) {
      if (direction.command != command) continue;
      const int distance = reader.number().value_or(1);
      move_to(pen.x + direction.dx * distance, pen.y + direction.dy * distance);
      break;
    }
  }
}

}  // namespace platform
