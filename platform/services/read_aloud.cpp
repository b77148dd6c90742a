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

std::string_view first_word(std::string_view text) { return text.substr(0, text.find(' ')); }

// Rows of working one under another ("Matt's age = x", "Adam's age =
// x-8"; "x", "x + 2"; "Multiply (j)(j-7)", "Multiply (-7)(j-7)") are
// not one wrapped text: a relation whose row ends in its formula ends
// the text ("If x = 0 then" goes on), and so does a row the next begins
// like.
bool is_row_of_working(const Piece& line_before, const Piece& piece) {
  const std::string_view last_word = std::string_view(line_before.text).substr(line_before.text.rfind(' ') + 1);
  const bool ends_in_formula =
      last_word.size() == 1 || last_word.find_first_of("0123456789=<>+-*/()") != std::string_view::npos;
  return (ends_in_formula && line_before.text.find_first_of("=<>") != std::string::npos) ||
         first_word(line_before.text) == first_word(piece.text);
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
                       !is_row_of_working(*line_before, piece) &&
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

// Formula glyphs whose tops are this close lie on one line (a fraction's
// middle and the formula beside it included).
constexpr int same_line_pixels = 4;
constexpr int glyph_height_pixels = 11;

// `part` among `words` as whole words.
bool said_in(std::string_view words, std::string_view part) {
  for (std::size_t at = words.find(part); at != std::string_view::npos; at = words.find(part, at + 1)) {
    const std::size_t end = at + part.size();
    const bool starts = at == 0 || words[at - 1] == ' ';
    const bool ends = end == words.size() || words[end] == ' ' || words[end] == '.' || words[end] == ',';
    if (starts && ends) return true;
  }
  return false;
}

bool has_ink(const Framebuffer& pixels, const FormulaPlace& place) {
  for (int y = place.top_y; y < place.top_y + glyph_height_pixels; ++y)
    for (int x = place.left_x; x < place.right_x; ++x)
      if (pixels.pixel(x, y) != 0) return true;
  return false;
}

// Whether a bar lies between `upper` and `lower` that spans both and not
// much more (a rule under a whole column of working is no fraction bar):
// drawn one after the other with the bar drawn after them, a fraction.
bool has_bar_between(const Framebuffer& pixels, const FormulaPlace& upper, const FormulaPlace& lower) {
  constexpr int overhang_pixels = 24;
  const int gap = lower.top_y - upper.top_y;
  if (gap < 12 || gap > 28 || upper.left_x >= lower.right_x || lower.left_x >= upper.right_x) return false;
  const int left_x = std::min(upper.left_x, lower.left_x) + 2;
  const int right_x = std::max(upper.right_x, lower.right_x) - 4;
  for (int y = upper.top_y + glyph_height_pixels - 2; y < lower.top_y; ++y) {
    bool bar = true;
    for (int x = left_x; x <= std::max(right_x, left_x) && bar; ++x) bar = pixels.pixel(x, y) != 0;
    if (!bar) continue;
    int bar_left = left_x;
    while (pixels.pixel(bar_left - 1, y) != 0) --bar_left;
    int bar_right = right_x;
    while (pixels.pixel(bar_right + 1, y) != 0) ++bar_right;
    return left_x - bar_left <= overhang_pixels && bar_right - right_x <= overhang_pixels;
  }
  return false;
}

// A formula, or a fraction made of two, on a line of formulas.
struct LinePiece {
  std::string text;
  FormulaPlace place;
  bool of_problem = false;  // the problem's words say it
};

// Whether `right` goes on from `left` on their line: no printed text and
// no wide gap between them.
bool adjoins(const Grid& grid, const FormulaPlace& left, const FormulaPlace& right) {
  constexpr int widest_gap_pixels = 40;
  if (right.left_x - left.right_x > widest_gap_pixels) return false;
  const int first_row = std::max(left.top_y, right.top_y) / 8 + 1;
  const int last_row = (std::min(left.top_y, right.top_y) + glyph_height_pixels - 1) / 8 + 1;
  for (int row = first_row; row <= std::min(last_row, grid_rows); ++row)
    for (int column = (left.right_x + 7) / 8 + 1; column <= std::min(right.left_x / 8, grid_columns); ++column)
      if (column >= 1 && grid[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] != ' ')
        return false;
  return true;
}

// A numerator or denominator of more than one term keeps its parentheses.
std::string fraction_part(const std::string& text) {
  return text.find_first_of("+-*/=<>", 1) == std::string::npos ? text : "(" + text + ")";
}

// Puts each formula line among the screen's pieces where it lies: a line
// that text printed on its row leads ("Divide by 4:", "Matt's age =")
// goes on from that text as one segment, whose own words are its lead;
// any other line comes before the first piece below it or right of it.
void place_formula_lines(std::vector<ReadAloud::Segment>& segments, const std::vector<ReadAloud::Segment>& lines,
                         std::map<std::string, std::string>& leads) {
  for (const ReadAloud::Segment& line : lines) {
    ReadAloud::Segment* lead = nullptr;
    for (ReadAloud::Segment& segment : segments)
      if (segment.key.starts_with("piece:") && segment.last_row == line.row && segment.end_column <= line.column + 1 &&
          (lead == nullptr || segment.end_column > lead->end_column))
        lead = &segment;
    if (lead != nullptr && !leads.contains(lead->key)) {
      leads[lead->key] = lead->words;
      lead->words += ' ' + line.words;
      lead->end_column = line.end_column;
      continue;
    }
    const auto after = std::find_if(segments.begin(), segments.end(), [&](const ReadAloud::Segment& segment) {
      if (segment.key.starts_with("request:") || segment.key.starts_with("place:")) return true;
      if (!segment.key.starts_with("piece:") && !segment.key.starts_with("formula:")) return false;
      return segment.row > line.row || (segment.row == line.row && segment.column > line.column);
    });
    segments.insert(after, line);
  }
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
  drawn_.clear();
  unplaced_.clear();
  screen_pending_ = true;
}

void ReadAloud::same_screen(const Display& display) {
  screen_pending_ = false;
  said_segments_.clear();
  for (Segment& segment : screen_segments(display)) said_segments_[segment.key] = std::move(segment.words);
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

void ReadAloud::formula_drawn(std::string_view text, FormulaPlace place, const Framebuffer* screen) {
  if (!automatic_) return;
  if (place.top_y < 0) {
    std::string words = spoken_math(text, reading_, language_);
    if (!words.empty() && !said_in(problem_words_, words)) unplaced_.push_back(std::move(words));
    return;
  }
  // Glyphs drawn over a formula replace it.
  std::erase_if(drawn_, [&](const DrawnFormula& earlier) {
    return std::abs(earlier.place.top_y - place.top_y) <= same_line_pixels && earlier.place.left_x < place.right_x &&
           place.left_x < earlier.place.right_x;
  });
  const bool under_a_rule =
      screen != nullptr && !drawn_.empty() && has_bar_between(*screen, drawn_.back().place, place);
  drawn_.push_back({std::string(text), place, under_a_rule});
}

std::vector<ReadAloud::Segment> ReadAloud::formula_lines(const Display& display) {
  const Framebuffer& pixels = display.pixels();
  // A formula cleared from the screen is gone.
  std::erase_if(drawn_, [&](const DrawnFormula& formula) { return !has_ink(pixels, formula.place); });
  const auto of_problem = [&](const std::string& text) {
    return said_in(problem_words_, spoken_math(text, reading_, language_));
  };
  std::vector<LinePiece> pieces;
  for (std::size_t k = 0; k < drawn_.size(); ++k) {
    const DrawnFormula& formula = drawn_[k];
    if (k + 1 < drawn_.size() && !drawn_[k + 1].under_a_rule &&
        has_bar_between(pixels, formula.place, drawn_[k + 1].place)) {
      const DrawnFormula& below = drawn_[++k];
      pieces.push_back({fraction_part(formula.text) + "/" + fraction_part(below.text),
                        {.left_x = std::min(formula.place.left_x, below.place.left_x),
                         .right_x = std::max(formula.place.right_x, below.place.right_x),
                         .top_y = (formula.place.top_y + below.place.top_y) / 2},
                        of_problem(formula.text) && of_problem(below.text)});
      continue;
    }
    pieces.push_back({formula.text, formula.place, of_problem(formula.text)});
  }
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const LinePiece& a, const LinePiece& b) { return a.place.top_y < b.place.top_y; });
  std::vector<std::vector<LinePiece>> lines;
  for (LinePiece& piece : pieces) {
    if (lines.empty() || piece.place.top_y - lines.back().front().place.top_y > same_line_pixels) lines.emplace_back();
    lines.back().push_back(std::move(piece));
  }
  const Grid grid = readable_grid(display);
  std::vector<Segment> out;
  for (std::vector<LinePiece>& line : lines) {
    std::stable_sort(line.begin(), line.end(),
                     [](const LinePiece& a, const LinePiece& b) { return a.place.left_x < b.place.left_x; });
    // Formulas with printed text or a wide gap between them are apart
    // ("4f+1", when "f=7"; two columns of working).
    std::vector<std::vector<const LinePiece*>> runs;
    for (const LinePiece& piece : line) {
      if (runs.empty() || !adjoins(grid, runs.back().back()->place, piece.place)) runs.emplace_back();
      runs.back().push_back(&piece);
    }
    for (const std::vector<const LinePiece*>& run : runs) {
      // The problem's own formulas are what its words say.
      if (std::all_of(run.begin(), run.end(), [](const LinePiece* piece) { return piece->of_problem; })) continue;
      std::string text;
      int right_x = 0;
      for (const LinePiece* piece : run) {
        // Glyphs apart stay apart ("3" and "11" are not "311").
        if (!text.empty() && piece->place.left_x - right_x > 2) text += ' ';
        text += piece->text;
        right_x = std::max(right_x, piece->place.right_x);
      }
      const int top_y = run.front()->place.top_y;
      const int left_x = run.front()->place.left_x;
      const int row = (top_y + 5) / 8 + 1;
      out.push_back({.key = "formula:" + std::to_string(top_y) + ":" + std::to_string(left_x),
                     .words = spoken_math(text, reading_, language_),
                     .row = row,
                     .column = left_x / 8 + 1,
                     .last_row = row,
                     .end_column = (right_x + 7) / 8 + 1,
                     .open_end = std::string_view("=<>+-*/(").find(text.back()) != std::string_view::npos,
                     .goes_on = std::string_view("=<>*/)").find(text.front()) != std::string_view::npos});
    }
  }
  return out;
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
    lead_text_.reset();
    screen_pending_ = false;
  }
  // While an answer is typed only its echo changes: seen, not said.
  const bool silent = !fresh && answer_awaited_ && !entry_unread_;
  entry_unread_ = false;
  std::string words = held_words_;
  std::map<std::string, std::string> segments_now;
  std::string lead;
  std::vector<Segment> segments = screen_segments(display, &lead);
  if (!lead_text_ && !problem_words_.empty()) lead_text_ = lead;
  std::map<std::string, std::string> leads;  // a piece's own words, where a formula line goes on from it
  std::vector<Segment> lines = formula_lines(display);
  std::erase_if(lines, [&](const Segment& line) { return line.words.empty() || said_in(problem_words_, line.words); });
  place_formula_lines(segments, lines, leads);
  // The formulas drawn at no known place, after the screen's text and before the request.
  const auto request = std::find_if(segments.begin(), segments.end(),
                                    [](const Segment& s) { return s.key.starts_with("request:") || s.key.starts_with("place:"); });
  std::vector<Segment> drawn;
  for (std::string& formula : unplaced_) drawn.push_back({"formula:" + formula, std::move(formula)});
  unplaced_.clear();
  segments.insert(request, drawn.begin(), drawn.end());
  int last_row = 0;       // the row where what was said last ends
  bool open_end = false;  // and whether it ends with a relation or an operation
  for (const Segment& segment : segments) {
    segments_now[segment.key] = segment.words;
    if (silent) continue;
    const bool rest_of_row = segment.row > 0 && segment.row == last_row;
    const auto before = said_segments_.find(segment.key);
    // What a formula being said goes on to along its row goes with it,
    // said before or not ("Integer 1 =  44 =" and the "x" right of it).
    const bool goes_on = rest_of_row && (open_end || segment.goes_on);
    if (goes_on && before != said_segments_.end() && before->second == segment.words) {
      words += ' ' + segment.words;
      open_end = segment.open_end;
      continue;
    }
    if (said_words_.contains(segment.words)) continue;
    if (before != said_segments_.end() && before->second == segment.words) continue;
    std::string_view added = segment.words;
    // What goes on from words said before says only what it adds, where
    // they ended a sentence, were the text a formula goes on from or
    // wrapped onto a line below; a formula that grows (a text that grows
    // along its row: "Integer 1 =  44 =") is said whole again.
    if (before != said_segments_.end() && added.starts_with(before->second) && !segment.key.starts_with("formula:") &&
        (ends_sentence(before->second) || segment.last_row > segment.row ||
         (leads.contains(segment.key) && leads.at(segment.key) == before->second))) {
      added.remove_prefix(before->second.size());
      while (!added.empty() && added.front() == ' ') added.remove_prefix(1);
    }
    if (added.empty()) continue;
    said_words_.insert(segment.words);
    // What one step puts on a row after a relation or an operation goes on
    // in its sentence ("Integer 1 =" and the "x" right of it).
    if (goes_on && !words.empty() && !ends_sentence(words)) {
      words += ' ';
      words += added;
    } else {
      append_sentence(words, added);
    }
    last_row = segment.row > 0 ? segment.last_row : 0;
    open_end = segment.open_end;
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

std::vector<ReadAloud::Segment> ReadAloud::screen_segments(const Display& display, std::string* lead_text) const {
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
      rest.front().text.back() == ':' && (!lead_text_ || *lead_text_ == rest.front().text))
    lead = &rest.front();
  if (lead_text != nullptr && lead != nullptr) *lead_text = lead->text;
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
    out.push_back({piece_key(piece), prose(piece.text), piece.row, piece.column, piece.last_row,
                   piece.end_column, std::string_view("=<>+-*/").find(piece.text.back()) != std::string_view::npos});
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
