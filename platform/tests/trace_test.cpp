// The run trace's JSON: escaping of every kind of text and the field types.
#include <gtest/gtest.h>

#include "platform/services/trace_writer.h"

namespace platform {
namespace {

TEST(TraceJson, TextIsAlwaysValidJson) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", R"("plain")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"back\\slash", R"("back\\slash")"},
      {"\r\n\t\f\b", R"("\r\n\t\f\b")"},
      {std::string("\0\x01\x1f\x7f", 4), R"("\u0000\u0001\u001f\u007f")"},
      {"\xc2\xb7 dot", "\"\xc2\xb7 dot\""},        // valid UTF-8 passes through
      {"\xff\xc2", R"("\u00ff\u00c2")"},            // stray bytes are escaped
      {"\xe0\x80\x80", R"("\u00e0\u0080\u0080")"},  // overlong form
  };
  for (const auto& [text, json] : cases) EXPECT_EQ(json_quoted(text), json);
}

TEST(TraceJson, LineHasTimeEventAndTypedFields) {
  EXPECT_EQ(trace_line(2.5, "judged", {{"typed", std::string("x+1")}, {"right", false}, {"n", 3LL}, {"v", 0.5}}),
            R"({"t":2.5,"event":"judged","typed":"x+1","right":false,"n":3,"v":0.5})");
  EXPECT_EQ(trace_line(10, "wait-key", {}), R"({"t":10,"event":"wait-key"})");
}

}  // namespace
}  // namespace platform
