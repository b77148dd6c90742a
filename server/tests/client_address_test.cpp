// Whose limits a request counts under: forwarded headers believed only
// from the trusted proxy, and not when two of them disagree.
#include <gtest/gtest.h>

#include "server/client_address.h"

namespace classroom {
namespace {

namespace net = boost::asio;

TEST(ClientOrigin, ForwardedHeadersAreBelievedOnlyFromTheTrustedProxy) {
  const auto proxy = net::ip::make_address("10.0.0.1");
  const struct {
    const char* what;
    const char* peer;
    // A list of pairs, not a map, because one row needs the same header name twice, in order.
    std::vector<std::pair<std::string, std::string>> headers;
    // The address limits are counted under. An IPv6 client is cut to its /64, so 2001:db8:1:2::99
    // gives 2001:db8:1:2::/64; headers that disagree or hold no address leave the proxy's own
    // 10.0.0.1.
    std::string key;
    bool https;
  } cases[] = {
      {"direct, no headers", "192.0.2.5", {}, "192.0.2.5", false},
      {"direct, forged headers", "192.0.2.5", {{"X-Forwarded-For", "10.9.9.9"}, {"X-Forwarded-Proto", "https"}},
       "192.0.2.5", false},
      {"proxy, last hop of X-Forwarded-For", "10.0.0.1",
       {{"X-Forwarded-For", "1.2.3.4, 192.0.2.7"}, {"X-Forwarded-Proto", "https"}}, "192.0.2.7", true},
      {"proxy, two header lines", "10.0.0.1", {{"X-Forwarded-For", "1.2.3.4"}, {"X-Forwarded-For", "192.0.2.8"}},
       "192.0.2.8", false},
      {"proxy, Forwarded with port and proto", "10.0.0.1",
       {{"Forwarded", "for=1.1.1.1, for=\"192.0.2.9:4711\";proto=https"}}, "192.0.2.9", true},
      {"proxy, Forwarded IPv6 counts by its /64", "10.0.0.1",
       {{"Forwarded", "For=\"[2001:db8:1:2::99]:80\""}}, "2001:db8:1:2::/64", false},
      {"proxy, the two headers disagree", "10.0.0.1",
       {{"Forwarded", "for=192.0.2.10"}, {"X-Forwarded-For", "192.0.2.11"}}, "10.0.0.1", false},
      {"proxy, no address in the headers", "10.0.0.1", {{"X-Forwarded-For", "unknown"}}, "10.0.0.1", false},
      {"IPv4-mapped peer", "::ffff:192.0.2.12", {}, "192.0.2.12", false},
  };
  for (const auto& test : cases) {
    Request request;
    for (const auto& [name, value] : test.headers) request.insert(name, value);
    const ClientOrigin origin = client_origin(net::ip::make_address(test.peer), proxy, request);
    // A failed EXPECT does not end the loop, so the row's description tells which case broke.
    EXPECT_EQ(origin.key, test.key) << test.what;
    EXPECT_EQ(origin.https, test.https) << test.what;
  }
}

}  // namespace
}  // namespace classroom
