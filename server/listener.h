// The server's listening socket: accepts connections, gives each a place
// under the connection limits (or an answer saying why there is none) and
// starts its HTTP session. When the process is out of descriptors the
// accept loop waits a little before trying again, answering the oldest
// waiting connection through a spare descriptor, instead of spinning on a
// queue it cannot empty.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <atomic>
#include <chrono>
#include <string>

#include "platform/backends/server/process_limits.h"

namespace classroom {

struct ServerContext;

class Listener {
 public:
  explicit Listener(ServerContext& context);
  // Binds the address; false with `fault` set when it cannot.
  bool listen(const std::string& address, unsigned short port, std::string& fault);
  unsigned short port() const;
  // Accepts from now on, on the I/O context's threads.
  void start();
  // Accepts no more (posted; the sockets accepted stay).
  void stop();

 private:
  void accept_next();
  void on_accept(boost::system::error_code error, boost::asio::ip::tcp::socket socket);
  // Out of descriptors: one waiting connection is told so, then a pause.
  void back_off();

  ServerContext& context_;
  boost::asio::strand<boost::asio::io_context::executor_type> strand_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer pause_;
  std::chrono::milliseconds pause_length_;
  platform::SpareDescriptor spare_;
  bool stopped_ = false;
};

}  // namespace classroom
