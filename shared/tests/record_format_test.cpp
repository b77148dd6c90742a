// Byte layouts of the record files and the user.dat line.
#include <gtest/gtest.h>

#include <string>

#include "shared/record_format.h"

namespace course {
namespace {

// Fixes the byte positions that the record files and user.dat depend on, so that a change in
// layout fails here before it misreads stored data. The tests build records from literal text or
// through make_progress_record, then check them byte by byte and through the readers names_match,
// progress_digits_of and parse_roster_record. The last test covers which file names count as
// plain.
std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

TEST(UserFileLine, FirstNameStartsAtTheNextPrintZone) {
  struct Case {
    const char* last;
    const char* first;
    std::string line;
  };
  // Print zones are 14 columns wide. "Smith" is filled up with 9 blanks to column 14. A name of
  // exactly 14 characters has used up its zone, so the first name moves on a whole further zone,
  // to column 28.
  const Case cases[] = {
      {"Smith", "Mary", "Smith" + std::string(9, ' ') + "Mary\r\n"},
      {"Abcdefghijklmn", "Jo", "Abcdefghijklmn" + std::string(14, ' ') + "Jo\r\n"},  // 14 characters
      {"Abcdefghijklm", "Jo", "Abcdefghijklm Jo\r\n"},                             // 13: one blank
      {"", "Jo", std::string(14, ' ') + "Jo\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(user_file_line(c.last, c.first), c.line) << c.last;
}

TEST(NamesMatch, TrailingBlanksIgnoredCaseKept) {
  // Only the 22 name bytes, 15 for the last name and 7 for the first, so the comparison must not
  // need the digits that follow in a progress record.
  const auto record = bytes_of("Smith          Mary   ");
  struct Case {
    const char* last;
    const char* first;
    bool match;
  };
  const Case cases[] = {
      {"Smith", "Mary", true},   {"Smith ", "Mary  ", true}, {"SMITH", "Mary", false}, {"Smith", "mary", false},
      {"Smit", "Mary", false},   {"Smith", "Mar", false},    {" Smith", "Mary", false}, {"Smith", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(names_match(record, c.last, c.first), c.match) << c.last << "/" << c.first;
}

TEST(NamesMatch, NamesLongerThanTheirFieldsMatchTheirStoredForm) {
  const ProgressRecord record = make_progress_record("Vanderbiltsonian", "Maximilian", "");
  EXPECT_EQ(std::string(record.begin(), record.begin() + 22), "VanderbiltsoniaMaximil");
  // The names given are 16 and 10 characters long and are stored cut to 15 and 7. They have to be
  // cut the same way before comparing, or such a student would never find the record again.
  EXPECT_TRUE(names_match(record, "Vanderbiltsonian", "Maximilian"));
}

TEST(ProgressRecordLayout, NamesPaddedThenDigits) {
  const ProgressRecord record = make_progress_record("Smith", "Mary", std::string(144, '3'));
  const std::string text(record.begin(), record.end());
  EXPECT_EQ(text.substr(0, 22), "Smith          Mary   ");
  EXPECT_EQ(text.substr(22), std::string(144, '3'));
  EXPECT_EQ(progress_digits_of(record), std::string(144, '3'));
  // Digits missing from a short string are stored as "0".
  const ProgressRecord fresh = make_progress_record("Smith", "Mary", "12");
  EXPECT_EQ(progress_digits_of(fresh), "12" + std::string(142, '0'));
}

TEST(RosterRecord, FileNameAndLittleEndianThreshold) {
  // The two names take 22 bytes and the file name 12, which puts the threshold at offsets 34 and
  // 35, low byte first. The closing 'X' at offset 36 must affect neither value.
  auto record = bytes_of("Smith          Mary   CLASS3.DAT  ");
  record.push_back(0x50);  // 80
  record.push_back(0x00);
  record.push_back('X');
  ASSERT_EQ(record.size(), roster_record_size);
  RosterEntry entry = parse_roster_record(record);
  EXPECT_EQ(entry.progress_file_name, "CLASS3.DAT");
  EXPECT_EQ(entry.threshold_hundredths, 80);
  // 0x2C is 44 and 0x01 counts 256, together 300. A reader that took the low byte alone would give
  // 44.
  record[34] = 0x2C;  // 300 = 0x012C: the high byte counts
  record[35] = 0x01;
  EXPECT_EQ(parse_roster_record(record).threshold_hundredths, 300);
}

TEST(PlainFileName, OnlyNamesInsideTheDataDirectory) {
  struct Case {
    const char* name;
    bool plain;
  };
  // Separators, drive colons, blanks, wildcards and control characters are each refused, and so is
  // a double dot even inside a name, as in "x..y". The empty name is refused as well.
  const Case cases[] = {
      {"STUDENTS.DAT", true}, {"CLASS-3.DAT", true}, {"a", true},
      {"", false},            {"..", false},         {".", false},
      {"..\\ROSTER", false},  {"../x.dat", false},   {"sub/x.dat", false},
      {"C:CLASS.DAT", false}, {"A:\\X.DAT", false},  {"MY FILE", false},
      {"x..y", false},        {"*.DAT", false},      {"\x01X", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_plain_file_name(c.name), c.plain) << '"' << c.name << '"';
}

}  // namespace
}  // namespace course
