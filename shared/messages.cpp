// The catalogues are the languages' compiled message files (msgfmt's
// binary form), built into the program: read once, on first use, into a
// table from context and English text to the screen text and the UTF-8
// text of the translation.
#include "shared/messages.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <unordered_map>

#include "platform/raster/text.h"
#include "shared/compiled_catalogues.h"
#include "shared/shared_state.h"

namespace course {

namespace {

// Contexts are joined to their text as the message files store them.
constexpr char context_separator = '\x04';

// Both forms are made when the catalogue is read, so a lookup converts nothing and can return a
// view of the stored text.
struct Translation {
  std::string screen;
  std::string utf8;
};

// Filled once by read_catalogue and constant afterwards; the views given out by tr, trc, tr_utf8
// and catalogue_entries rely on that.
struct Catalogue {
  std::unordered_map<std::string, Translation> texts;  // key: [context '\x04'] English
};

// Builds the word from its highest byte down, whatever the machine's own order: the bytes DE 12 04
// 95 read as little-endian give 0x950412de. A word reaching past the end reads as 0, so a file too
// short for its magic number is refused by read_catalogue.
std::uint32_t read_word(std::span<const unsigned char> bytes, std::size_t at, bool big_endian) {
  if (at + 4 > bytes.size()) return 0;
  std::uint32_t word = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t index = big_endian ? at + static_cast<std::size_t>(i) : at + static_cast<std::size_t>(3 - i);
    word = (word << 8) | bytes[index];
  }
  return word;
}

// An entry is a pair of words, the length and then the offset from the start of the file. A pair
// that points past the end gives an empty view, which read_catalogue passes over like an
// untranslated text.
std::string_view read_string(std::span<const unsigned char> bytes, std::size_t entry, bool big_endian) {
  const std::uint32_t length = read_word(bytes, entry, big_endian);
  const std::uint32_t offset = read_word(bytes, entry + 4, big_endian);
  if (static_cast<std::size_t>(offset) + length > bytes.size()) return {};
  return {reinterpret_cast<const char*>(bytes.data()) + offset, length};
}

Catalogue read_catalogue(std::span<const unsigned char> bytes) {
  Catalogue catalogue;
  constexpr std::uint32_t magic = 0x950412de;
  // If the magic number does not read as little-endian, big-endian is tried. When neither fits,
  // the catalogue stays empty and the lookups fall back to English.
  const bool big_endian = read_word(bytes, 0, false) != magic;  // msgfmt writes the machine's order
  if (read_word(bytes, 0, big_endian) != magic) return catalogue;
  const std::uint32_t count = read_word(bytes, 8, big_endian);
  const std::uint32_t originals = read_word(bytes, 12, big_endian);
  const std::uint32_t translations = read_word(bytes, 16, big_endian);
  for (std::uint32_t i = 0; i < count; ++i) {
    // The two tables run in parallel: entry i of each, 8 bytes long, belongs to the same message.
    const std::string_view english = read_string(bytes, originals + 8u * i, big_endian);
    const std::string_view translated = read_string(bytes, translations + 8u * i, big_endian);
    if (english.empty() || translated.empty()) continue;  // the header, or untranslated
    // The key is stored just as the file has it, with any context and separator in front; find
    // must build the same form. Of two equal keys the first stays.
    catalogue.texts.emplace(std::string(english),
                            Translation{platform::screen_text_from_utf8(translated), std::string(translated)});
  }
  return catalogue;
}

const Catalogue& catalogue_of(Language language) {
  // Built on the first call and kept until the program ends, so references into it may be held.
  // The first place is an empty catalogue for English, which needs no translations.
  static const std::array<Catalogue, 2> catalogues{Catalogue{}, read_catalogue(compiled_catalogue("es"))};
  return catalogues[language == Language::spanish ? 1 : 0];
}

// Gives nullptr when there is no translation, and the callers then use the English text. A text
// missing under its context is not looked up again without it.
const Translation* find(Language language, std::string_view context, std::string_view english) {
  // Leaves before catalogue_of, so looking up English texts does not cause the Spanish file to be
  // read.
  if (language == Language::english) return nullptr;
  std::string key;
  if (!context.empty()) {
    key.append(context);
    key += context_separator;
  }
  key.append(english);
  const auto& texts = catalogue_of(language).texts;
  const auto found = texts.find(key);
  return found == texts.end() ? nullptr : &found->second;
}

// Changes the letters A to Z alone, independent of the process's locale, so language codes compare
// the same on every machine.
std::string lower(std::string_view text) {
  std::string result(text);
  for (char& ch : result) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return result;
}

}  // namespace

std::optional<Language> language_named(std::string_view code) {
  // "es_ES.UTF-8@euro": the language is what comes before '_', '.', '@' or '-'.
  const std::size_t end = code.find_first_of("_.@-");
  // Without any of the separators end is npos and the whole code is taken. C.UTF-8 becomes c,
  // which counts as English below.
  const std::string language = lower(code.substr(0, end));
  if (language == "es") return Language::spanish;
  if (language == "en" || language == "c" || language == "posix") return Language::english;
  return std::nullopt;
}

Language language_from_environment(std::string_view language_list, std::string_view lc_all,
                                   std::string_view lc_messages, std::string_view lang) {
  // LANGUAGE counts only where the locale is not "C", as programs usually do;
  // here a machine may have no locale installed, so it counts whenever it is set.
  while (!language_list.empty()) {
    const std::size_t colon = language_list.find(':');
    // Unknown languages in the list are passed over: fr:es:en gives Spanish.
    if (const auto language = language_named(language_list.substr(0, colon))) return *language;
    if (colon == std::string_view::npos) break;
    language_list.remove_prefix(colon + 1);
  }
  for (const std::string_view value : {lc_all, lc_messages, lang}) {
    if (value.empty()) continue;
    // The first value that is set decides, even if the course lacks its language: LC_ALL=fr_FR
    // with LANG=es_ES gives English, not Spanish.
    return language_named(value).value_or(Language::english);
  }
  return Language::english;
}

std::string_view language_code(Language language) { return language == Language::spanish ? "es" : "en"; }

std::string_view tr(Language language, std::string_view english) { return trc(language, {}, english); }

// The result views either the catalogue, which lasts, or the caller's own english, which must then
// outlive it. The other tr and trc forms end here, so the same holds for them.
std::string_view trc(Language language, std::string_view context, std::string_view english) {
  const Translation* found = find(language, context, english);
  return found == nullptr ? english : std::string_view(found->screen);
}

// The language is read from the shared state at each call, so a change there shows in the next
// text fetched.
std::string_view tr(const SharedState& shared, std::string_view english) { return tr(shared.language, english); }

std::string_view trc(const SharedState& shared, std::string_view context, std::string_view english) {
  return trc(shared.language, context, english);
}

// Looks up without a context, so a text the catalogue holds only under a context comes back in
// English.
std::string_view tr_utf8(Language language, std::string_view english) {
  const Translation* found = find(language, std::string_view{}, english);
  return found == nullptr ? english : std::string_view(found->utf8);
}

// One pass over the pattern: inserted values are not searched again, so a value containing {2}
// appears as it is. A doubled brace is tested first, which makes {{1} come out as {1} and not as a
// value.
std::string format_message(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string text;
  text.reserve(pattern.size() + 16);
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    const char ch = pattern[at];
    if (ch == '{' && at + 1 < pattern.size() && pattern[at + 1] == '{') {
      text += '{';
      ++at;
      continue;
    }
    if (ch == '{' && at + 2 < pattern.size() && pattern[at + 1] >= '1' && pattern[at + 1] <= '9' &&
        pattern[at + 2] == '}') {
      const auto index = static_cast<std::size_t>(pattern[at + 1] - '1');
      // Place {3} has index 2; with only two values the test fails and the brace is copied as
      // ordinary text, the rest of the place following it.
      if (index < values.size()) {
        text.append(*(values.begin() + index));
        // Together with the loop's own step this passes the three characters of the place.
        at += 2;
        continue;
      }
    }
    text += ch;
  }
  return text;
}

// The place must be 1 to 9, as its marker has one digit. Solve {1} for x. splits into the texts
// before and after the marker, both views into message. Other places stay unfilled in them.
MessageParts split_at_place(std::string_view message, int place) {
  const std::string marker{'{', static_cast<char>('0' + place), '}'};
  const std::size_t at = message.find(marker);
  if (at == std::string_view::npos) return {{}, message};
  return {message.substr(0, at), message.substr(at + marker.size())};
}

// The entries are views into the lasting catalogue. They come in the table's order, which is not
// that of the message file; English gives an empty list.
std::vector<CatalogueEntry> catalogue_entries(Language language) {
  std::vector<CatalogueEntry> entries;
  // Bound by reference on purpose: views into copies of key and translation would dangle after
  // each round.
  for (const auto& [key, translation] : catalogue_of(language).texts) {
    const std::size_t separator = key.find(context_separator);
    const std::string_view whole(key);
    if (separator == std::string::npos) {
      entries.push_back({{}, whole, translation.utf8});
    } else {
      entries.push_back({whole.substr(0, separator), whole.substr(separator + 1), translation.utf8});
    }
  }
  return entries;
}

}  // namespace course
