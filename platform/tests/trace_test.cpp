// The run trace's JSON: escaping of every kind of text and the field types,
// and the lines the course's events become.
#include <gtest/gtest.h>

#include <functional>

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
  // Fields follow the time and event in the order given, and whole numbers print without a decimal
  // point, as the time 10 does below.
  EXPECT_EQ(trace_line(2.5, "judged", {{"typed", std::string("x+1")}, {"right", false}, {"n", 3LL}, {"v", 0.5}}),
            R"({"t":2.5,"event":"judged","typed":"x+1","right":false,"n":3,"v":0.5})");
  EXPECT_EQ(trace_line(10, "wait-key", {}), R"({"t":10,"event":"wait-key"})");
}

TEST(TraceJson, FieldValueTextIsTheValueAsTheLineShowsItWithoutQuotes) {
  // "text" appears twice to fix that the first field of a name wins. A missing name gives "", the
  // same as a field holding empty text.
  const std::vector<TraceField> fields{{"text", std::string("say \"hi\"")}, {"half", 0.5}, {"count", 3LL},
                                       {"right", true}, {"text", std::string("second")}};
  const std::pair<std::string_view, std::string> cases[] = {
      {"text", "say \"hi\""}, {"half", "0.5"}, {"count", "3"}, {"right", "true"}, {"missing", ""}};
  for (const auto& [name, text] : cases) EXPECT_EQ(field_value_text(fields, name), text) << name;
}

// Each course event as the trace writes it: the line the trace always had
// for it, or none for the events that never had one.
TEST(TraceWriterEvents, EachCourseEventIsItsLine) {
  // The clock answers 1.25 at every call, so each line can be compared whole.
  TraceWriter writer(nullptr, true, [] { return 1.25; });
  CourseEvents events;
  events.add(writer);
  const std::vector<TraceField> problem{{"a", -3LL}, {"half", 0.5}, {"answer_text", std::string("x+1")}};
  // The lambdas only run in the loop below, and they hold `events` and `problem` by reference.
  const struct {
    std::function<void()> fire;
    const char* line;  // "" for no line
  } cases[] = {
      {[&] { events.program_started("tamri12"); }, R"({"t":1.25,"event":"program","name":"tamri12"})"},
      {[&] { events.screen_shown(); }, ""},
      {[&] { events.problem_posed("TAMRI12", 2, 3, problem); },
       R"({"t":1.25,"event":"problem","program":"TAMRI12","lesson":2,"mode":3,"a":-3,"half":0.5,"answer_text":"x+1"})"},
      {[&] { events.problem_posed("TAMRI12", 1, 4, {}); },
       R"({"t":1.25,"event":"problem","program":"TAMRI12","lesson":1,"mode":4})"},
      {[&] { events.answer_judged(false, "x+1", "x+2"); }, R"({"t":1.25,"event":"judged","typed":"x+2","right":false})"},
      {[&] { events.answer_judged(true, "", "Ann"); }, R"({"t":1.25,"event":"judged","typed":"Ann","right":true})"},
      {[&] { events.unit_left("TAMRI12"); }, ""},
      {[&] { events.speech("say \"x\""); }, R"({"t":1.25,"event":"speech","words":"say \"x\""})"},
  };
  for (const auto& c : cases) {
    // Counting before and after catches an event that writes two lines as well as one that writes
    // none. The ASSERT on the count also keeps back() from being called on an empty list.
    const std::size_t before = writer.lines().size();
    c.fire();
    if (*c.line == '\0') {
      EXPECT_EQ(writer.lines().size(), before);
    } else {
      ASSERT_EQ(writer.lines().size(), before + 1);
      EXPECT_EQ(writer.lines().back(), c.line);
    }
  }
  events.remove(writer);
  events.program_started("VESKO1");
  // Eight cases ran and two of them, screen_shown and unit_left, write nothing, which leaves six;
  // a seventh line would mean that the removed writer still heard program_started.
  EXPECT_EQ(writer.lines().size(), 6u) << "a removed observer hears nothing more";
}

}  // namespace
}  // namespace platform
