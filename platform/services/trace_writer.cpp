/*
 * Builds JSON lines from typed events and hands them to a stream, a list in memory, or both. Each
 * course event packs its arguments into fields and goes through write(), which stamps the time and
 * has trace_line() join the pieces. Texts pass through json_quoted() on the way, so a line break
 * inside a value cannot split a record. The text functions keep no state; the writer holds the
 * sinks, the clock and the kept lines.
 */
#include "platform/services/trace_writer.h"

#include <charconv>
#include <cmath>

namespace platform {

namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0.
std::size_t utf8_sequence_length(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  // 0xC0 and 0xC1 could start only overlong forms, so the ranges begin at 0xC2.
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  else
    return 0;
  // Must come before the loop, which would otherwise read past the end of a sequence cut short.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  const auto second = static_cast<unsigned char>(text[i + 1]);
  // Overlong forms, surrogates and values past U+10FFFF.
  if (lead == 0xE0 && second < 0xA0) return 0;
  if (lead == 0xED && second > 0x9F) return 0;
  if (lead == 0xF0 && second < 0x90) return 0;
  if (lead == 0xF4 && second > 0x8F) return 0;
  return length;
}

// JSON has no infinity or NaN, hence null. Finite values get the shortest digits that read back as
// the same double (2.0 gives 2, 0.1 gives 0.1), at most 24 characters, so the buffer suffices.
void append_number(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace

std::string json_quoted(std::string_view text) {
  static const char hex[] = "0123456789abcdef";
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto ch = static_cast<unsigned char>(text[i]);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += static_cast<char>(ch);
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\r') {
      out += "\\r";
    } else if (ch == '\t') {
      out += "\\t";
    } else if (ch == '\f') {
      out += "\\f";
    } else if (ch == '\b') {
      out += "\\b";
    } else if (ch < 0x20 || ch == 0x7F) {
      out += "\\u00";
      out += hex[ch >> 4];
      out += hex[ch & 15];
    } else if (ch < 0x80) {
      out += static_cast<char>(ch);
    } else if (const std::size_t length = utf8_sequence_length(text, i)) {
      out.append(text.substr(i, length));
      i += length;
      // i already stands past the whole sequence; the ++i below would skip a byte.
      continue;
    } else {
      // A byte that is no part of valid UTF-8: shown as the character of
      // that number rather than dropped.
      out += "\\u00";
      out += hex[ch >> 4];
      out += hex[ch & 15];
    }
    ++i;
  }
  out += '"';
  return out;
}

namespace {

// The last branch expects a bool: a type added to the variant needs its own branch, or std::get
// throws.
void append_value(std::string& out, const decltype(TraceField::value)& value) {
  if (const auto* text = std::get_if<std::string>(&value))
    out += json_quoted(*text);
  else if (const auto* number = std::get_if<double>(&value))
    append_number(out, *number);
  else if (const auto* integer = std::get_if<long long>(&value))
    out += std::to_string(*integer);
  else
    out += std::get<bool>(value) ? "true" : "false";
}

}  // namespace

// Text comes back raw, without JSON escapes. An empty text value and a missing name give the same
// result.
std::string field_value_text(const std::vector<TraceField>& fields, std::string_view name) {
  for (const TraceField& field : fields) {
    if (field.name != name) continue;
    if (const auto* text = std::get_if<std::string>(&field.value)) return *text;
    std::string out;
    append_value(out, field.value);
    return out;
  }
  return {};
}

std::string trace_line(double t_seconds, std::string_view event, const std::vector<TraceField>& fields) {
  std::string line = "{\"t\":";
  append_number(line, t_seconds);
  line += ",\"event\":";
  line += json_quoted(event);
  for (const TraceField& field : fields) {
    line += ',';
    line += json_quoted(field.name);
    line += ':';
    append_value(line, field.value);
  }
  line += '}';
  return line;
}

void TraceWriter::write(std::string_view event, const std::vector<TraceField>& fields) {
  // Stands before the clock call, so a disabled writer never calls seconds_since_start_.
  if (!enabled()) return;
  std::string line = trace_line(seconds_since_start_(), event, fields);
  if (stream_ != nullptr) {
    std::fputs(line.c_str(), stream_);
    std::fputc('\n', stream_);
    std::fflush(stream_);
  }
  // Moves the line away, so it has to follow the stream output.
  if (keep_in_memory_) lines_.push_back(std::move(line));
}

void TraceWriter::program_started(std::string_view name) { write("program", {{"name", std::string(name)}}); }

void TraceWriter::problem_posed(std::string_view program, int lesson, int mode,
                                const std::vector<TraceField>& fields) {
  // write() checks this too; here it saves copying the fields for nothing.
  if (!enabled()) return;
  std::vector<TraceField> line{{"program", std::string(program)},
                               {"lesson", static_cast<long long>(lesson)},
                               {"mode", static_cast<long long>(mode)}};
  line.insert(line.end(), fields.begin(), fields.end());
  write("problem", line);
}

void TraceWriter::answer_awaited(std::string_view kind, std::string_view expected, int max_length) {
  write("answer", {{"kind", std::string(kind)},
                   {"expected", std::string(expected)},
                   {"max", static_cast<long long>(max_length)}});
}

void TraceWriter::space_bar_awaited() { write("pause", {{"seconds", std::string("space-bar")}}); }

void TraceWriter::answer_judged(bool right, std::string_view /*expected*/, std::string_view typed) {
  write("judged", {{"typed", std::string(typed)}, {"right", right}});
}

void TraceWriter::speech(std::string_view words) { write("speech", {{"words", std::string(words)}}); }

}  // namespace platform
