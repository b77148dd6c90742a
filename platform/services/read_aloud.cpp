/*
 * Builds one utterance from the display's text and the words the course has registered, and hands
 * it to a Speech. The course's calls store the problem and request and mark a screen as pending.
 * key_wait uses up that mark once, while key_pressed speaks the same words whenever nothing is
 * being said. Both go through screen_words, which cuts each decoded row into pieces and turns them
 * into prose. A request must be set after its problem, because starting a problem clears it.
 */
#include "platform/services/read_aloud.h"

#include <vector>

namespace platform {

namespace {

// The decoded grid's letters, digits and signs; cells that hold no font
// character and the font's drawing characters (boxes, card suits: UTF-8
// beyond ASCII) are blanks.
std::string without_unreadable_cells(const std::string& line) {
  std::string out;
  for (std::size_t k = 0; k < line.size();) {
    const auto byte = static_cast<unsigned char>(line[k]);
    if (byte < 0x80) {
      out += byte >= 0x20 && byte < 0x7f ? line[k] : ' ';
      ++k;
      continue;
    }
    out += ' ';
    // Skips the UTF-8 continuation bytes, so a three-byte box character becomes one blank and the
    // gaps that row_pieces measures keep their width.
    for (++k; k < line.size() && (static_cast<unsigned char>(line[k]) & 0xc0) == 0x80; ++k) {
    }
  }
  return out;
}

// Pieces of a row that stand apart (three blanks or more: columns, boxes).
std::vector<std::string> row_pieces(const std::string& row) {
  std::vector<std::string> pieces;
  std::string piece;
  int blanks = 0;
  for (const char ch : row) {
    if (ch == ' ') {
      ++blanks;
      continue;
    }
    // One or two blanks join words with a single blank and three split them: "a  b   c" gives "a
    // b" and "c". Leading and trailing blanks add nothing.
    if (blanks >= 3 && !piece.empty()) {
      pieces.push_back(piece);
      piece.clear();
    } else if (blanks > 0 && !piece.empty()) {
      piece += ' ';
    }
    blanks = 0;
    piece += ch;
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

// A key label standing alone ("<3>"): the menus' column of status boxes,
// which repeats the numbers of the items beside it.
bool is_lone_label(std::string_view piece) {
  return piece.size() >= 3 && piece.front() == '<' && piece.back() == '>' &&
         piece.find(' ') == std::string_view::npos;
}

void append_sentence(std::string& out, std::string_view words) {
  if (words.empty()) return;
  if (!out.empty()) out += ' ';
  out += words;
}

}  // namespace

void ReadAloud::new_screen() {
  problem_words_.clear();
  problem_shown_as_.clear();
  request_words_.clear();
  screen_pending_ = true;
}

void ReadAloud::set_problem(std::string words, const MathReading& reading, std::string shown_as) {
  // Must come first, since it empties the words stored below.
  new_screen();
  problem_words_ = std::move(words);
  reading_ = reading;
  const std::vector<std::string> pieces = row_pieces(shown_as);
  // A text that splits into several pieces could never equal one piece of a row, so it is dropped
  // and the words follow the screen's text instead.
  problem_shown_as_ = pieces.size() == 1 ? pieces.front() : std::string();
}

void ReadAloud::set_request(std::string words) { request_words_ = std::move(words); }

void ReadAloud::show_correction(std::string_view answer_text) {
  if (!automatic_) return;
  speech_.speak("The correct answer is " + spoken_math(answer_text, reading_) + ".");
}

void ReadAloud::key_pressed(const Display& display) {
  if (speech_.is_speaking()) {
    speech_.stop();
    return;
  }
  speech_.speak(screen_words(display));
}

void ReadAloud::key_wait(const Display& display) {
  if (!automatic_ || !screen_pending_) return;
  // Cleared so that later key waits on the same screen stay quiet.
  screen_pending_ = false;
  speech_.speak(screen_words(display));
}

std::string ReadAloud::screen_text_words(const Display& display, bool* problem_said) const {
  std::string out;
  for (const std::string& line : decode_text_grid(display.pixels())) {
    for (const std::string& piece : row_pieces(without_unreadable_cells(line))) {
      // Without `problem_said` the printed problem is read like other text.
      if (problem_said != nullptr && !problem_shown_as_.empty() && piece == problem_shown_as_) {
        append_sentence(out, problem_words_);
        *problem_said = true;
        continue;
      }
      if (!is_lone_label(piece)) append_sentence(out, spoken_prose(piece, reading_));
    }
  }
  return out;
}

std::string ReadAloud::screen_words(const Display& display) const {
  bool problem_said = false;
  std::string out = screen_text_words(display, &problem_said);
  if (!problem_said) append_sentence(out, problem_words_);
  append_sentence(out, request_words_);
  return out;
}

}  // namespace platform
