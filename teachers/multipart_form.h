// The fields of a form sent as multipart/form-data, as a browser sends a
// form with a file field (the teacher's class list chosen as a file).
// Only what such a form holds is read: each part's name, and its bytes as
// they are (a file's whole content, whatever its line ends).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace classroom {

// The boundary that a Content-Type of multipart/form-data names; nothing
// for another type or a type without one.
std::optional<std::string> multipart_boundary(std::string_view content_type);

// Every part of `body` between the delimiters of `boundary`, by the name
// of its Content-Disposition (a later part of the same name wins);
// nothing when the body is not such a form (no closing delimiter, a part
// without headers' end or without a name).
std::optional<std::map<std::string, std::string>> multipart_fields(std::string_view body, std::string_view boundary);

}  // namespace classroom
