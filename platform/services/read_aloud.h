// Reading the screen aloud. The read-aloud key (F2, which no program of
// the course uses) says the current screen; pressed again while speaking
// it stops. The place key (F3) says where the student is ("Lesson 1,
// problem 3, Practice."). Read aloud by itself (--read-aloud or
// ALGEBRA_READ_ALOUD=1) it also says each new screen at the first wait on
// it, each correction as it is shown, and whatever a demonstration or a
// hint adds to the screen afterwards, at the next pause or key wait.
//
// A screen is said in the order a listener can follow, not in raster
// order: first what is asked (the menu's question, or the problem with the
// label that leads it), then the rest of the screen's text (wrapped lines
// joined, each piece once, areas the course describes said as their
// description, tables row by row with their headers), then what to type
// (with the label beside the answer field), and last the place.
//
// In Spanish (set_language) its own words, the spoken mathematics and the
// voice are Spanish; the screen's text is read as it shows (its accented
// letters kept). Everything it says is UTF-8.
//
// The platform owns one and hands the read-aloud keys to it below the
// programs, so the keys never reach a program and change nothing on the
// screen. The course tells it what the screen's text alone cannot say: the
// problem's words, the question, the request, the place, how a kind of
// screen is read, that a new screen begins, a correction.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "platform/raster/text.h"
#include "platform/services/speech.h"
#include "platform/services/spoken_math.h"

namespace platform {

inline const Key key_read_aloud = extended_key(scan::f1 + 1);  // F2
inline const Key key_where_am_i = extended_key(scan::f1 + 2);  // F3

// A rectangle of text cells; rows 1..25 and columns 1..40, ends included.
struct CellArea {
  int first_row = 1;
  int last_row = 25;
  int first_column = 1;
  int last_column = 40;
};

// How one area of a kind of screen is read.
struct AreaReading {
  enum class How {
    silent,     // nothing of it is said (the status box: the place says it)
    described,  // `words` are said once in place of its text
    table,      // its first row holds headers; every later row is said as
                // "label: header value, header value" (`joiner` between)
  };
  CellArea cells;
  How how = How::silent;
  // Only when the area's text (its pieces in raster order, one blank
  // between) begins with this; "" always.
  std::string shows = {};
  std::string words = {};
  std::string joiner = " ";  // table: "x is 0" (" is "), "tried 5" (" ")
};

// The areas of a kind of screen in the order they are said; whatever text
// lies in none of them is said after them, in raster order.
using ScreenReading = std::vector<AreaReading>;

// Where a formula's glyphs lie on the screen, in pixels: from `left_x`
// to before `right_x`, glyphs from `top_y` down (11 rows high); a `top_y`
// below 0 is no known place.
struct FormulaPlace {
  int left_x = 0;
  int right_x = 0;
  int top_y = -1;
};

class ReadAloud {
 public:
  ReadAloud(Speech& speech, bool automatic) : speech_(speech), automatic_(automatic) {}

  // True when each new screen and correction is said without the key.
  bool automatic() const { return automatic_; }

  // ---- Course side -----------------------------------------------------
  // The course's language, for everything said from now on (kept across
  // programs), and the speech's voice. The words the course hands over
  // (problem, request, place) may be its screen text or UTF-8.
  void set_language(SpeechLanguage language);
  // A program starts: forgets everything, the place and the reading too.
  void program_started();
  // A new screen begins (a menu, a cleared work area): forgets the problem,
  // the question and the request; read aloud by itself, it is said at the
  // next wait.
  void new_screen();
  // Right after new_screen: the screen goes on from the one said before (a
  // second prompt below the first), so what it shows now counts as said,
  // and only the question set next and what comes after are said.
  void same_screen(const Display& display);
  // A new problem is put on the screen: its words (already spoken
  // mathematics) and how its formulas are written, for the corrections
  // and the screen's own formula text. Begins a new screen. The words are
  // said first (after the label that leads them), in place of `shown_as`
  // where the screen prints the problem as that plain text; `label` holds
  // printed texts the words already say, '|' between them (never said on
  // their own).
  void set_problem(std::string words, const MathReading& reading, std::string shown_as = {},
                   std::string label = {});
  // The printed prompt the screen asks ("Your choice? (1-6)", "And your
  // last name:"): said first, not again among the rest.
  void set_question(std::string printed);
  // What the student is asked for now ("Type the answer."); "" for nothing.
  void set_request(std::string words);
  // Where the student is, in words ("Lesson 1, problem 3, Practice."); said
  // last and by the place key; "" where there is no place to tell.
  void set_place(std::string words);
  // How the screens from now on are read (until the next one is set or a
  // program starts).
  void set_reading(ScreenReading reading);
  // A wrong answer has been judged and `answer_text` (a formula in the
  // problem's notation) is the right one: said at once when read aloud by
  // itself, as "The correct answer is ...".
  void show_correction(std::string_view answer_text);
  // A formula (in the problem's notation) is drawn in glyphs, which the
  // screen's text cannot show: read aloud by itself, it is said with what
  // is new on the screen (a demonstration's worked step), unless the
  // problem's words or a correction already said it. Drawn at a known
  // place, it is one piece of the line of formulas it sits on (a
  // numerator and a denominator with the bar between them are one
  // fraction): the line is said whole, as one formula, beside the text
  // printed left of it on its row, and again whole whenever it grows;
  // glyphs drawn over it take its place.
  // `screen` is the screen as the formula has just been drawn on it: a bar
  // already there beneath the formula before is a rule of the working, not
  // a fraction's.
  void formula_drawn(std::string_view text, FormulaPlace place = {}, const Framebuffer* screen = nullptr);
  // An answer entry starts (true) or has been judged (false). While one
  // waits, what the student types is not said back, and the label right
  // before the answer field is said with the request.
  void answer_awaited(bool awaited) { answer_awaited_ = entry_unread_ = awaited; }
  // The program pauses (a timed pause, before and after it): read aloud by
  // itself, what is new on the screen is said, after what is being said.
  void pausing(const Display& display);

  // ---- Platform side ---------------------------------------------------
  // The read-aloud key: stops speech in progress, otherwise says the screen.
  void key_pressed(const Display& display);
  // The place key: says the place (or, without one, the question).
  void where_pressed();
  // The program waits for a key: read aloud by itself, a new screen is
  // said whole, an old one's new text (and words held back) at once.
  void key_wait(const Display& display);

  // What the read-aloud key would say now.
  std::string screen_words(const Display& display) const;

  // One thing said about the screen, and what identifies it on the screen
  // (where a piece starts: read aloud by itself, it is said once while it
  // stays, and only what is added to it afterwards).
  struct Segment {
    std::string key;
    std::string words;
    // Where it starts and where its last line ends on the screen (text
    // rows and columns; 0: no place, said after the screen's text).
    int row = 0;
    int column = 0;
    int last_row = 0;
    int end_column = 0;
    bool open_end = false;  // its text ends with a relation or an operation ("Integer 1 =")
    bool goes_on = false;   // its text begins with one, or with ')': it goes on from what is left of it
  };

 private:
  // `lead_text`, when given, gets the printed lead said with the problem.
  std::vector<Segment> screen_segments(const Display& display, std::string* lead_text = nullptr) const;
  // The lines of the formulas drawn on this screen whose glyphs are still
  // there, as segments with their places, top to bottom.
  std::vector<Segment> formula_lines(const Display& display);
  // Says what has not been said on this screen; `at_once` cuts off what is
  // being said, otherwise new words wait until it ends.
  void follow(const Display& display, bool at_once);

  Speech& speech_;
  bool automatic_;
  bool screen_pending_ = false;
  std::string problem_words_;
  std::string problem_shown_as_;  // with single blanks, as a piece of a screen row
  std::set<std::string> problem_labels_;
  std::string question_;
  std::string request_words_;
  std::string place_words_;
  ScreenReading reading_areas_;
  MathReading reading_;
  SpeechLanguage language_ = SpeechLanguage::english;
  // Read aloud by itself: the segments said on this screen, the words said
  // (a piece that says them again is not said), and words held back while
  // speech goes on.
  bool answer_awaited_ = false;
  bool entry_unread_ = false;  // the entry's first wait: what came before it is said
  std::map<std::string, std::string> said_segments_;  // key: words as last said or seen
  std::set<std::string> said_words_;
  std::string held_words_;
  // The problem's lead as this screen was first said; a label that appears
  // later ("Divide:" over a worked step) is no lead.
  std::optional<std::string> lead_text_;
  struct DrawnFormula {
    std::string text;
    FormulaPlace place;
    bool under_a_rule = false;  // a bar lay between it and the formula before when it was drawn
  };
  std::vector<DrawnFormula> drawn_;     // drawn on this screen at a known place, oldest first
  std::vector<std::string> unplaced_;  // drawn at no known place since the last follow, as words
};

}  // namespace platform
