// The HTTP vocabulary of the classroom server and the teacher's routes: the request
// and response types and the responses every answer is built from, each
// with the same safety headers (no sniffing, no framing, no caching, only
// the server's own scripts).
#pragma once

#include <boost/beast/http.hpp>

#include <string>
#include <string_view>

namespace classroom {

namespace http = boost::beast::http;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

// Beast's own string view as the standard one.
inline std::string_view plain(boost::beast::string_view text) { return {text.data(), text.size()}; }
// The request's path without its query.
std::string_view path_of(const Request& request);

Response response_of(const Request& request, http::status status, std::string_view content_type, std::string body);
Response text_response(const Request& request, http::status status, std::string text);
Response html_response(const Request& request, http::status status, std::string html);

}  // namespace classroom
