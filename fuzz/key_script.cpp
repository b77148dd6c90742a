// Fuzzes the key-script reader (scripts given to headless runs with --keys
// or typed on standard input, one line at a time): any text is either read
// into tokens that write back to a script reading the same tokens, or
// refused with a message naming the line and column.
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/services/key_script.h"

namespace {

using platform::ScriptToken;

// A script that types exactly `tokens`.
std::string script_of(const std::vector<ScriptToken>& tokens) {
  std::string script;
  for (const ScriptToken& token : tokens) {
    switch (token.kind) {
      case ScriptToken::Kind::at: {
        char number[64];
        const auto result = std::to_chars(number, number + sizeof number, token.at_seconds);
        FUZZ_CHECK(result.ec == std::errc{});
        script += "<At:" + std::string(number, result.ptr) + ">";
        break;
      }
      case ScriptToken::Kind::shot:
        script += "<Shot:" + token.shot_name + ">";
        break;
      case ScriptToken::Kind::key: {
        // A printable character is its own name ('<' too), typed quoted.
        const std::string name = platform::key_name(token.key);
        FUZZ_CHECK(!name.empty());
        if (name != token.key) {
          FUZZ_CHECK(name.front() == '<' && name.back() == '>');
          script += name;
        } else {
          FUZZ_CHECK(token.key.size() == 1);
          const char c = token.key[0];
          script += (c == '"' || c == '\\') ? std::string("\"\\") + c + "\"" : "\"" + std::string(1, c) + "\"";
        }
        break;
      }
    }
    script += ' ';
  }
  return script;
}

bool refused(std::string_view text) {
  try {
    (void)platform::parse_key_script(text);
    return false;
  } catch (const platform::KeyScriptError& e) {
    FUZZ_CHECK(std::string_view(e.what()).starts_with("key script line "));
    return true;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (refused(text)) return 0;
  const std::vector<ScriptToken> tokens = platform::parse_key_script(text);
  for (const ScriptToken& token : tokens) {
    if (token.kind == ScriptToken::Kind::key) FUZZ_CHECK(token.key.size() == 1 || platform::is_extended(token.key));
    if (token.kind == ScriptToken::Kind::at) FUZZ_CHECK(token.at_seconds >= 0);
    if (token.kind == ScriptToken::Kind::shot)
      FUZZ_CHECK(!token.shot_name.empty() && token.shot_name.find('/') == std::string::npos &&
                 token.shot_name.find("..") == std::string::npos);
  }
  FUZZ_CHECK(platform::parse_key_script(script_of(tokens)) == tokens);
  return 0;
}
