#include "platform/services/read_aloud.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace platform {

namespace {

constexpr int grid_rows = 25;
constexpr int grid_columns = 40;

using Grid = std::array<std::string, grid_rows>;

// The words the read-aloud says of its own, in each language.
struct OwnWords {
  std::string_view correct_answer;  // "{1}": the answer in words
  std::string_view plus_sign, minus_sign;
  std::string_view blank;  // an empty cell of a table
};
constexpr OwnWords english_own_words{"The correct answer is {1}.", "the plus sign", "the minus sign", "blank"};
constexpr OwnWords spanish_own_words{"La respuesta correcta es {1}.", "el signo más", "el signo menos", "en blanco"};

const OwnWords& own_words(SpeechLanguage language) {
  return language == SpeechLanguage::spanish ? spanish_own_words : english_own_words;
}

// Whether `text` holds a letter beyond ASCII in UTF-8 (else it is ASCII, or
// the course's screen text, whose accented letters are single bytes that
// never form UTF-8 in a Spanish text).
bool is_utf8_beyond_ascii(std::string_view text) {
  bool beyond = false;
  for (std::size_t k = 0; k < text.size();) {
    const auto byte = static_cast<unsigned char>(text[k]);
    const std::size_t length = byte < 0x80 ? 1 : (byte & 0xe0) == 0xc0 ? 2 : (byte & 0xf0) == 0xe0 ? 3 : (byte & 0xf8) == 0xf0 ? 4 : 0;
    if (length == 0 || k + length > text.size()) return false;
    for (std::size_t c = 1; c < length; ++c)
      if ((static_cast<unsigned char>(text[k + c]) & 0xc0) != 0x80) return false;
    beyond = beyond || length > 1;
    k += length;
  }
  return beyond;
}

// Words to say, as UTF-8 whichever the course handed over.
std::string as_utf8(std::string text) {
  return is_utf8_beyond_ascii(text) ? text : utf8_from_screen_text(text);
}

// Text to find on the screen, as the grid holds it (screen text).
std::string as_screen_text(std::string text) {
  return is_utf8_beyond_ascii(text) ? screen_text_from_utf8(text) : text;
}

// The decoded grid's letters, digits and signs, the font's accented letters
// as their single-byte screen codes; cells that hold no font character and
// the font's drawing characters (boxes, card suits) are blanks. One
// character a cell, 40 a row.
std::string without_unreadable_cells(const std::string& line) {
  std::string out;
  for (std::size_t k = 0; k < line.size();) {
    const auto byte = static_cast<unsigned char>(line[k]);
    if (byte < 0x80) {
      out += byte >= 0x20 && byte < 0x7f ? line[k] : ' ';
      ++k;
      continue;
    }
    const std::size_t start = k;
    for (++k; k < line.size() && (static_cast<unsigned char>(line[k]) & 0xc0) == 0x80; ++k) {
    }
    const std::string_view character = std::string_view(line).substr(start, k - start);
    char cell = ' ';
    for (const ExtraGlyph& extra : extra_glyphs())
      if (extra.utf8 == character) cell = static_cast<char>(extra.code);
    out += cell;
  }
  out.resize(grid_columns, ' ');
  return out;
}

Grid readable_grid(const Display& display) {
  Grid grid;
  const std::vector<std::string> lines = decode_text_grid(display.pixels());
  for (std::size_t r = 0; r < grid.size(); ++r)
    grid[r] = without_unreadable_cells(r < lines.size() ? lines[r] : std::string());
  return grid;
}

// A run of text that stands apart on the screen (three blanks or more
// part pieces: columns, boxes), with where it starts and where its last
// line ends (wrapped lines joined).
struct Piece {
  int row = 0;
  int column = 0;
  int last_row = 0;
  int end_column = 0;  // the column after its last character
  std::string text;
};

// The pieces of `area` in raster order; with `consume`, their cells are
// blanked in `grid` so that no later area reads them again.
std::vector<Piece> area_pieces(Grid& grid, const CellArea& area, bool consume) {
  std::vector<Piece> pieces;
  const int last_row = std::min(area.last_row, grid_rows);
  const int last_column = std::min(area.last_column, grid_columns);
  for (int row = std::max(area.first_row, 1); row <= last_row; ++row) {
    std::string& line = grid[static_cast<std::size_t>(row - 1)];
    Piece piece;
    int blanks = 0;
    const auto finish = [&] {
      if (!piece.text.empty()) pieces.push_back(piece);
      piece = Piece{};
    };
    for (int column = std::max(area.first_column, 1); column <= last_column; ++column) {
      char& cell = line[static_cast<std::size_t>(column - 1)];
      if (cell == ' ') {
        ++blanks;
        continue;
      }
      if (blanks >= 3) finish();
      if (piece.text.empty()) {
        piece.row = piece.last_row = row;
        piece.column = column;
      } else if (blanks > 0) {
        piece.text += ' ';
      }
      blanks = 0;
      piece.text += cell;
      piece.end_column = column + 1;
      if (consume) cell = ' ';
    }
    finish();
  }
  return pieces;
}

bool ends_sentence(std::string_view text) {
  return !text.empty() && std::string_view(".:?!,;").find(text.back()) != std::string_view::npos;
}

// A sentence ("Enter the answer.", "(Use pencil and paper ... answer.)"),
// which is never a label.
bool is_sentence(std::string_view text) {
  while (!text.empty() && text.back() == ')') text.remove_suffix(1);
  return !text.empty() && (text.back() == '.' || text.back() == '!');
}

// A key label ("<3>"): the menus' column of status boxes repeats the
// numbers of the items beside it.
bool is_key_label(std::string_view text) {
  return text.size() >= 3 && text.front() == '<' && text.back() == '>' && text.find(' ') == std::string_view::npos;
}

// Lines of one wrapped text (the same column, the next row or the one
// after, the line before not ending a sentence) become one piece; menu
// items, each behind its key label, stay apart.
std::vector<Piece> joined_lines(const std::vector<Piece>& pieces) {
  std::vector<Piece> out;
  for (const Piece& piece : pieces) {
    auto line_before = std::find_if(out.rbegin(), out.rend(), [&](const Piece& earlier) {
      return earlier.column == piece.column && piece.row - earlier.last_row <= 2 && piece.row > earlier.last_row;
    });
    // A label for an answer ("Integer 1 =", "Enter your first name: Ann")
    // ends its line too.
    const bool joins = line_before != out.rend() && !ends_sentence(line_before->text) &&
                       line_before->text.back() != '=' && line_before->text.find(':') == std::string::npos &&
                       line_before->text.front() != '<' && piece.text.front() != '<';
    if (!joins) {
      out.push_back(piece);
      continue;
    }
    line_before->text += ' ' + piece.text;
    line_before->last_row = piece.row;
    line_before->end_column = piece.end_column;
  }
  return out;
}

std::string joined_text(const std::vector<Piece>& pieces) {
  std::string out;
  for (const Piece& piece : pieces) out += (out.empty() ? "" : " ") + piece.text;
  return out;
}

// Blanks as the screen rows show them: single, none at the ends.
std::string single_blanks(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    if (ch == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += ch;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

void append_sentence(std::string& out, std::string_view words) {
  if (words.empty()) return;
  if (!out.empty()) out += ends_sentence(out) ? " " : ". ";
  out += words;
}

std::string lower_first(std::string text) {
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

// A table: its first row's pieces are the headers; in every later row a
// piece belongs to the header it starts nearest to, and a piece left of
// them all names the row.
std::vector<ReadAloud::Segment> table_segments(const std::vector<Piece>& pieces, const AreaReading& area,
                                               const MathReading& reading, SpeechLanguage language) {
  const auto prose = [&](const std::string& text) {
    return spoken_prose(utf8_from_screen_text(text), reading, language);
  };
  std::vector<ReadAloud::Segment> out;
  if (pieces.empty()) return out;
  const int header_row = pieces.front().row;
  std::vector<const Piece*> headers;
  for (const Piece& piece : pieces)
    if (piece.row == header_row) headers.push_back(&piece);
  for (int row = header_row + 1; row <= area.cells.last_row; ++row) {
    std::string label;
    std::vector<std::string> values(headers.size());
    bool any = false;
    for (const Piece& piece : pieces) {
      if (piece.row != row) continue;
      any = true;
      if (piece.column < headers.front()->column - 2) {
        // An arrow marking the row says nothing.
        if (std::any_of(piece.text.begin(), piece.text.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)); }))
          label = piece.text;
        continue;
      }
      std::size_t nearest = 0;
      for (std::size_t h = 1; h < headers.size(); ++h)
        if (std::abs(piece.column - headers[h]->column) < std::abs(piece.column - headers[nearest]->column)) nearest = h;
      values[nearest] += (values[nearest].empty() ? "" : " ") + piece.text;
    }
    if (!any) continue;
    std::string words = label.empty() ? std::string() : prose(label) + ": ";
    for (std::size_t h = 0; h < headers.size(); ++h) {
      if (h > 0) words += ", ";
      words += lower_first(utf8_from_screen_text(headers[h]->text)) + area.joiner +
               (values[h].empty() ? std::string(own_words(language).blank) : prose(values[h]));
    }
    out.push_back({"row:" + std::to_string(row) + ":" + words, words});
  }
  return out;
}

std::string piece_key(const Piece& piece) {
  return "piece:" + std::to_string(piece.row) + ":" + std::to_string(piece.column);
}

}  // namespace

void ReadAloud::set_language(SpeechLanguage language) {
  language_ = language;
  speech_.set_language(language);
}

void ReadAloud::program_started() {
  new_screen();
  place_words_.clear();
  reading_areas_.clear();
  reading_ = {};
}

void ReadAloud::new_screen() {
  problem_words_.clear();
  problem_shown_as_.clear();
  problem_labels_.clear();
  question_.clear();
  request_words_.clear();
  formulas_.clear();
  screen_pending_ = true;
}

void ReadAloud::set_problem(std::string words, const MathReading& reading, std::string shown_as, std::string label) {
  new_screen();
  problem_words_ = as_utf8(std::move(words));
  reading_ = reading;
  problem_shown_as_ = single_blanks(as_screen_text(std::move(shown_as)));
  problem_labels_.clear();
  for (std::size_t start = 0; start < label.size();) {
    const std::size_t bar = std::min(label.find('|', start), label.size());
    problem_labels_.insert(single_blanks(as_screen_text(label.substr(start, bar - start))));
    start = bar + 1;
  }
}

void ReadAloud::set_question(std::string printed) { question_ = single_blanks(as_screen_text(std::move(printed))); }

void ReadAloud::set_request(std::string words) { request_words_ = as_utf8(std::move(words)); }

void ReadAloud::set_place(std::string words) { place_words_ = as_utf8(std::move(words)); }

void ReadAloud::set_reading(ScreenReading reading) { reading_areas_ = std::move(reading); }

void ReadAloud::show_correction(std::string_view answer_text) {
  if (!automatic_) return;
  const std::string answer = single_blanks(answer_text);
  // A lone sign is a sign to type, not a signed number.
  const OwnWords& own = own_words(language_);
  const std::string words = answer == "+"   ? std::string(own.plus_sign)
                            : answer == "-" ? std::string(own.minus_sign)
                                            : spoken_math(answer_text, reading_, language_);
  said_words_.insert(words);
  std::string sentence(own.correct_answer);
  sentence.replace(sentence.find("{1}"), 3, words);
  speech_.speak(sentence);
  held_words_.clear();
}

void ReadAloud::formula_drawn(std::string_view text) {
  if (!automatic_) return;
  std::string words = spoken_math(text, reading_, language_);
  if (!words.empty() && problem_words_.find(words) == std::string::npos) formulas_.push_back(std::move(words));
}

void ReadAloud::pausing(const Display& display) {
  if (automatic_) follow(display, screen_pending_);
}

void ReadAloud::key_pressed(const Display& display) {
  if (speech_.is_speaking()) {
    speech_.stop();
    return;
  }
  speech_.speak(screen_words(display));
}

void ReadAloud::where_pressed() {
  speech_.speak(place_words_.empty() ? spoken_prose(utf8_from_screen_text(question_), reading_, language_)
                                     : place_words_);
}

void ReadAloud::key_wait(const Display& display) {
  if (automatic_) follow(display, true);
}

void ReadAloud::follow(const Display& display, bool at_once) {
  const bool fresh = screen_pending_;
  if (fresh) {
    said_segments_.clear();
    said_words_.clear();
    held_words_.clear();
    screen_pending_ = false;
  }
  // While an answer is typed only its echo changes: seen, not said.
  const bool silent = !fresh && answer_awaited_ && !entry_unread_;
  entry_unread_ = false;
  std::string words = held_words_;
  std::map<std::string, std::string> segments_now;
  std::vector<Segment> segments = screen_segments(display);
  // The formulas drawn since, after the screen's text and before the request.
  const auto request = std::find_if(segments.begin(), segments.end(),
                                    [](const Segment& s) { return s.key.starts_with("request:") || s.key.starts_with("place:"); });
  std::vector<Segment> drawn;
  for (std::string& formula : formulas_) drawn.push_back({"formula:" + formula, std::move(formula)});
  formulas_.clear();
  segments.insert(request, drawn.begin(), drawn.end());
  for (const Segment& segment : segments) {
    segments_now[segment.key] = segment.words;
    if (silent || said_words_.contains(segment.words)) continue;
    const auto before = said_segments_.find(segment.key);
    std::string_view added = segment.words;
    if (before != said_segments_.end()) {
      if (!added.starts_with(before->second)) {
        added = segment.words;
      } else {
        added.remove_prefix(before->second.size());
        while (!added.empty() && added.front() == ' ') added.remove_prefix(1);
      }
    }
    if (added.empty()) continue;
    said_words_.insert(segment.words);
    append_sentence(words, added);
  }
  // A piece that goes and comes back is new again.
  said_segments_ = std::move(segments_now);
  if (silent || words.empty()) return;
  if (at_once || !speech_.is_speaking()) {
    held_words_.clear();
    speech_.speak(words);
  } else {
    held_words_ = std::move(words);
  }
}

std::string ReadAloud::screen_words(const Display& display) const {
  std::string out;
  std::set<std::string> said;
  for (const Segment& segment : screen_segments(display))
    if (said.insert(segment.words).second) append_sentence(out, segment.words);
  return out;
}

std::vector<ReadAloud::Segment> ReadAloud::screen_segments(const Display& display) const {
  Grid grid = readable_grid(display);

  std::vector<Segment> area_words;
  for (const AreaReading& area : reading_areas_) {
    const std::vector<Piece> pieces = area_pieces(grid, area.cells, false);
    if (!joined_text(pieces).starts_with(area.shows)) continue;
    area_pieces(grid, area.cells, true);
    if (area.how == AreaReading::How::described && !pieces.empty())
      area_words.push_back({"area:" + area.words, area.words});
    if (area.how == AreaReading::How::table)
      for (Segment& row : table_segments(pieces, area, reading_, language_)) area_words.push_back(std::move(row));
  }

  std::vector<Piece> rest;
  std::optional<std::size_t> pieces_before_problem;  // where the problem is printed as text
  for (Piece& piece : joined_lines(area_pieces(grid, CellArea{}, true))) {
    if (is_key_label(piece.text) || problem_labels_.contains(piece.text) || piece.text == question_) continue;
    if (!problem_shown_as_.empty() && piece.text == problem_shown_as_) {
      if (!pieces_before_problem) pieces_before_problem = rest.size();
      continue;
    }
    rest.push_back(std::move(piece));
  }

  // The problem's lead ("Simplify and solve:"): the first piece, a label,
  // printed before the problem.
  const Piece* lead = nullptr;
  if (!problem_words_.empty() && !rest.empty() && pieces_before_problem.value_or(1) > 0 &&
      rest.front().text.back() == ':')
    lead = &rest.front();
  // The label right before the answer field ("Your answer:", "Bob is")
  // says what is typed there; a sentence is not a label.
  const Piece* answer_label = nullptr;
  if (!request_words_.empty() && answer_awaited_)
    for (const Piece& piece : rest)
      if (&piece != lead && !is_sentence(piece.text) && piece.last_row == display.cursor_row() &&
          piece.end_column <= display.cursor_column() && display.cursor_column() - piece.end_column <= 2)
        answer_label = &piece;

  // The grid's screen text said as UTF-8.
  const auto prose = [this](const std::string& text) {
    return spoken_prose(utf8_from_screen_text(text), reading_, language_);
  };
  std::vector<Segment> out;
  if (!question_.empty()) out.push_back({"question:" + question_, prose(question_)});
  if (!problem_words_.empty()) {
    std::string words = lead != nullptr ? prose(lead->text) + " " : std::string();
    out.push_back({"problem:" + problem_words_, words + problem_words_});
  }
  for (Segment& segment : area_words) out.push_back(std::move(segment));
  for (const Piece& piece : rest) {
    if (&piece == lead || &piece == answer_label || (lead != nullptr && piece.text == lead->text)) continue;
    out.push_back({piece_key(piece), prose(piece.text)});
  }
  if (!request_words_.empty()) {
    std::string words = request_words_;
    if (answer_label != nullptr) {
      std::string label = answer_label->text;
      if (label.back() == ':') label.pop_back();
      words = prose(label) + ": " + lower_first(request_words_);
    }
    out.push_back({"request:" + words, words});
  }
  if (!place_words_.empty()) out.push_back({"place:" + place_words_, place_words_});
  return out;
}

}  // namespace platform
