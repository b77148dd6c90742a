/*
 * Converts between the fixed-width bytes of roster and progress records and the strings and
 * numbers the file routines work with. Reading cuts a field out and strips its padding; writing
 * cuts the text to the field and pads it again. Names take the same cut and strip in both
 * directions, so a record built here is found again by a later match on the same names. No state
 * is kept between calls.
 */
#include "shared/record_format.h"

#include <algorithm>
#include <cctype>

namespace course {

namespace {

std::string_view strip_trailing_blanks(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

std::string_view field_text(std::span<const std::uint8_t> record, std::size_t offset, std::size_t width) {
  // A record too short for the field reads as empty, which equals an empty name, so scans must
  // pass whole records.
  if (record.size() < offset + width) return {};
  return strip_trailing_blanks({reinterpret_cast<const char*>(record.data()) + offset, width});
}

void put_field(ProgressRecord& record, std::size_t offset, std::size_t width, std::string_view text) {
  for (std::size_t i = 0; i < width; ++i)
    record[offset + i] = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
}

}  // namespace

std::string field_name(std::string_view name, std::size_t width) {
  // Cutting comes before stripping, since the cut can expose new trailing blanks: "Maria  Luisa"
  // at width 7 becomes "Maria  ", then "Maria".
  return std::string(strip_trailing_blanks(name.substr(0, std::min(width, name.size()))));
}

StoredNames::StoredNames(std::string_view last_name, std::string_view first_name)
    : last(field_name(last_name, last_name_width)), first(field_name(first_name, first_name_width)) {}

bool StoredNames::match(std::span<const std::uint8_t> record) const {
  return field_text(record, 0, last_name_width) == last &&
         field_text(record, last_name_width, first_name_width) == first;
}

bool names_match(std::span<const std::uint8_t> record, std::string_view last_name, std::string_view first_name) {
  return StoredNames(last_name, first_name).match(record);
}

RosterEntry parse_roster_record(std::span<const std::uint8_t> record) {
  RosterEntry entry;
  // The empty file name returned here fails is_progress_file_name, so the caller keeps its
  // defaults.
  if (record.size() < roster_record_size) return entry;
  entry.progress_file_name = std::string(field_text(record, 22, file_name_width));
  // Low byte first: 0x50 0x00 gives 80, a ratio of 0.80 once divided by 100; 0xFF 0xFF gives -1.
  entry.threshold_hundredths = static_cast<std::int16_t>(record[34] | (record[35] << 8));
  return entry;
}

bool is_plain_file_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Refuses two dots anywhere, so "A..B" fails too.
  if (name.find("..") != std::string_view::npos) return false;
  constexpr std::string_view refused = "/\\:*?\"<>| ";
  return std::ranges::all_of(name, [&](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7f && refused.find(c) == std::string_view::npos;
  });
}

bool is_progress_file_name(std::string_view name) {
  const auto same_ignoring_case = [](std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
      // The casts matter because tolower is undefined for negative char values other than EOF.
      return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
  };
  // Nor the title picture or the printer's file: records written into
  // them would spoil the picture or the printed pages.
  return is_plain_file_name(name) && !same_ignoring_case(name, roster_file_name) &&
         !same_ignoring_case(name, user_file_name) && !same_ignoring_case(name, title_picture_file_name) &&
         !same_ignoring_case(name, printer_file_name);
}

ProgressRecord make_progress_record(std::string_view last_name, std::string_view first_name,
                                    std::string_view progress_digits) {
  ProgressRecord record{};
  put_field(record, 0, last_name_width, field_name(last_name, last_name_width));
  put_field(record, last_name_width, first_name_width, field_name(first_name, first_name_width));
  const std::size_t digits_at = last_name_width + first_name_width;
  for (std::size_t i = 0; i < progress_record_size - digits_at; ++i)
    record[digits_at + i] = static_cast<std::uint8_t>(i < progress_digits.size() ? progress_digits[i] : '0');
  return record;
}

std::string progress_digits_of(std::span<const std::uint8_t> record) {
  const std::size_t digits_at = last_name_width + first_name_width;
  if (record.size() < progress_record_size) return {};
  return std::string(reinterpret_cast<const char*>(record.data()) + digits_at, progress_record_size - digits_at);
}

std::string user_file_line(std::string_view last_name, std::string_view first_name) {
  constexpr std::size_t zone = 14;
  // Counts in bytes: a 5-letter last name puts the first name at 14 after 9 blanks; one of exactly
  // 14 moves it to 28.
  const std::size_t first_at = (last_name.size() / zone + 1) * zone;
  std::string line(last_name);
  line.append(first_at - last_name.size(), ' ');
  line.append(first_name);
  line.append("\r\n");
  return line;
}

}  // namespace course
