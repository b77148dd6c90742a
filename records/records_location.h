// What a --records value names: the data directory (any path, the default)
// or the records database on a PostgreSQL server (a postgresql:// or
// postgres:// URL, or libpq's key=value words such as "service=name").
// A database location that holds a password is refused before anything
// connects with it: a password on the command line is seen in the process
// list and kept in the shell's history, so it belongs in a password file, a
// service file or the environment, where libpq finds it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace course {

struct RecordsLocation {
  enum class Kind { directory, database };
  Kind kind = Kind::directory;
  std::string value;  // the directory's path, or the libpq connection string
};

// True when `text` is meant as a database location (by its form alone).
bool names_records_database(std::string_view text);

// The location `text` names, or nothing with the reason in `refusal` (a
// password in it, or words libpq cannot read). The reason never repeats
// the text, so it never shows a password.
std::optional<RecordsLocation> parse_records_location(std::string_view text, std::string& refusal);

// The location as it may be shown (serve's start line, messages): a
// directory's path as given; a database location with any password
// replaced by "***".
std::string printable_records_location(const RecordsLocation& location);

// Where a password goes instead of the URL: the refusal's text.
extern const std::string_view password_in_location_refusal;

}  // namespace course
