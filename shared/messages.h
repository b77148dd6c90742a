// The course's texts in the student's language. Every text a screen shows
// or the read-aloud says is written in the code in English, marked for the
// catalogue (`tr`, `trc`, or `N_` in a table that is translated where it is
// used); a language's catalogue (po/<language>/*.po, compiled in) gives its
// text for each English one. English is the catalogue of itself, so the
// English course is exactly the texts of the code.
//
// Sentences are one message each: a value inside a sentence is a numbered
// place ("Subtract {1} from each side."), filled by format_message, so that
// a translation may put it elsewhere.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Marks a text for the catalogue where it is not translated at once (a
// table's entry, translated with tr where it is used).
#define N_(text) text

namespace course {

enum class Language { english, spanish };

struct SharedState;

// The language a code names: "en", "es", or a locale name as the
// environment gives one ("es_ES.UTF-8", "es_MX", "en_US"); nullopt for any
// other language or an empty code.
std::optional<Language> language_named(std::string_view code);
// The language of the course from the environment's values as programs
// usually read them: LANGUAGE (a list "es:en"; its first known language),
// else LC_ALL, LC_MESSAGES, LANG (the first one set); English when none
// names a language the course has. Read by the course itself, so a machine
// without a Spanish locale installed still gives Spanish for LANG=es_ES.UTF-8.
Language language_from_environment(std::string_view language_list, std::string_view lc_all,
                                   std::string_view lc_messages, std::string_view lang);
// The two-letter code of a language ("en", "es").
std::string_view language_code(Language language);

// The text of `english` in `language`, as single-byte screen text (one byte
// a cell of the text grid: the font's codes for accented letters); English,
// or a text the catalogue lacks, gives `english` itself. `context` tells
// apart two uses of one English text that a language says differently.
std::string_view tr(Language language, std::string_view english);
std::string_view trc(Language language, std::string_view context, std::string_view english);
// The same for the shared state's language (the running course's).
std::string_view tr(const SharedState& shared, std::string_view english);
std::string_view trc(const SharedState& shared, std::string_view context, std::string_view english);
// The text of `english` in `language` as UTF-8, for what leaves the screen
// (reports, pages, help, worksheets).
std::string_view tr_utf8(Language language, std::string_view english);

// `pattern` with {1}..{9} replaced by values[0]..values[8]; "{{" is a
// literal "{". A place without its value is left as it is.
std::string format_message(std::string_view pattern, std::initializer_list<std::string_view> values);

// A message around one of its places, for a sentence whose value the
// screen draws as a formula picture between two texts: the text before
// place {n} and the text after it ({"", message} when it has no such place).
struct MessageParts {
  std::string_view before;
  std::string_view after;
};
MessageParts split_at_place(std::string_view message, int place);

// Every message of a language's catalogue (English text, context or "",
// translation in UTF-8), for the catalogue's own checks.
struct CatalogueEntry {
  std::string_view context;
  std::string_view english;
  std::string_view translation;
};
std::vector<CatalogueEntry> catalogue_entries(Language language);

}  // namespace course
