// Parser of headless key scripts (token syntax in key_script.h).
#include "platform/services/key_script.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace platform {

namespace {

// Turns a script's text into a flat list of tokens in one forward pass. The loop in read_all skips
// blanks and comments, then the next character picks the reader: a quote gives one key token per
// character, '<' gives a single token for a key, a time or a shot. Every step through the text
// goes through advance, which keeps line and column matched to the position for error messages.
// The first error throws KeyScriptError, and the tokens read so far are lost. Only a view is held,
// so the text must outlive the reader.
class ScriptReader {
 public:
  explicit ScriptReader(std::string_view text) : text_(text) {}

  std::vector<ScriptToken> read_all() {
    std::vector<ScriptToken> tokens;
    while (skip_blanks_and_comments()) {
      const char ch = text_[pos_];
      if (ch == '"')
        read_quoted(tokens);
      else if (ch == '<')
        tokens.push_back(read_bracketed());
      else
        fail("unexpected '" + std::string(1, ch) + "' (type characters as \"text\", keys as <Name>)");
    }
    return tokens;
  }

 private:
  // Skips blanks and comments; false at the end of the text.
  bool skip_blanks_and_comments() {
    while (pos_ < text_.size()) {
      const char ch = text_[pos_];
      if (ch == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n') advance();
      } else if (std::isspace(static_cast<unsigned char>(ch))) {
        advance();
      } else {
        return true;
      }
    }
    return false;
  }

  void read_quoted(std::vector<ScriptToken>& tokens) {
    // An unterminated string shows only at the end of its line or of the text, so the message
    // points back to the opening quote.
    const std::size_t start_line = line_, start_column = column_;
    advance();  // opening quote
    for (;;) {
      if (pos_ >= text_.size())
        fail_at(start_line, start_column, "unterminated quoted string");
      char ch = text_[pos_];
      advance();
      if (ch == '"') return;
      // The closing quote is tested before this, and an escaped character is consumed here, so \"
      // adds a quote without ending the string.
      if (ch == '\\') {
        if (pos_ >= text_.size() || (text_[pos_] != '"' && text_[pos_] != '\\'))
          fail("unknown escape in quoted string (only \\\" and \\\\)");
        ch = text_[pos_];
        advance();
      } else if (ch == '\n') {
        fail_at(start_line, start_column, "unterminated quoted string");
      }
      ScriptToken token;
      token.key = Key(1, ch);
      tokens.push_back(token);
    }
  }

  ScriptToken read_bracketed() {
    const std::size_t start_line = line_, start_column = column_;
    advance();  // '<'
    const std::size_t begin = pos_;
    while (pos_ < text_.size() && text_[pos_] != '>' && text_[pos_] != '\n' && text_[pos_] != '<') advance();
    // The scan also stops at a line end or a second '<', so in <Enter <Up> the first '<' is
    // reported and the next token is not swallowed.
    if (pos_ >= text_.size() || text_[pos_] != '>') fail_at(start_line, start_column, "missing '>'");
    const std::string_view name = text_.substr(begin, pos_ - begin);
    advance();  // '>'

    ScriptToken token;
    if (has_prefix(name, "At:")) {
      token.kind = ScriptToken::Kind::at;
      const std::string_view number = name.substr(3);
      // from_chars stops without error at the first character it cannot use, so "1.5s" is refused
      // only because end falls short. It also accepts "inf" and "nan", hence the finite test.
      const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), token.at_seconds);
      if (number.empty() || ec != std::errc{} || end != number.data() + number.size() ||
          !std::isfinite(token.at_seconds) || token.at_seconds < 0)
        fail_at(start_line, start_column, "bad time in <" + std::string(name) + "> (seconds, 0 or more)");
    } else if (has_prefix(name, "Shot:")) {
      token.kind = ScriptToken::Kind::shot;
      token.shot_name = std::string(name.substr(5));
      if (!plain_shot_name(token.shot_name))
        fail_at(start_line, start_column,
                "bad shot name in <" + std::string(name) + "> (letters, digits, '-', '_' and '.')");
    } else if (auto key = key_from_name(name)) {
      token.key = *key;
    } else {
      fail_at(start_line, start_column, "unknown key <" + std::string(name) + ">");
    }
    return token;
  }

  static bool has_prefix(std::string_view name, std::string_view prefix) {
    if (name.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
        return false;
    return true;
  }

  // Slashes are outside the allowed set and ".." is refused, so a name cannot lead to another
  // folder: "a.b" passes, "a..b" does not.
  static bool plain_shot_name(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    for (char ch : name)
      if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-' && ch != '_' && ch != '.') return false;
    return true;
  }

  // Needs pos_ inside the text. Columns count bytes, from 1.
  void advance() {
    if (text_[pos_] == '\n') {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
    ++pos_;
  }

  [[noreturn]] void fail(const std::string& what) const { fail_at(line_, column_, what); }
  [[noreturn]] static void fail_at(std::size_t line, std::size_t column, const std::string& what) {
    throw KeyScriptError("key script line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                         what);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
  std::size_t column_ = 1;
};

}  // namespace

std::vector<ScriptToken> parse_key_script(std::string_view text) { return ScriptReader(text).read_all(); }

}  // namespace platform
