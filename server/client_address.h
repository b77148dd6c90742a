// Who a request comes from, as the server's limits count it. Each computer
// is its address; an IPv6 host counts by its /64 network, since one host
// may hold a whole /64 of addresses. Behind a TLS proxy that the server was
// told to trust, the proxy's forwarded address and scheme count instead;
// from anyone else forwarded headers are ignored, so that no page can
// choose whose limits it is counted under.
#pragma once

#include <boost/asio/ip/address.hpp>

#include <optional>
#include <string>

#include "teachers/http_responses.h"

namespace classroom {

// The key under which `address` is counted: IPv4 dotted ("10.0.0.7", also
// for an IPv4-mapped IPv6 address), IPv6 as its /64 ("2001:db8:1:2::/64").
std::string address_key(const boost::asio::ip::address& address);

struct ClientOrigin {
  std::string key;     // address_key of the client
  bool https = false;  // the page was reached over https (through the proxy)
};

// The client of `request`, which came over a connection from `peer`. Only
// when `peer` is `trusted_proxy` are the headers the proxy adds believed:
// the last hop of X-Forwarded-For and X-Forwarded-Proto, or the last
// element of Forwarded (for=, proto=). When both kinds are present and
// name different clients, the proxy may have passed on one that the page
// wrote itself, so neither is believed and the proxy's own key is used.
ClientOrigin client_origin(const boost::asio::ip::address& peer,
                           const std::optional<boost::asio::ip::address>& trusted_proxy, const Request& request);

}  // namespace classroom
