// The block of values and images that survives every hand-over from one
// program of the course to the next. The course runner owns one instance and
// hands it to each program it starts; at the very first start the texts are
// empty, the numbers 0 and the images blank.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/raster/image.h"
#include "shared/messages.h"
#include "shared/progress_matrix.h"

namespace course {

// Images the start-up program builds; index = glyph number or digit value,
// index 0 of letter_glyphs unused (letters are glyphs 1..15).
struct SharedImages {
  std::array<platform::Image, 16> letter_glyphs;
  std::array<platform::Image, 10> digit_glyphs;
  std::array<platform::Image, 10> small_digits;
  platform::Image left_arrow;         // left_arrow_image, 25 x 14
  platform::Image right_arrow;        // right_arrow_image, 25 x 14
  platform::Image space_bar;          // space_bar_image, 102 x 18
  platform::Image erase_hint;         // erase_hint_image, 181 x 15
  platform::Image to_menu;            // to_menu_image, 64 x 8
  platform::Image another_problem;    // another_problem_image, 120 x 8
  platform::Image course_title;       // course_title_image, 145 x 13
  platform::Image lesson_title;       // lesson_title_image, 160 x 8 at start
};

// The unit the student is in since the last hand-over to it, for the
// activity log: what the unit program did in this visit. Started by the unit
// program, ended (written to the log and closed) by the save that stores
// the visit's progress.
struct UnitVisit {
  bool open = false;
  double started_seconds = 0;  // the platform clock when the unit started
  int unit = 0;                // slot 1..7
  int lesson = 0;              // the last lesson run (5: the unit test), 0: none
  int mode = 0;                // its mode 1..4, 0: none
  int tried = 0;               // Practice problems and test items put in this visit
  int right = 0;               // of them answered right
};

struct SharedState {
  std::string student_first_name;  // up to 7 characters; empty = fresh start
  std::string student_last_name;   // up to 14 characters
  // 1-based record number in the progress file. Intentionally 32 bits: a
  // progress file may hold more than 32767 students, and a wrapped number
  // would overwrite another student's record.
  std::int32_t student_record_number = 0;
  ProgressMatrix progress{};
  // The 144 progress digits of `progress` as this course last read them
  // from the student's record or wrote them there (empty: neither yet):
  // what save_progress tells this course's changes apart by.
  std::string synced_progress;
  UnitVisit visit;
  // The language the course shows and says its texts in; chosen at start
  // (--language, the environment, the page) and never stored in a record.
  Language language = Language::english;

  // Text tables, indexed as stored (unused index 0 where tables start at 1).
  std::array<std::string, 5> mode_names;         // 1..4
  std::array<std::string, 10> digit_texts;       // 0..9
  std::array<std::string, 7> praise_words;       // 1..6
  std::array<std::string, 16> variable_letters;  // 1..15
  std::array<std::string, 10> number_labels;     // 0..9

  SharedImages images;
  platform::Image unit_title_image;  // captured by the volume menu
};

}  // namespace course
