// The message catalogue: choosing the language, filling a message's places,
// and the Spanish catalogue's own soundness (same places as the English,
// only characters the screen's font draws).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/raster/text.h"
#include "shared/messages.h"

namespace course {
namespace {

// Checks the message functions on small literal cases, then walks the whole Spanish catalogue for
// faults that a single case would miss. The tests share no state and can run in any order. Only
// the catalogue test uses places(), which collects the numbered places of a text so that both
// languages can be compared.
TEST(Messages, LanguageNamesAndTheEnvironment) {
  struct Case {
    const char* name;
    const char* language_list;
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    Language expected;
  };
  // The columns stand in order of precedence. With fr:es:en the unknown fr is skipped and es wins
  // before en and LANG are looked at; with fr:de nothing is known, so LANG decides.
  const Case cases[] = {
      {"nothing set", "", "", "", "", Language::english},
      {"LANG with a region and charset", "", "", "", "es_ES.UTF-8", Language::spanish},
      {"LANG of a language the course lacks", "", "", "", "fr_FR.UTF-8", Language::english},
      {"LC_ALL before LANG", "", "en_GB.UTF-8", "", "es_MX", Language::english},
      {"LC_MESSAGES before LANG", "", "", "es", "en_US.UTF-8", Language::spanish},
      {"LANGUAGE's first known language", "fr:es:en", "", "", "en_US.UTF-8", Language::spanish},
      {"LANGUAGE of unknown languages only", "fr:de", "", "", "es_ES", Language::spanish},
      {"C locale", "", "", "", "C.UTF-8", Language::english},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(language_from_environment(c.language_list, c.lc_all, c.lc_messages, c.lang), c.expected) << c.name;
  }
  // Case does not matter and a region may follow, but the code must end there: esperanto begins
  // with es and still names no language.
  EXPECT_EQ(language_named("ES"), Language::spanish);
  EXPECT_EQ(language_named("es-419"), Language::spanish);
  EXPECT_FALSE(language_named("").has_value());
  EXPECT_FALSE(language_named("esperanto").has_value());
}

TEST(Messages, PlacesAreFilledInAnyOrder) {
  EXPECT_EQ(format_message("Subtract {1} from each side.", {"3x"}), "Subtract 3x from each side.");
  EXPECT_EQ(format_message("{2} de {1}", {"a", "b"}), "b de a");
  // A doubled brace stands for one literal brace, so the first {1} is text and only the second is
  // filled.
  EXPECT_EQ(format_message("{{1} is {1}", {"x"}), "{1} is x");
  // A place without a value stays as written.
  EXPECT_EQ(format_message("no value for {3}", {"x"}), "no value for {3}");
  EXPECT_EQ(format_message("{1}{1}", {"ab"}), "abab");
}

TEST(Messages, ASentenceSplitsAroundTheFormulaItHolds) {
  const MessageParts parts = split_at_place("Subtract {1} from each side.", 1);
  EXPECT_EQ(parts.before, "Subtract ");
  EXPECT_EQ(parts.after, " from each side.");
  // When the place is not in the text, the whole text comes back in after, so nothing of the
  // sentence is lost.
  EXPECT_EQ(split_at_place("Resta {2}.", 1).after, "Resta {2}.");
}

TEST(Messages, EnglishIsTheTextItself) {
  EXPECT_EQ(tr(Language::english, "Press the space bar."), "Press the space bar.");
  // A text without a translation falls back to itself.
  EXPECT_EQ(tr(Language::spanish, "a text no catalogue has"), "a text no catalogue has");
}

std::multiset<std::string> places(std::string_view text) {
  std::multiset<std::string> found;
  // Adding to at, rather than taking 2 from size(), keeps the unsigned arithmetic from wrapping on
  // texts shorter than two characters.
  for (std::size_t at = 0; at + 2 < text.size(); ++at) {
    if (text[at] == '{' && text[at + 1] >= '1' && text[at + 1] <= '9' && text[at + 2] == '}')
      found.insert(std::string(text.substr(at, 3)));
  }
  return found;
}

TEST(SpanishCatalogue, EveryMessageKeepsItsPlacesAndFitsTheFont) {
  for (const CatalogueEntry& entry : catalogue_entries(Language::spanish)) {
    const std::string label = std::string(entry.context) + "|" + std::string(entry.english);
    // One list each: begin() and end() of two calls would be of two lists.
    const auto english_places = places(entry.english);
    const auto translated_places = places(entry.translation);
    // Compared as sets, so a translation may repeat a place or reorder them, but may not drop one
    // or add one.
    EXPECT_EQ(std::set<std::string>(english_places.begin(), english_places.end()),
              std::set<std::string>(translated_places.begin(), translated_places.end()))
        << label;
    // The round trip through the screen's character set finds what the font lacks: such a
    // character does not come back as itself.
    const std::string screen = platform::screen_text_from_utf8(entry.translation);
    EXPECT_EQ(platform::utf8_from_screen_text(screen), entry.translation)
        << label << ": a character the screen's font does not draw";
    // What the English text ends with (a blank before a value, a line break)
    // the translation ends with too, since the code joins pieces by it.
    EXPECT_EQ(entry.english.ends_with(' '), entry.translation.ends_with(' ')) << label;
    EXPECT_EQ(entry.english.starts_with(' '), entry.translation.starts_with(' ')) << label;
  }
}

}  // namespace
}  // namespace course
