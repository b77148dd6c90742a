// One HTTP connection: reads its requests (each within a short deadline,
// bounded in size), answers the page's own files and the teacher's
// addresses, and hands a WebSocket upgrade at /ws over to a student socket.
// Behind a trusted proxy each request is counted under the client the
// proxy names.
#pragma once

#include <boost/asio/ip/tcp.hpp>

#include "server/connection_limits.h"

namespace classroom {

struct ServerContext;

// Serves `socket`, which holds `ticket`, until it closes.
void run_http_session(boost::asio::ip::tcp::socket&& socket, ServerContext& context, ConnectionLimits::Ticket ticket);

}  // namespace classroom
