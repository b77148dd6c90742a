/*
 * Builds the replies of the classroom pages: text_response() and html_response() both go through
 * response_of(), so a header set there reaches every reply made here.
 */
#include "teachers/http_responses.h"

namespace classroom {

// The result is a view into the request's own target, so it must not outlive the request. Without
// a "?" find() gives npos and the whole target comes back.
std::string_view path_of(const Request& request) {
  const std::string_view text = plain(request.target());
  return text.substr(0, text.find('?'));
}

Response response_of(const Request& request, http::status status, std::string_view content_type, std::string body) {
  Response response{status, request.version()};
  response.set(http::field::content_type, boost::beast::string_view(content_type.data(), content_type.size()));
  response.set("X-Content-Type-Options", "nosniff");
  response.set(http::field::cache_control, "no-store");
  response.set("X-Frame-Options", "DENY");
  response.set("Content-Security-Policy",
               "default-src 'self'; style-src 'self' 'unsafe-inline'; frame-ancestors 'none'");
  response.body() = std::move(body);
  return response;
}

Response text_response(const Request& request, http::status status, std::string text) {
  return response_of(request, status, "text/plain; charset=utf-8", std::move(text) + "\n");
}

Response html_response(const Request& request, http::status status, std::string html) {
  return response_of(request, status, "text/html; charset=utf-8", std::move(html));
}

}  // namespace classroom
