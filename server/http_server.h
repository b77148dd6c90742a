// The classroom server's network side: HTTP for the student page, its
// script and the teacher's pages, and the WebSocket over which each page
// runs its course. Only fixed addresses are served (no part of a request
// ever names a file), every request and message has a size and time bound,
// a connection that breaks the protocol is closed alone, and the sockets
// and guesses of each computer are bounded so that none can lock the
// others out. Its parts: listener (accepting), http_session (requests),
// student_socket (a course's WebSocket), teacher_socket (the teacher's
// live feed and watching views), teacher_routes and teacher_auth.
#pragma once

#include <boost/asio/ip/address.hpp>
#include <boost/asio/signal_set.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "server/classroom.h"
#include "server/connection_limits.h"
#include "server/teacher_password.h"
#include "teachers/class_status.h"

namespace classroom {

struct ServerConfig {
  std::string address = "127.0.0.1";
  unsigned short port = 8080;  // 0: any free port (tests)
  std::string data_dir;        // for the teacher's report
  std::string records;         // or the records database it reads (--records; "": data_dir's files)
  std::optional<TeacherPasswords> teacher_password;  // none: no teacher's page
  std::string class_code;      // empty: none asked
  std::string title;           // the teacher's page's heading ("": the course's name)
  course::Language language = course::Language::english;  // the teacher's page's when its request asks for none
  std::size_t max_message_bytes = 256;
  HelpRule help;               // whom the teacher's page marks as maybe needing help
  ConnectionLimitsConfig limits;
  // The TLS proxy whose forwarded client address and scheme are believed.
  std::optional<boost::asio::ip::address> trusted_proxy;
  // Threads that read keys and write screens for every socket: with two, a
  // hundred students' screens waited 1.3 to 2 ms (median) for one of them.
  int network_threads = 4;
};

struct ServerContext;
class Listener;

class HttpServer {
 public:
  HttpServer(ServerConfig config, Classroom& classroom);
  ~HttpServer();
  // Binds the address; false with `fault` set when it cannot.
  bool listen(std::string& fault);
  unsigned short port() const;
  // Serves until SIGTERM, SIGINT or SIGHUP; then ends every course (their
  // work stored) and returns.
  void run_until_stopped();

 private:
  std::unique_ptr<ServerContext> context_;
  std::unique_ptr<Listener> listener_;
  // Caught from construction on, so that a stop asked for as soon as the
  // server has said where it listens (before it serves) is still a clean stop.
  std::unique_ptr<boost::asio::signal_set> stop_signals_;
};

}  // namespace classroom
