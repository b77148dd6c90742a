// Key scripts and key names: what a script types, and the faults it reports.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "platform/services/key_script.h"

namespace platform {
namespace {

// Compares what parse_key_script() makes of a script with a list of tokens built by hand, and
// checks the message of the error it throws for a faulty one. The small helpers build the expected
// tokens, and two tables of cases feed one parameterised test each, so a new case is one more
// table row. Further tests check that key names and keys convert into each other, and that the
// names accepted from typing are a narrower set.
ScriptToken key(const Key& k) { return {ScriptToken::Kind::key, k, 0, ""}; }
// Key(1, c) is one copy of the character c, so ch(13) is a single control character and not the
// text "13".
ScriptToken ch(char c) { return key(Key(1, c)); }
ScriptToken at(double seconds) { return {ScriptToken::Kind::at, "", seconds, ""}; }
ScriptToken shot(const char* name) { return {ScriptToken::Kind::shot, "", 0, name}; }

// The name becomes part of the test's name, so it must be unique in its table and made of letters,
// digits and underscores.
struct ParseCase {
  const char* name;
  const char* script;
  std::vector<ScriptToken> expected;
};
// Shown by the test listing in place of the case's bytes, on one line.
void print_script(const char* script, std::ostream* out) {
  // A newline is printed as a backslash and an n, which keeps a script of several lines on one
  // line of the listing.
  for (const char* ch = script; *ch != '\0'; ++ch) *out << (*ch == '\n' ? std::string("\\n") : std::string(1, *ch));
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the case type.
void PrintTo(const ParseCase& c, std::ostream* out) { print_script(c.script, out); }

class KeyScriptParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(KeyScriptParse, TypesTheExpectedTokens) {
  // Whole lists are compared, so a missing, extra or misplaced token fails as well as a wrong one.
  EXPECT_EQ(parse_key_script(GetParam().script), GetParam().expected) << GetParam().script;
}

// The odd spellings <space>, <BACKSPACE> and <at:10> are deliberate input: names are matched
// without regard to case. Keys without a character code are expected as extended_key() of their
// scan code, for example 83 for Delete.
INSTANTIATE_TEST_SUITE_P(
    Scripts, KeyScriptParse,
    ::testing::Values(
        ParseCase{"quoted_text", R"("mary")", {ch('m'), ch('a'), ch('r'), ch('y')}},
        ParseCase{"blank_inside_quotes", R"("a b")", {ch('a'), ch(' '), ch('b')}},
        ParseCase{"escapes", R"("\"\\")", {ch('"'), ch('\\')}},
        ParseCase{"empty_quotes", R"("")", {}},
        ParseCase{"named_keys",
                  "<Enter> <space> <BACKSPACE> <Esc> <Delete> <Insert> <PgUp> <PgDn>",
                  {ch(13), ch(' '), ch(8), ch(27), key(extended_key(83)), key(extended_key(82)),
                   key(extended_key(73)), key(extended_key(81))}},
        ParseCase{"arrows_and_function_keys", "<Left><Right><Up><Down><Home><End><F1><F10>",
                  {key(key_left), key(key_right), key(extended_key(72)), key(extended_key(80)),
                   key(extended_key(71)), key(extended_key(79)), key(extended_key(59)), key(key_f10)}},
        ParseCase{"comments", "\"a\" # \"b\" <Enter>\n\"c\"#x", {ch('a'), ch('c')}},
        ParseCase{"hash_inside_quotes_is_typed", R"("#1")", {ch('#'), ch('1')}},
        ParseCase{"at_and_shot", "<At:2.5> \"x\" <Shot:menu-1> <at:10>",
                  {at(2.5), ch('x'), shot("menu-1"), at(10)}},
        ParseCase{"adjacent_tokens", "\"1\"<Enter>\"2\"", {ch('1'), ch(13), ch('2')}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
  const char* name;
  const char* script;
  // Matched as a part of the error text, so the rest of the wording can change without breaking
  // the case.
  const char* message_part;
};
void PrintTo(const BadCase& c, std::ostream* out) { print_script(c.script, out); }

class KeyScriptFault : public ::testing::TestWithParam<BadCase> {};

TEST_P(KeyScriptFault, IsReportedWithItsPlace) {
  // Caught by hand because the text of the error is checked too; if nothing is thrown, FAIL() ends
  // the test.
  try {
    parse_key_script(GetParam().script);
    FAIL() << "accepted: " << GetParam().script;
  } catch (const KeyScriptError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message_part), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, KeyScriptFault,
                         ::testing::Values(BadCase{"bare_word", "\"a\"\n  mary", "line 2, column 3"},
                                           BadCase{"unterminated_quote", "\"abc", "unterminated"},
                                           BadCase{"quote_across_lines", "\"ab\ncd\"", "unterminated"},
                                           BadCase{"unknown_escape", R"("\n")", "escape"},
                                           BadCase{"unknown_key", "<Bogus>", "unknown key <Bogus>"},
                                           BadCase{"missing_bracket", "<Enter \"a\"", "missing '>'"},
                                           BadCase{"negative_time", "<At:-1>", "bad time"},
                                           BadCase{"time_not_a_number", "<At:soon>", "bad time"},
                                           BadCase{"empty_time", "<At:>", "bad time"},
                                           BadCase{"shot_with_path", "<Shot:../x>", "bad shot name"},
                                           BadCase{"shot_without_name", "<Shot:>", "bad shot name"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyNames, BracketedNamesRoundTripForEveryNonPrintableKey) {
  std::vector<Key> keys;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would not
  // end.
  for (int scan_code = 0; scan_code < 256; ++scan_code) keys.push_back(extended_key(static_cast<unsigned char>(scan_code)));
  // Codes 0 to 32 take in the blank, which has a bracketed name like the control characters; code
  // 127 is added below.
  for (int code = 0; code <= 32; ++code) keys.push_back(Key(1, static_cast<char>(code)));
  keys.push_back(Key(1, '\x7f'));
  for (const Key& k : keys) {
    const std::string name = key_name(k);
    // Two brackets and at least one character between them. Stopping here also protects the
    // substr() below, whose size() - 2 would wrap round for a shorter name.
    ASSERT_GE(name.size(), 3u);
    ASSERT_EQ(name.front(), '<');
    ASSERT_EQ(name.back(), '>');
    EXPECT_EQ(key_from_name(name.substr(1, name.size() - 2)), k) << name;
  }
}

TEST(KeyNames, CourseKeysHaveTheirScriptNames) {
  EXPECT_EQ(key_name(key_enter), "<Enter>");
  EXPECT_EQ(key_name(Key(1, 8)), "<Backspace>");
  EXPECT_EQ(key_name(Key(1, 27)), "<Esc>");
  EXPECT_EQ(key_name(Key(1, ' ')), "<Space>");
  EXPECT_EQ(key_name(key_f10), "<F10>");
  EXPECT_EQ(key_name(key_left), "<Left>");
  EXPECT_EQ(key_name(extended_key(83)), "<Delete>");
  EXPECT_EQ(key_name(Key(1, 'm')), "m");
  EXPECT_EQ(key_name(Key(1, '"')), "\"");
  EXPECT_EQ(key_name(Key{}), "");
  EXPECT_EQ(key_from_name("Nope"), std::nullopt);
  // Scan codes end at 255, the last value the round trip above covers.
  EXPECT_EQ(key_from_name("Scan:256"), std::nullopt);
}


TEST(KeyNames, TypedNamesAreOnePrintableCharacterOrANamedKey) {
  // Numbered forms are refused here: "Scan:59" gives nothing although 59 is the scan code of F1,
  // which has a name. The last entry is a single accented letter in UTF-8, but two bytes, so it
  // does not count as one character.
  const std::pair<std::string, std::optional<Key>> cases[] = {
      {"a", Key(1, 'a')},        {" ", Key(1, ' ')},   {"Enter", key_enter},   {"f10", key_f10},
      {"Left", key_left},        {"\x01", std::nullopt}, {"\x7f", std::nullopt}, {"Char:7", std::nullopt},
      {"Scan:59", std::nullopt}, {"", std::nullopt},   {"ab", std::nullopt},   {"\xc3\xa9", std::nullopt},
  };
  // The binding named key hides the helper function key() inside this loop.
  for (const auto& [name, key] : cases) EXPECT_EQ(key_from_typed_name(name), key) << name;
}

}  // namespace
}  // namespace platform
