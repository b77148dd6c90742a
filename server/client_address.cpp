/*
 * Works out the key under which a request's sender is counted, and whether it came over https.
 * client_origin starts from the peer's own key and leaves it in place unless the peer is the
 * configured proxy and its headers yield one parsable, uncontradicted address. The helpers cut out
 * a header's last element, split its parameters and parse the address. Most of them pass views
 * into the request's own header text, so the request must outlive those results.
 */
#include "server/client_address.h"

#include <array>
#include <vector>

namespace classroom {

namespace net = boost::asio;

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The last comma-separated element over every line of the header.
std::string_view last_element(const Request& request, std::string_view name) {
  // Each further header line overwrites the result: "a, b" followed by a line "c" gives "c". A
  // missing header gives an empty view.
  std::string_view last;
  for (auto [it, end] = request.equal_range(boost::beast::string_view(name.data(), name.size())); it != end; ++it) {
    const std::string_view value = plain(it->value());
    const std::size_t comma = value.rfind(',');
    last = trimmed(comma == std::string_view::npos ? value : value.substr(comma + 1));
  }
  return last;
}

// An address as a forwarding header writes it: plain, in quotes, in
// brackets, with a port after it ("[2001:db8::1]:4711", "10.0.0.7:5000").
std::optional<net::ip::address> forwarded_address(std::string_view text) {
  text = trimmed(text);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // For "[2001:db8::1]:4711" the bracket closes at 12, so the 11 characters from 1 are kept and
    // the port falls away.
    text = text.substr(1, close - 1);
  } else if (text.find(':') == text.rfind(':') && text.find(':') != std::string_view::npos) {
    // Only text with exactly one colon gets here; a bare IPv6 address has at least two and stays
    // whole.
    text = text.substr(0, text.find(':'));  // IPv4 with a port
  }
  boost::system::error_code error;
  const net::ip::address address = net::ip::make_address(std::string(text), error);
  if (error) return std::nullopt;
  return address;
}

// A parameter of one Forwarded element ("for", "proto"), without quotes.
std::string_view forwarded_parameter(std::string_view element, std::string_view name) {
  std::size_t at = 0;
  while (at <= element.size()) {
    // After the last ';' find gives npos, which min turns into the element's end; `at` then passes
    // the size and ends the loop.
    const std::size_t end = std::min(element.find(';', at), element.size());
    const std::string_view pair = trimmed(element.substr(at, end - at));
    const std::size_t equals = pair.find('=');
    if (equals != std::string_view::npos && equals == name.size()) {
      // Setting bit 0x20 lowers the header's letters only, so `name` must be given in lower case.
      bool same = true;
      for (std::size_t i = 0; i < name.size(); ++i)
        same = same && (pair[i] | 0x20) == name[i];
      if (same) {
        std::string_view value = pair.substr(equals + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        return value;
      }
    }
    at = end + 1;
  }
  return {};
}

bool is_https(std::string_view scheme) { return scheme.size() == 5 && (scheme[0] | 0x20) == 'h' && (scheme[4] | 0x20) == 's'; }

}  // namespace

std::string address_key(const net::ip::address& address) {
  if (address.is_v4()) return address.to_string();
  const net::ip::address_v6 v6 = address.to_v6();
  // The IPv4 part of a mapped address lies in the half cleared below, so without this step every
  // such client would share one key.
  if (v6.is_v4_mapped()) return net::ip::make_address_v4(net::ip::v4_mapped, v6).to_string();
  std::array<unsigned char, 16> bytes = v6.to_bytes();
  for (std::size_t i = 8; i < bytes.size(); ++i) bytes[i] = 0;
  return net::ip::address_v6(bytes).to_string() + "/64";
}

ClientOrigin client_origin(const net::ip::address& peer, const std::optional<net::ip::address>& trusted_proxy,
                           const Request& request) {
  ClientOrigin origin{address_key(peer), false};
  if (!trusted_proxy || peer != *trusted_proxy) return origin;
  const std::string_view element = last_element(request, "Forwarded");
  const auto by_forwarded = forwarded_address(forwarded_parameter(element, "for"));
  const auto by_x_forwarded = forwarded_address(last_element(request, "X-Forwarded-For"));
  if (by_forwarded && by_x_forwarded && *by_forwarded != *by_x_forwarded) return origin;
  const auto client = by_forwarded ? by_forwarded : by_x_forwarded;
  if (!client) return origin;
  origin.key = address_key(*client);
  // The scheme is read from the same kind of header as the address, so the two describe the same
  // hop.
  const std::string_view proto = by_forwarded ? forwarded_parameter(element, "proto")
                                              : last_element(request, "X-Forwarded-Proto");
  origin.https = is_https(proto);
  return origin;
}

}  // namespace classroom
