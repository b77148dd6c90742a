/*
 * Runs the accept loop: an accepted socket goes to an HTTP session together with its ticket, or
 * gets a 503 answer and is closed. The loop's handlers share one strand, so the stop flag and the
 * pause length need no lock, while each socket the loop accepts gets a strand of its own. The
 * handler of one accept starts the next, directly or after a pause when descriptors run out. A
 * successful listen must come before start, and the Listener must outlive its handlers, which hold
 * a plain pointer to it.
 */
#include "server/listener.h"

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>

#include <memory>
#include <variant>

#include "server/client_address.h"
#include "server/http_session.h"
#include "server/server_context.h"

namespace classroom {

namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

constexpr auto first_pause = std::chrono::milliseconds(50);
constexpr auto longest_pause = std::chrono::milliseconds(1000);
// A refused connection is read until its client closes, at most this long,
// so that the answer is not lost to a reset (a socket closed with unread
// bytes resets the connection).
constexpr auto refused_linger = std::chrono::seconds(2);
constexpr int max_lingering_refusals = 16;
// Slots in use, shared by all threads: refuse takes one before it makes a RefusedConnection, and
// the destructor gives it back.
std::atomic<int> lingering_refusals{0};

// Content-Length covers the added newline too, so a text of 4 characters is sent as a body of 5
// bytes.
std::string refusal_response(const char* text) {
  const std::string body = std::string(text) + "\n";
  return "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nRetry-After: 10\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" +
         body;
}

// Answers a connection that has no place and closes it.
class RefusedConnection : public std::enable_shared_from_this<RefusedConnection> {
 public:
  RefusedConnection(tcp::socket&& socket, const char* text)
      : socket_(std::move(socket)), timer_(socket_.get_executor()), answer_(refusal_response(text)) {}
  ~RefusedConnection() { --lingering_refusals; }

  // Each handler holds a shared pointer, so the object lives just as long as a write, read or wait
  // is pending and needs no other owner. A failed write starts neither the timer nor the reading,
  // and the object goes at once.
  void start() {
    net::async_write(socket_, net::buffer(answer_), [self = shared_from_this()](boost::system::error_code error, std::size_t) {
      if (error) return;
      boost::system::error_code ignored;
      self->socket_.shutdown(tcp::socket::shutdown_send, ignored);
      self->timer_.expires_after(refused_linger);
      // Runs on expiry and on cancellation alike. On expiry the close also ends the read still
      // pending, which releases the last reference.
      self->timer_.async_wait([self](boost::system::error_code) {
        boost::system::error_code closing;
        self->socket_.close(closing);
      });
      self->drain();
    });
  }

 private:
  void drain() {
    // The end of the stream arrives as an error as well, so a client that closes early frees its
    // slot before the linger time is over.
    socket_.async_read_some(net::buffer(scratch_), [self = shared_from_this()](boost::system::error_code error, std::size_t) {
      if (error) {
        self->timer_.cancel();
        return;
      }
      self->drain();
    });
  }

  tcp::socket socket_;
  net::steady_timer timer_;
  std::string answer_;
  char scratch_[512];
};

void refuse(tcp::socket&& socket, const char* text) {
  // The slot is taken first and the new count tested, so two threads cannot both get the last one.
  // With 16 in use the next caller sees 17, gives its slot back and takes the short way below.
  if (++lingering_refusals <= max_lingering_refusals) {
    std::make_shared<RefusedConnection>(std::move(socket), text)->start();
    return;
  }
  --lingering_refusals;
  // Too many being refused at once: the answer is written once, as far as
  // the socket takes it, and the socket closed.
  boost::system::error_code ignored;
  // Without this a client that does not read could hold up the accept loop, on whose strand this
  // write runs.
  socket.non_blocking(true, ignored);
  const std::string answer = refusal_response(text);
  socket.write_some(net::buffer(answer), ignored);
  socket.shutdown(tcp::socket::shutdown_send, ignored);
  socket.close(ignored);
}

bool out_of_descriptors(const boost::system::error_code& error) {
  return error == net::error::no_descriptors || error == boost::system::errc::too_many_files_open_in_system ||
         error == net::error::no_buffer_space || error == net::error::no_memory;
}

}  // namespace

Listener::Listener(ServerContext& context)
    : context_(context),
      strand_(net::make_strand(context.ioc)),
      acceptor_(strand_),
      pause_(strand_),
      pause_length_(first_pause) {}

bool Listener::listen(const std::string& address_text, unsigned short port, std::string& fault) {
  boost::system::error_code error;
  const net::ip::address address = net::ip::make_address(address_text, error);
  if (error) {
    fault = "\"" + address_text + "\" is no IP address";
    return false;
  }
  const tcp::endpoint endpoint(address, port);
  acceptor_.open(endpoint.protocol(), error);
  // Each step runs only while the error is clear, so the fault reports the first one that failed.
  if (!error) acceptor_.set_option(net::socket_base::reuse_address(true), error);
  if (!error) acceptor_.bind(endpoint, error);
  if (!error) acceptor_.listen(net::socket_base::max_listen_connections, error);
  // The accept through the spare descriptor must not block.
  if (!error) acceptor_.non_blocking(true, error);
  if (!error) return true;
  fault = "cannot listen on " + address_text + ":" + std::to_string(port) + ": " + error.message();
  return false;
}

// Asks the socket itself, so after listening on port 0 this is the port the system chose; it is 0
// when the socket has no address.
unsigned short Listener::port() const {
  boost::system::error_code error;
  return acceptor_.local_endpoint(error).port();
}

void Listener::start() {
  net::post(strand_, [this] { accept_next(); });
}

void Listener::stop() {
  // Closing aborts a pending accept and cancelling ends a pause; the flag stops handlers that were
  // already queued with a success.
  net::post(strand_, [this] {
    stopped_ = true;
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    pause_.cancel();
  });
}

void Listener::accept_next() {
  if (stopped_) return;
  acceptor_.async_accept(net::make_strand(context_.ioc), [this](boost::system::error_code error, tcp::socket socket) {
    on_accept(error, std::move(socket));
  });
}

void Listener::on_accept(boost::system::error_code error, tcp::socket socket) {
  if (error == net::error::operation_aborted || stopped_) return;
  if (out_of_descriptors(error)) return back_off();
  // Any outcome but a shortage ends the run of growing pauses. Other accept errors only cost this
  // connection, and the loop goes on.
  pause_length_ = first_pause;
  if (!error) {
    boost::system::error_code ignored;
    const tcp::endpoint peer = socket.remote_endpoint(ignored);
    auto place = context_.limits.admit(address_key(peer.address()));
    if (auto* refusal = std::get_if<Refusal>(&place)) {
      refuse(std::move(socket), refusal_text(*refusal));
    } else {
      // A key's screen goes out at once, not held back to fill a packet
      // while an earlier message waits for its acknowledgement.
      socket.set_option(tcp::no_delay(true), ignored);
      run_http_session(std::move(socket), context_, std::move(std::get<ConnectionLimits::Ticket>(place)));
    }
  }
  accept_next();
}

void Listener::back_off() {
  // Giving up the spare frees one descriptor, just enough to accept one waiting client and tell it
  // the server is full. The accept returns at once with an error if that client has left.
  if (spare_.release()) {
    tcp::socket socket(context_.ioc);
    boost::system::error_code error;
    acceptor_.accept(socket, error);
    if (!error) {
      boost::system::error_code ignored;
      socket.non_blocking(true, ignored);
      const std::string answer = refusal_response(refusal_text(Refusal::full));
      socket.write_some(net::buffer(answer), ignored);
      socket.shutdown(tcp::socket::shutdown_send, ignored);
      socket.close(ignored);
    }
    // Comes after the close above, which frees the descriptor the spare needs again.
    spare_.retake();
  }
  pause_.expires_after(pause_length_);
  // Successive shortages wait 50, 100, 200, 400, 800 and then 1000 ms each time.
  pause_length_ = std::min(longest_pause, pause_length_ * 2);
  pause_.async_wait([this](boost::system::error_code error) {
    if (!error) accept_next();
  });
}

}  // namespace classroom
