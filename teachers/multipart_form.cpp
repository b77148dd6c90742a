/*
 * Reads a multipart/form-data body in two steps: multipart_boundary() takes the delimiter's text
 * from the Content-Type header, and multipart_fields() cuts the body at that delimiter into named
 * values. A body that breaks the form anywhere gives nothing at all, not the parts read so far.
 */
#include "teachers/multipart_form.h"

#include <algorithm>
#include <cctype>

namespace classroom {

namespace {

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

// The value of the parameter `name` ("name", "boundary") in a header's
// parameters, quoted or not.
std::optional<std::string> parameter(std::string_view header, std::string_view name) {
  // Names are looked up in a lowered copy, so `name` must be given in lower case; the value is cut
  // from the original header and keeps its case.
  const std::string lower = lowered(header);
  for (std::size_t at = lower.find(name); at != std::string::npos; at = lower.find(name, at + 1)) {
    // A match counts only at the start of a parameter: the "name" inside "filename=" follows an
    // "e" and is passed over.
    const bool starts = at == 0 || lower[at - 1] == ';' || lower[at - 1] == ' ' || lower[at - 1] == '\t';
    const std::size_t equals = at + name.size();
    if (!starts || equals >= header.size() || header[equals] != '=') continue;
    std::string_view value = header.substr(equals + 1);
    if (value.starts_with('"')) {
      const std::size_t close = value.find('"', 1);
      if (close == std::string_view::npos) return std::nullopt;
      return std::string(value.substr(1, close - 1));
    }
    return std::string(value.substr(0, value.find_first_of("; \t")));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> multipart_boundary(std::string_view content_type) {
  if (!lowered(content_type.substr(0, content_type.find(';'))).starts_with("multipart/form-data")) return std::nullopt;
  auto boundary = parameter(content_type, "boundary");
  // 70 characters is the longest boundary MIME allows.
  if (!boundary || boundary->empty() || boundary->size() > 70) return std::nullopt;
  return boundary;
}

std::optional<std::map<std::string, std::string>> multipart_fields(std::string_view body, std::string_view boundary) {
  const std::string delimiter = "--" + std::string(boundary);
  std::map<std::string, std::string> fields;
  std::size_t at = body.find(delimiter);
  if (at == std::string_view::npos) return std::nullopt;
  for (;;) {
    at += delimiter.size();
    if (body.substr(at).starts_with("--")) return fields;  // the closing delimiter
    if (!body.substr(at).starts_with("\r\n")) return std::nullopt;
    at += 2;
    const std::size_t headers_end = body.find("\r\n\r\n", at);
    if (headers_end == std::string_view::npos) return std::nullopt;
    const std::string_view headers = body.substr(at, headers_end - at);
    const std::size_t content = headers_end + 4;
    // The part ends at a line of the delimiter alone or the closing one.
    std::size_t next = content;
    // The boundary's text may also begin a longer line of the content: with boundary "b", a line
    // "--bc" is no delimiter, and the search goes on one byte later.
    for (;; ++next) {
      next = body.find("\r\n" + delimiter, next);
      if (next == std::string_view::npos) return std::nullopt;
      const std::string_view after = body.substr(next + 2 + delimiter.size());
      if (after.starts_with("\r\n") || after.starts_with("--")) break;
    }
    std::optional<std::string> name;
    for (std::size_t line = 0; line <= headers.size();) {
      const std::size_t end = std::min(headers.find("\r\n", line), headers.size());
      const std::string_view header = headers.substr(line, end - line);
      if (lowered(header).starts_with("content-disposition:")) name = parameter(header, "name");
      line = end + 2;
    }
    if (!name) return std::nullopt;
    fields[*name] = std::string(body.substr(content, next - content));
    // Skips only the line break, so that the loop starts again on the delimiter itself.
    at = next + 2;
  }
}

}  // namespace classroom
