// Byte layouts of the student record files and the user.dat line, as pure
// functions: the file routines in student_records.cpp only move bytes.
//
//   ROSTER.DAT, 37-byte records: last name 15, first name 7, progress file
//   name 12 (blank padded), mastery threshold in hundredths (16-bit signed,
//   little-endian), one byte not read.
//   Progress file, 166-byte records: last name 15, first name 7, 144 digits.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace course {

inline constexpr std::size_t roster_record_size = 37;
inline constexpr std::size_t progress_record_size = 166;
inline constexpr std::size_t last_name_width = 15;
inline constexpr std::size_t first_name_width = 7;
inline constexpr std::size_t file_name_width = 12;

inline constexpr std::string_view roster_file_name = "ROSTER.DAT";
inline constexpr std::string_view default_progress_file_name = "STUDENTS.DAT";
inline constexpr std::string_view user_file_name = "user.dat";
// The course's other files in the data directory, never record files.
inline constexpr std::string_view title_picture_file_name = "QUORN1.PIC";
inline constexpr std::string_view printer_file_name = "LPT1.TXT";
inline constexpr float default_mastery_ratio = 0.8f;
// The mastery threshold of a roster line a teacher's addition writes.
inline constexpr std::int16_t added_threshold_hundredths = 80;

// A name as it is stored and compared: cut to its field width, trailing
// blanks removed.
std::string field_name(std::string_view name, std::size_t width);

// True when the record's name fields equal the names, case-sensitively,
// after trailing blanks are stripped on both sides (and the names are cut to
// the field widths). Works on a roster or a progress record.
bool names_match(std::span<const std::uint8_t> record, std::string_view last_name, std::string_view first_name);

// The signed-in names in their stored form, made once for a scan of many
// records.
struct StoredNames {
  std::string last;
  std::string first;
  StoredNames(std::string_view last_name, std::string_view first_name);
  bool match(std::span<const std::uint8_t> record) const;
};

struct RosterEntry {
  std::string progress_file_name;  // trailing blanks stripped
  std::int16_t threshold_hundredths = 0;
};
// The fields of one whole 37-byte roster record.
RosterEntry parse_roster_record(std::span<const std::uint8_t> record);

// True for a name the course may open as a progress file: a plain file name
// inside the data directory, that is printable ASCII without blanks, path
// separators, drive prefixes (':'), wildcard or device characters, and not
// "." or "..".
bool is_plain_file_name(std::string_view name);
// True for a name a roster record may give as the student's progress file:
// a plain file name that is none of the course's own other files
// (ROSTER.DAT, user.dat, QUORN1.PIC, LPT1.TXT, in any letter case), since the
// course never writes the roster, rewrites user.dat at every lookup, and
// must not write records into the title picture or the printed pages.
bool is_progress_file_name(std::string_view name);

using ProgressRecord = std::array<std::uint8_t, progress_record_size>;
// A progress record: names cut and padded to their fields, then the digits
// (padded with '0', cut at 144).
ProgressRecord make_progress_record(std::string_view last_name, std::string_view first_name,
                                    std::string_view progress_digits);
// The 144 characters of a whole progress record's progress string.
std::string progress_digits_of(std::span<const std::uint8_t> record);

// The line of user.dat: the last name, blanks up to the next 14-column print
// zone (at least one), the first name, CR LF.
std::string user_file_line(std::string_view last_name, std::string_view first_name);

}  // namespace course
