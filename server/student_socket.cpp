#include "server/student_socket.h"

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <deque>
#include <optional>
#include <utility>

#include "server/server_context.h"

namespace classroom {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// The upgrade's answer is written within this time, or the socket goes.
constexpr auto handshake_timeout = std::chrono::seconds(5);
// A page that stops answering (a shut lid, a lost network) is noticed
// within this time by the WebSocket's pings.
constexpr auto socket_idle_timeout = std::chrono::seconds(60);
// Bytes queued for a page that does not read them; past this it is closed.
constexpr std::size_t max_queued_bytes = 1 << 20;

class StudentSocket : public platform::StudentPage, public std::enable_shared_from_this<StudentSocket> {
 public:
  StudentSocket(tcp::socket&& socket, ServerContext& context, ConnectionLimits::Ticket ticket, std::string client_key)
      : ws_(std::move(socket)), context_(context), ticket_(std::move(ticket)), client_key_(std::move(client_key)) {}

  void accept(Request request) {
    ticket_.set_eviction([weak = weak_from_this()] {
      if (auto self = weak.lock())
        net::post(self->ws_.get_executor(), [self] {
          beast::error_code ignored;
          self->ws_.next_layer().socket().close(ignored);
        });
    });
    ws_.set_option(websocket::stream_base::timeout{handshake_timeout, socket_idle_timeout, true});
    ws_.read_message_max(context_.config.max_message_bytes);
    ws_.async_accept(request, beast::bind_front_handler(&StudentSocket::on_accept, shared_from_this()));
  }

  // Course's thread: over to the socket's strand.
  void send_screen(std::string update) override { post(true, std::move(update)); }
  void send_text(std::string text) override { post(false, std::move(text)); }

 private:
  void post(bool binary, std::string message) {
    net::post(ws_.get_executor(), [self = shared_from_this(), binary, message = std::move(message)]() mutable {
      // "ended": the course is over; "taken": another page took it up.
      const bool last = !binary && (message == "ended" || message == "taken");
      if (!binary && message == "taken") self->session_.reset();
      self->enqueue(binary, std::move(message));
      if (last) self->close_after_writes(websocket::close_code::normal);
    });
  }

  void on_accept(beast::error_code error) {
    if (error) return;
    read();
  }

  void read() { ws_.async_read(in_, beast::bind_front_handler(&StudentSocket::on_read, shared_from_this())); }

  void on_read(beast::error_code error, std::size_t) {
    if (error) {
      gone();
      return;
    }
    if (!ws_.got_text()) {
      refuse(websocket::close_code::unknown_data, "only text messages");
      return;
    }
    const std::string message = beast::buffers_to_string(in_.data());
    in_.consume(in_.size());
    handle(message);
    if (!closing_) read();
  }

  void handle(const std::string& message) {
    const std::size_t space = message.find(' ');
    const std::string_view verb = std::string_view(message).substr(0, space);
    const std::string argument = space == std::string::npos ? std::string() : message.substr(space + 1);
    if (session_ == nullptr) {
      if (verb == "start") return start(argument);
      if (verb == "resume") return resume(argument);
      return refuse(websocket::close_code::policy_error, "start or resume first");
    }
    if (verb != "key") return refuse(websocket::close_code::policy_error, "keys only");
    switch (session_->type_key(this, argument)) {
      case platform::KeyVerdict::taken:
      case platform::KeyVerdict::dropped: return;
      case platform::KeyVerdict::unknown: return refuse(websocket::close_code::policy_error, "no such key");
      case platform::KeyVerdict::too_fast: return refuse(websocket::close_code::policy_error, "too many keys");
      case platform::KeyVerdict::not_attached:
        session_.reset();
        enqueue(false, "taken");
        return close_after_writes(websocket::close_code::normal);
    }
  }

  void start(const std::string& code) {
    if (context_.class_code.asked()) {
      switch (context_.class_code.check(client_key_, code)) {
        case ClassCode::Verdict::right: break;
        case ClassCode::Verdict::missing: return enqueue(false, "code?");
        case ClassCode::Verdict::wrong: return enqueue(false, "code? wrong");
        case ClassCode::Verdict::paused: return enqueue(false, "code? later");
      }
    }
    std::string token;
    session_ = context_.classroom.start_course(shared_from_this(), token);
    if (session_ == nullptr) {
      enqueue(false, "full");
      return close_after_writes(websocket::close_code::try_again_later);
    }
    ticket_.working();
    // Before the course's first screen, which is posted after this handler.
    enqueue(false, "session " + token);
  }

  void resume(const std::string& token) {
    session_ = context_.classroom.resume_course(token, shared_from_this());
    if (session_ == nullptr) return enqueue(false, "expired");
    ticket_.working();
    enqueue(false, "session " + token);
  }

  void enqueue(bool binary, std::string message) {
    if (closing_) return;
    queued_bytes_ += message.size();
    if (queued_bytes_ > max_queued_bytes) return refuse(websocket::close_code::policy_error, "not reading");
    out_.emplace_back(binary, std::move(message));
    if (!writing_) write_next();
  }

  void write_next() {
    writing_ = true;
    ws_.binary(out_.front().first);
    ws_.async_write(net::buffer(out_.front().second),
                    beast::bind_front_handler(&StudentSocket::on_write, shared_from_this()));
  }

  void on_write(beast::error_code error, std::size_t) {
    writing_ = false;
    if (error) {
      gone();
      return;
    }
    queued_bytes_ -= out_.front().second.size();
    out_.pop_front();
    if (!out_.empty()) return write_next();
    if (close_code_) close_now();
  }

  void close_after_writes(websocket::close_code code) {
    close_code_ = code;
    closing_ = true;
    if (!writing_) close_now();
  }

  void refuse(websocket::close_code code, const char* reason) {
    // Nothing more is sent but the message being written, whose bytes the
    // write still reads.
    out_.erase(out_.begin() + (writing_ ? 1 : 0), out_.end());
    queued_bytes_ = out_.empty() ? 0 : out_.front().second.size();
    close_reason_ = reason;
    close_after_writes(code);
  }

  void close_now() {
    if (close_sent_) return;
    close_sent_ = true;
    gone();
    ws_.async_close(websocket::close_reason(*close_code_, close_reason_),
                    [self = shared_from_this()](beast::error_code) {});
  }

  // The page is gone or sent away: its course waits for the grace period.
  void gone() {
    if (session_ != nullptr) session_->detach(this);
    session_.reset();
  }

  websocket::stream<beast::tcp_stream> ws_;
  ServerContext& context_;
  ConnectionLimits::Ticket ticket_;
  const std::string client_key_;
  beast::flat_buffer in_;
  std::shared_ptr<CourseSession> session_;
  std::deque<std::pair<bool, std::string>> out_;
  std::size_t queued_bytes_ = 0;
  bool writing_ = false;
  bool closing_ = false;
  bool close_sent_ = false;
  std::optional<websocket::close_code> close_code_;
  const char* close_reason_ = "";
};

}  // namespace

void run_student_socket(tcp::socket&& socket, ServerContext& context, ConnectionLimits::Ticket ticket,
                        std::string client_key, Request request) {
  std::make_shared<StudentSocket>(std::move(socket), context, std::move(ticket), std::move(client_key))
      ->accept(std::move(request));
}

}  // namespace classroom
