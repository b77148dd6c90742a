// The signed-in teacher's WebSockets: the class's live feed (who works
// where, the running counts, who may need help: a message each time that
// changes; "saved" when a student's work was stored, so the page's class
// report is old) and a read-only view of one student's screen (the updates
// the student's page gets). Each lasts as long as the sign-in whose cookie
// opened it. Neither takes a message from the teacher's page: a key sent on
// a view never reaches the student's course, the socket is closed for it.
// The upgrade's cookie and Origin are the caller's to check.
#pragma once

#include <boost/asio/ip/tcp.hpp>

#include "server/connection_limits.h"
#include "teachers/http_responses.h"
#include "teachers/teacher_routes.h"

namespace classroom {

struct ServerContext;

// How often the feed looks at the class for a change.
inline constexpr double live_feed_seconds = 1;

// Takes over `socket` (whose upgrade request, a signed-in teacher's, is
// `request`) as the socket `kind`, holding `ticket` (a teacher's place).
void run_teacher_socket(TeacherSocket kind, boost::asio::ip::tcp::socket&& socket, ServerContext& context,
                        ConnectionLimits::Ticket ticket, Request request);

}  // namespace classroom
