// The progress string codec, the status rules and the clock arithmetic.
#include <gtest/gtest.h>

#include "shared/elapsed_time.h"
#include "shared/progress_codec.h"

namespace course {
namespace {

// Pins down the calculations behind stored progress: the status rules for lessons and units, the
// 144-digit string made from the progress matrix, and elapsed time on a clock that restarts at
// midnight. The status tables sit on both sides of each limit. The codec tests fix the position of
// single cells first, then send all stored cells through encode_progress and decode_progress, then
// feed in damaged text.
TEST(LessonStatus, FollowsTheRuleInOrder) {
  struct Case {
    const char* name;
    int tried, correct;
    float ratio;
    int status;
  };
  const Case cases[] = {
      {"nothing tried", 0, 0, 0.8f, status_not_tried},
      {"four of four: too few tried", 4, 4, 0.8f, status_worked_on},
      {"one tried", 1, 0, 0.8f, status_worked_on},
      {"five tried, four right at 0.8", 5, 4, 0.8f, status_mastered},
      {"five tried, three right at 0.8", 5, 3, 0.8f, status_worked_on},
      {"six tried, three right at threshold 50", 6, 3, 0.5f, status_mastered},
      {"six tried, three right at threshold 80", 6, 3, 0.8f, status_worked_on},
      {"ten of ten", 10, 10, 0.8f, status_mastered},
      {"exactly 80 per cent as float quotients", 10, 8, 80 / 100.0f, status_mastered},
  };
  for (const Case& c : cases) EXPECT_EQ(lesson_status(c.tried, c.correct, c.ratio), c.status) << c.name;
}

TEST(UnitStatus, FromTheTestTotal) {
  struct Case {
    int total;
    float ratio;
    int status;
  };
  // The cases fit a full total of 20: 16 / 20 = 0.8 is mastered at 0.8, 15 / 20 = 0.75 is not, and
  // 10 / 20 is enough at 0.5.
  const Case cases[] = {{0, 0.8f, status_not_tried}, {16, 0.8f, status_mastered}, {15, 0.8f, status_worked_on},
                        {10, 0.5f, status_mastered}, {1, 0.8f, status_worked_on}, {20, 0.8f, status_mastered}};
  for (const Case& c : cases) EXPECT_EQ(unit_status(c.total, c.ratio), c.status) << c.total << " at " << c.ratio;
}

TEST(ProgressString, EachCountAtItsPositionAsItsLastDigit) {
  ProgressMatrix progress{};
  // The position is (unit - 1) * 16 + (lesson - 1) * 4 + field, counted from 1. Unit 8, lesson 1,
  // field 1 gives 112 + 0 + 1 = 113, which is index 112 in the string.
  progress[1][1][1] = 7;   // position 1
  progress[1][2][3] = 12;  // position 7: only the last digit is kept
  progress[8][1][1] = 3;   // position 113: units 8 and 9 are stored too
  progress[9][4][4] = 9;   // position 144
  progress[3][2][5] = 1;   // status fields are not stored
  progress[10][1][1] = 5;  // nor units beyond 9
  const std::string digits = encode_progress(progress);
  ASSERT_EQ(digits.size(), 144u);
  EXPECT_EQ(digits[0], '7');
  EXPECT_EQ(digits[6], '2');
  EXPECT_EQ(digits[112], '3');
  EXPECT_EQ(digits[143], '9');
  // 144 less the four digits set above. A status field or a unit 10 cell that leaked into the
  // string would lower this count.
  EXPECT_EQ(std::count(digits.begin(), digits.end(), '0'), 140);

  ProgressMatrix loaded{};
  decode_progress(digits, loaded);
  EXPECT_EQ(loaded[1][2][3], 2);
  EXPECT_EQ(loaded[8][1][1], 3);
  EXPECT_EQ(loaded[9][4][4], 9);
  EXPECT_EQ(loaded[10][1][1], 0);
}

TEST(ProgressString, EveryStoredCellRoundTrips) {
  ProgressMatrix progress{};
  // The formula changes the digit by 1 from field to field, 3 from lesson to lesson and 7 from
  // unit to unit, so swapped neighbours show up. The remainder keeps each value to one digit,
  // which is all the string can hold.
  for (int u = 1; u <= 9; ++u)
    for (int l = 1; l <= 4; ++l)
      for (int f = 1; f <= 4; ++f) progress[u][l][f] = static_cast<std::int16_t>((u * 7 + l * 3 + f) % 10);
  ProgressMatrix loaded{};
  decode_progress(encode_progress(progress), loaded);
  EXPECT_EQ(loaded, progress);
}

TEST(ProgressString, NonDigitsAndMissingCharactersLoadAsZero) {
  std::string digits(144, '5');
  digits[0] = 'x';
  digits[1] = ' ';
  digits[2] = '\0';
  digits.resize(100);  // a string cut short
  ProgressMatrix loaded{};
  decode_progress(digits, loaded);
  EXPECT_EQ(loaded[1][1][1], 0);
  EXPECT_EQ(loaded[1][1][2], 0);
  EXPECT_EQ(loaded[1][1][3], 0);
  EXPECT_EQ(loaded[1][1][4], 5);
  EXPECT_EQ(loaded[7][1][4], 5);  // position 100
  EXPECT_EQ(loaded[7][2][1], 0);  // position 101, missing
}

TEST(ElapsedSeconds, AcrossMidnight) {
  EXPECT_DOUBLE_EQ(elapsed_seconds(100, 104.5), 4.5);
  EXPECT_DOUBLE_EQ(elapsed_seconds(86395, 86395), 0);
  // The later reading is the smaller one, so a day is added: 86400 + 3 - 86395 = 8. Equal
  // readings, as in the line above, mean 0 and not a whole day.
  EXPECT_DOUBLE_EQ(elapsed_seconds(86395, 3), 8);
  EXPECT_DOUBLE_EQ(elapsed_seconds(86399.5, 0.25), 0.75);
}

}  // namespace
}  // namespace course
