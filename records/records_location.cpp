/*
 * Decides from its text whether a records location is a directory or a database, and keeps
 * passwords out of what is accepted or shown. Parsing looks at the form first, then searches the
 * raw text for a password, and then lets libpq split it and looks at the password option it found.
 * The printable form does its own masking and so does not depend on the location having passed the
 * parser.
 */
#include "records/records_location.h"

#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

namespace course {

const std::string_view password_in_location_refusal =
    "--records: a password in the records location is refused (the command line is seen in the process list "
    "and kept in the shell's history); leave it out and put it in a password file (PGPASSFILE, or ~/.pgpass), "
    "in a service file (PGSERVICEFILE or ~/.pg_service.conf, then --records service=NAME), or in PGPASSWORD, "
    "or use peer authentication";

namespace {

constexpr std::array<std::string_view, 2> url_schemes = {"postgresql://", "postgres://"};

// The characters are taken as unsigned, because std::tolower is undefined for negative values. The
// length stays the same, so a position found in the result also holds in the original.
std::string lower(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

// The view returned points into `text`; printable_records_location relies on that to work out a
// position in its own string.
std::optional<std::string_view> after_scheme(std::string_view text) {
  for (const std::string_view scheme : url_schemes) {
    if (text.starts_with(scheme)) return text.substr(scheme.size());
  }
  return std::nullopt;
}

// The URL's user information ("user" or "user:password") before its host,
// or nothing when the URL names no user.
std::optional<std::string_view> url_user_info(std::string_view rest) {
  // The host part ends at the first '/', '?' or '#', so an '@' in a path or query is not taken for
  // the user's. The last '@' before that divides, which leaves an earlier one inside the user
  // information.
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  const std::size_t at = authority.rfind('@');
  if (at == std::string_view::npos) return std::nullopt;
  return authority.substr(0, at);
}

bool holds_password(std::string_view text) {
  if (lower(text).find("password=") != std::string::npos) return true;
  if (const auto rest = after_scheme(text)) {
    const auto user_info = url_user_info(*rest);
    return user_info && user_info->find(':') != std::string_view::npos;
  }
  return false;
}

}  // namespace

bool names_records_database(std::string_view text) {
  if (after_scheme(text)) return true;
  // key=value words start with a lower-case keyword and '='.
  const std::size_t equals = text.find('=');
  // "service=name" is a database, while "./a=b" and "Data=1" are directories, because '.', '/' and
  // capitals cannot stand in a keyword.
  if (equals == std::string_view::npos || equals == 0) return false;
  return std::ranges::all_of(text.substr(0, equals), [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
}

std::optional<RecordsLocation> parse_records_location(std::string_view text, std::string& refusal) {
  if (!names_records_database(text)) {
    if (text.empty()) {
      refusal = "--records: the location is empty";
      return std::nullopt;
    }
    return RecordsLocation{RecordsLocation::Kind::directory, std::string(text)};
  }
  // Checked before libpq reads the text, whose complaints may quote it.
  if (holds_password(text)) {
    refusal = password_in_location_refusal;
    return std::nullopt;
  }
  const std::string conninfo(text);
  char* error = nullptr;
  // On failure libpq returns null and sets `error` to a message the caller must free, or leaves it
  // null when memory ran out. The options free themselves through the deleter.
  std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(PQconninfoParse(conninfo.c_str(), &error),
                                                                       PQconninfoFree);
  if (!options) {
    std::string reason = error != nullptr ? error : "out of memory";
    PQfreemem(error);
    while (!reason.empty() && reason.back() == '\n') reason.pop_back();
    refusal = "--records: not a connection URL or service libpq can read: " + reason;
    return std::nullopt;
  }
  // libpq ends the array with a null keyword. This second look finds spellings the text search
  // misses, such as "host=h password = x", where libpq allows blanks around the equals sign.
  for (const PQconninfoOption* option = options.get(); option->keyword != nullptr; ++option) {
    if (std::string_view(option->keyword) == "password" && option->val != nullptr && *option->val != '\0') {
      refusal = password_in_location_refusal;
      return std::nullopt;
    }
  }
  return RecordsLocation{RecordsLocation::Kind::database, conninfo};
}

std::string printable_records_location(const RecordsLocation& location) {
  std::string shown = location.value;
  if (location.kind == RecordsLocation::Kind::directory) return shown;
  if (const auto rest = after_scheme(shown)) {
    if (const auto user_info = url_user_info(*rest)) {
      if (const std::size_t colon = user_info->find(':'); colon != std::string_view::npos) {
        const std::size_t start = static_cast<std::size_t>(user_info->data() - shown.data()) + colon + 1;
        shown.replace(start, user_info->size() - colon - 1, "***");
      }
    }
  }
  // password=VALUE, in a query or among key=value words.
  for (std::size_t at = lower(shown).find("password="); at != std::string::npos;
       at = lower(shown).find("password=", at + 1)) {
    const std::size_t start = at + std::string_view("password=").size();
    // The value runs to the next '&' or blank, or to the end of the text when neither follows. The
    // search then goes on behind this match, and since the string has changed, it is lowered
    // afresh.
    const std::size_t end = std::min(shown.find_first_of("& ", start), shown.size());
    shown.replace(start, end - start, "***");
  }
  return shown;
}

}  // namespace course
