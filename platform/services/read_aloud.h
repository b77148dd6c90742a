// Reading the screen aloud. The read-aloud key (F2, which no program of
// the course uses) says the current screen: its text in reading order, the
// problem on it in spoken mathematics, then what the student is asked for;
// pressed again while speaking it stops. Read aloud by itself (--read-aloud
// or ALGEBRA_READ_ALOUD=1) it also says each new screen at the first key
// wait on it, and each correction as it is shown.
//
// The platform owns one and hands the read-aloud key to it below the
// programs, so the key never reaches a program and changes nothing on the
// screen. The course tells it what the screen's text alone cannot say: the
// problem's words, the request, that a new screen begins, a correction.
#pragma once

#include <string>
#include <string_view>

#include "platform/keys.h"
#include "platform/raster/text.h"
#include "platform/services/speech.h"
#include "platform/services/spoken_math.h"

namespace platform {

inline const Key key_read_aloud = extended_key(scan::f1 + 1);  // F2

class ReadAloud {
 public:
  ReadAloud(Speech& speech, bool automatic) : speech_(speech), automatic_(automatic) {}

  // True when each new screen and correction is said without the key.
  bool automatic() const { return automatic_; }

  // ---- Course side -----------------------------------------------------
  // A new screen begins (a menu, a cleared work area): forgets the problem
  // and the request; read aloud by itself, it is said at the next key wait.
  void new_screen();
  // A new problem is put on the screen: its words (already spoken
  // mathematics) and how its formulas are written, for the corrections
  // and the screen's own formula text. Begins a new screen. The words come
  // after the screen's text, or in place of `shown_as` where the screen
  // prints the problem as that plain text.
  void set_problem(std::string words, const MathReading& reading, std::string shown_as = {});
  // What the student is asked for now ("Type the answer."); "" for nothing.
  void set_request(std::string words);
  // A wrong answer has been judged and `answer_text` (a formula in the
  // problem's notation) is the right one: said at once when read aloud by
  // itself, as "The correct answer is ...".
  void show_correction(std::string_view answer_text);

  // ---- Platform side ---------------------------------------------------
  // The read-aloud key: stops speech in progress, otherwise says the screen.
  void key_pressed(const Display& display);
  // The program waits for a key: read aloud by itself, a new screen is said.
  void key_wait(const Display& display);

  // What the key would say now.
  std::string screen_words(const Display& display) const;
  // The screen's text grid in reading order, as words; with `problem_said`,
  // the problem's words stand in for its printed text, and it is set when
  // they did.
  std::string screen_text_words(const Display& display, bool* problem_said = nullptr) const;

 private:
  Speech& speech_;
  bool automatic_;
  bool screen_pending_ = false;
  std::string problem_words_;
  std::string request_words_;
  std::string problem_shown_as_;  // with single blanks, as a piece of a screen row
  MathReading reading_;
};

}  // namespace platform
