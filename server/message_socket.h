// What every WebSocket of the server does alike, the student's and the
// teacher's: the upgrade within a deadline, pings that notice a page gone
// quiet, text messages only (each bounded), and the messages it sends kept
// in order, a page that does not read them closed before they pile up. The
// kind of socket says what its messages mean.
#pragma once

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "server/connection_limits.h"
#include "teachers/http_responses.h"

namespace classroom {

class MessageSocket : public std::enable_shared_from_this<MessageSocket> {
 public:
  using Stream = boost::beast::websocket::stream<boost::beast::tcp_stream>;
  using CloseCode = boost::beast::websocket::close_code;

  MessageSocket(boost::asio::ip::tcp::socket&& socket, ConnectionLimits::Ticket ticket, std::size_t max_message_bytes);
  virtual ~MessageSocket() = default;
  MessageSocket(const MessageSocket&) = delete;
  MessageSocket& operator=(const MessageSocket&) = delete;

  // Answers the upgrade `request`; then on_open, and on_text for every
  // message the page sends, on the socket's strand.
  void accept(Request request);

 protected:
  virtual void on_open() {}
  virtual void on_text(const std::string& message) = 0;
  // The page is gone (closed, lost, or sent away); called once.
  virtual void on_gone() {}

  // From any thread: `message` to the page after those before it.
  void post(bool binary, std::string message);
  // On the strand: the same.
  void enqueue(bool binary, std::string message);
  // Closes once what is queued has been written.
  void close_after_writes(CloseCode code);
  // Closes for `reason`, dropping what is queued but not being written.
  void refuse(CloseCode code, const char* reason);
  bool closing() const { return closing_; }
  Stream& stream() { return ws_; }
  ConnectionLimits::Ticket& ticket() { return ticket_; }
  template <class Derived>
  std::shared_ptr<Derived> self() {
    return std::static_pointer_cast<Derived>(shared_from_this());
  }

 private:
  void on_accept(boost::beast::error_code error);
  void read();
  void on_read(boost::beast::error_code error, std::size_t);
  void write_next();
  void on_write(boost::beast::error_code error, std::size_t);
  void close_now();
  void gone();

  Stream ws_;
  ConnectionLimits::Ticket ticket_;
  boost::beast::flat_buffer in_;
  std::deque<std::pair<bool, std::string>> out_;
  std::size_t queued_bytes_ = 0;
  bool writing_ = false;
  bool closing_ = false;
  bool close_sent_ = false;
  bool gone_ = false;
  std::optional<CloseCode> close_code_;
  const char* close_reason_ = "";
};

}  // namespace classroom
