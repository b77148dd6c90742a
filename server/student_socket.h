// The WebSocket of a student's page: it starts a course (after the class
// code, when one is asked) or resumes one by its token, hands the page's
// keys to the course and sends the course's screens and messages back in
// order. A page that breaks the protocol is closed alone; one that does
// not read its messages is closed before they pile up.
#pragma once

#include <boost/asio/ip/tcp.hpp>

#include <string>

#include "server/connection_limits.h"
#include "teachers/http_responses.h"

namespace classroom {

struct ServerContext;

// Takes over `socket` (whose upgrade request is `request`) for the page of
// the client `client_key`, holding `ticket` as its place until it closes.
void run_student_socket(boost::asio::ip::tcp::socket&& socket, ServerContext& context,
                        ConnectionLimits::Ticket ticket, std::string client_key, Request request);

}  // namespace classroom
