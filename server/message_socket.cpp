/*
 * Drives one WebSocket as two independent chains on its strand: a read loop that hands text to
 * on_text, and a queue that has one write in flight at a time. Both end in gone, which tells the
 * derived class once, whether the page left or the server closes. Once closing_ is set no new
 * message is queued and no further read is started. The object must be owned by a shared_ptr
 * before accept, since the pending operations keep it alive.
 */
#include "server/message_socket.h"

#include <chrono>

namespace classroom {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;

namespace {

// The upgrade's answer is written within this time, or the socket goes.
constexpr auto handshake_timeout = std::chrono::seconds(5);
// A page that stops answering (a shut lid, a lost network) is noticed
// within this time by the WebSocket's pings.
constexpr auto socket_idle_timeout = std::chrono::seconds(60);
// Bytes queued for a page that does not read them; past this it is closed.
constexpr std::size_t max_queued_bytes = 1 << 20;

}  // namespace

MessageSocket::MessageSocket(net::ip::tcp::socket&& socket, ConnectionLimits::Ticket ticket,
                             std::size_t max_message_bytes)
    : ws_(std::move(socket)), ticket_(std::move(ticket)) {
  // A longer message makes the read fail, so it ends the connection through on_read and never
  // reaches on_text.
  ws_.read_message_max(max_message_bytes);
}

void MessageSocket::accept(Request request) {
  // The ticket is a member of this object, so a strong pointer in its callback would keep the
  // socket alive for good. The close is posted to the strand, where it makes pending operations
  // fail and so leads to gone.
  ticket_.set_eviction([weak = weak_from_this()] {
    if (auto self = weak.lock())
      net::post(self->ws_.get_executor(), [self] {
        beast::error_code ignored;
        self->ws_.next_layer().socket().close(ignored);
      });
  });
  ws_.set_option(websocket::stream_base::timeout{handshake_timeout, socket_idle_timeout, true});
  ws_.async_accept(request, beast::bind_front_handler(&MessageSocket::on_accept, shared_from_this()));
}

void MessageSocket::post(bool binary, std::string message) {
  net::post(ws_.get_executor(), [self = shared_from_this(), binary, message = std::move(message)]() mutable {
    self->enqueue(binary, std::move(message));
  });
}

void MessageSocket::on_accept(beast::error_code error) {
  if (error) return gone();
  on_open();
  // on_open may already have asked for a close.
  if (!closing_) read();
}

void MessageSocket::read() {
  ws_.async_read(in_, beast::bind_front_handler(&MessageSocket::on_read, shared_from_this()));
}

void MessageSocket::on_read(beast::error_code error, std::size_t) {
  if (error) return gone();
  if (!ws_.got_text()) return refuse(websocket::close_code::unknown_data, "only text messages");
  const std::string message = beast::buffers_to_string(in_.data());
  in_.consume(in_.size());
  on_text(message);
  if (!closing_) read();
}

void MessageSocket::enqueue(bool binary, std::string message) {
  if (closing_) return;
  queued_bytes_ += message.size();
  // The sum includes the message being written. With 1,000,000 bytes queued, 50,000 more make
  // 1,050,000, past the limit of 1,048,576, and the page is closed.
  if (queued_bytes_ > max_queued_bytes) return refuse(websocket::close_code::policy_error, "not reading");
  out_.emplace_back(binary, std::move(message));
  if (!writing_) write_next();
}

void MessageSocket::write_next() {
  writing_ = true;
  ws_.binary(out_.front().first);
  // The write reads the string in place, so the front entry stays in the queue until on_write;
  // appending to a deque does not move it.
  ws_.async_write(net::buffer(out_.front().second),
                  beast::bind_front_handler(&MessageSocket::on_write, shared_from_this()));
}

void MessageSocket::on_write(beast::error_code error, std::size_t) {
  writing_ = false;
  if (error) return gone();
  queued_bytes_ -= out_.front().second.size();
  out_.pop_front();
  if (!out_.empty()) return write_next();
  // A close asked for during the write was put off until here, when the queue is empty.
  if (close_code_) close_now();
}

void MessageSocket::close_after_writes(CloseCode code) {
  close_code_ = code;
  closing_ = true;
  if (!writing_) close_now();
}

void MessageSocket::refuse(CloseCode code, const char* reason) {
  // Nothing more is sent but the message being written, whose bytes the
  // write still reads.
  out_.erase(out_.begin() + (writing_ ? 1 : 0), out_.end());
  // Recounted for what is left, so that on_write can subtract the message in flight without going
  // below zero.
  queued_bytes_ = out_.empty() ? 0 : out_.front().second.size();
  close_reason_ = reason;
  close_after_writes(code);
}

void MessageSocket::close_now() {
  if (close_sent_) return;
  close_sent_ = true;
  // The derived class is told before the closing handshake, which may take a while with a page
  // that does not answer.
  gone();
  ws_.async_close(websocket::close_reason(*close_code_, close_reason_), [self = shared_from_this()](beast::error_code) {});
}

void MessageSocket::gone() {
  if (std::exchange(gone_, true)) return;
  on_gone();
}

}  // namespace classroom
