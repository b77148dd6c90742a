#include "server/http_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <sodium.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "teachers/teacher_commands.h"
#include "teachers/worksheet.h"
#include "server/page_files.h"
#include "teachers/teacher_pages.h"

namespace classroom {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

namespace {

constexpr std::size_t header_limit_bytes = 8 * 1024;
constexpr std::size_t body_limit_bytes = 16 * 1024;
constexpr auto request_timeout = std::chrono::seconds(30);
// A page that stops answering (a shut lid, a lost network) is noticed
// within this time by the WebSocket's pings.
constexpr auto socket_idle_timeout = std::chrono::seconds(60);
// Bytes queued for a page that does not read them; past this it is closed.
constexpr std::size_t max_queued_bytes = 1 << 20;
constexpr int max_class_code_tries = 5;
constexpr std::size_t max_teacher_sign_ins = 32;     // teacher cookies kept
constexpr std::size_t max_waiting_sign_ins = 16;     // password checks queued
constexpr int max_failure_pause_seconds = 8;
const char* const teacher_cookie = "algebra_teacher";

}  // namespace

struct HttpServer::State {
  State(ServerConfig server_config, Classroom& course_room)
      : config(std::move(server_config)), classroom(course_room) {}

  ServerConfig config;
  Classroom& classroom;
  std::atomic<std::size_t> connections{0};

  // Teachers signed in (their cookies) and the password checks, one at a
  // time, each failure followed by a pause before the next check.
  std::mutex teacher_mutex;
  std::deque<std::string> teacher_tokens;
  struct SignIn {
    std::string password;
    std::function<void(bool)> answer;
  };
  std::deque<SignIn> sign_ins;
  bool checking = false;
  int failures = 0;

  // Declared after what its handlers use, so that it is destroyed first.
  net::io_context ioc;
  tcp::acceptor acceptor{ioc};
  net::signal_set signals{ioc};

  bool teacher_signed_in(std::string_view cookie_header) {
    const std::string name = std::string(teacher_cookie) + "=";
    std::size_t at = 0;
    while ((at = cookie_header.find(name, at)) != std::string_view::npos) {
      if (at == 0 || cookie_header[at - 1] == ' ' || cookie_header[at - 1] == ';') {
        std::string_view value = cookie_header.substr(at + name.size());
        value = value.substr(0, value.find(';'));
        std::lock_guard lock(teacher_mutex);
        for (const std::string& token : teacher_tokens)
          if (token.size() == value.size() && sodium_memcmp(token.data(), value.data(), token.size()) == 0)
            return true;
      }
      at += name.size();
    }
    return false;
  }

  std::string new_teacher_token() {
    std::string token = random_token();
    std::lock_guard lock(teacher_mutex);
    teacher_tokens.push_back(token);
    if (teacher_tokens.size() > max_teacher_sign_ins) teacher_tokens.pop_front();
    return token;
  }

  // Queues a password check; false when too many wait already.
  bool check_password(std::string password, std::function<void(bool)> answer) {
    std::lock_guard lock(teacher_mutex);
    if (sign_ins.size() >= max_waiting_sign_ins) return false;
    sign_ins.push_back({std::move(password), std::move(answer)});
    if (!checking) {
      checking = true;
      net::post(ioc, [this] { check_next_password(); });
    }
    return true;
  }

  void check_next_password() {
    SignIn sign_in;
    {
      std::lock_guard lock(teacher_mutex);
      if (sign_ins.empty()) {
        checking = false;
        return;
      }
      sign_in = std::move(sign_ins.front());
      sign_ins.pop_front();
    }
    const bool right = config.teacher_password && config.teacher_password->matches(sign_in.password);
    sodium_memzero(sign_in.password.data(), sign_in.password.size());
    int pause_seconds = 0;
    {
      std::lock_guard lock(teacher_mutex);
      failures = right ? 0 : failures + 1;
      pause_seconds = right ? 0 : std::min(failures, max_failure_pause_seconds);
    }
    if (right) {
      sign_in.answer(true);
      net::post(ioc, [this] { check_next_password(); });
      return;
    }
    // The refusal comes after the pause, and no other check runs meanwhile.
    auto timer = std::make_shared<net::steady_timer>(ioc, std::chrono::seconds(pause_seconds));
    timer->async_wait([this, timer, answer = std::move(sign_in.answer)](beast::error_code) {
      answer(false);
      check_next_password();
    });
  }
};

namespace {

using State = HttpServer::State;

// One open socket of the server, counted against max_connections.
class ConnectionSlot {
 public:
  explicit ConnectionSlot(State* state) : state_(state) { ++state_->connections; }
  ConnectionSlot(ConnectionSlot&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
  ConnectionSlot& operator=(ConnectionSlot&&) = delete;
  ~ConnectionSlot() {
    if (state_ != nullptr) --state_->connections;
  }

 private:
  State* state_;
};

// Beast's own string view to the standard one and back.
std::string_view plain(beast::string_view text) { return {text.data(), text.size()}; }
beast::string_view beast_view(std::string_view text) { return {text.data(), text.size()}; }

std::string_view path_of(beast::string_view target) {
  const std::string_view text = plain(target);
  return text.substr(0, text.find('?'));
}

Response response_of(const Request& request, http::status status, std::string_view content_type, std::string body) {
  Response response{status, request.version()};
  response.set(http::field::content_type, beast_view(content_type));
  response.set("X-Content-Type-Options", "nosniff");
  response.set(http::field::cache_control, "no-store");
  response.set("X-Frame-Options", "DENY");
  response.set("Content-Security-Policy",
               "default-src 'self'; style-src 'self' 'unsafe-inline'; frame-ancestors 'none'");
  response.body() = std::move(body);
  return response;
}

Response text_response(const Request& request, http::status status, std::string text) {
  return response_of(request, status, "text/plain; charset=utf-8", std::move(text) + "\n");
}

Response html_response(const Request& request, http::status status, std::string html) {
  return response_of(request, status, "text/html; charset=utf-8", std::move(html));
}

std::optional<int> whole_number(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// ---- The student's WebSocket -------------------------------------------

class StudentSocket : public platform::StudentPage, public std::enable_shared_from_this<StudentSocket> {
 public:
  StudentSocket(tcp::socket&& socket, State* state, ConnectionSlot slot)
      : ws_(std::move(socket)), state_(state), slot_(std::move(slot)) {}

  void accept(Request request) {
    ws_.set_option(websocket::stream_base::timeout{request_timeout, socket_idle_timeout, true});
    ws_.read_message_max(state_->config.max_message_bytes);
    ws_.async_accept(request, beast::bind_front_handler(&StudentSocket::on_accept, shared_from_this()));
  }

  // Course's thread: over to the socket's strand.
  void send_screen(std::string update) override { post(true, std::move(update)); }
  void send_text(std::string text) override { post(false, std::move(text)); }

 private:
  void post(bool binary, std::string message) {
    net::post(ws_.get_executor(), [self = shared_from_this(), binary, message = std::move(message)]() mutable {
      const bool last = !binary && message == "ended";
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
    const std::string& wanted = state_->config.class_code;
    if (!wanted.empty() &&
        (code.size() != wanted.size() || sodium_memcmp(code.data(), wanted.data(), wanted.size()) != 0)) {
      if (++code_tries_ >= max_class_code_tries) return refuse(websocket::close_code::policy_error, "class code");
      return enqueue(false, code.empty() ? "code?" : "code? wrong");
    }
    std::string token;
    session_ = state_->classroom.start_course(shared_from_this(), token);
    if (session_ == nullptr) {
      enqueue(false, "full");
      return close_after_writes(websocket::close_code::try_again_later);
    }
    // Before the course's first screen, which is posted after this handler.
    enqueue(false, "session " + token);
  }

  void resume(const std::string& token) {
    session_ = state_->classroom.resume_course(token, shared_from_this());
    if (session_ == nullptr) return enqueue(false, "expired");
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
  State* state_;
  ConnectionSlot slot_;
  beast::flat_buffer in_;
  std::shared_ptr<CourseSession> session_;
  std::deque<std::pair<bool, std::string>> out_;
  std::size_t queued_bytes_ = 0;
  bool writing_ = false;
  bool closing_ = false;
  bool close_sent_ = false;
  std::optional<websocket::close_code> close_code_;
  const char* close_reason_ = "";
  int code_tries_ = 0;
};

// ---- HTTP ----------------------------------------------------------------

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket&& socket, State* state, ConnectionSlot slot)
      : stream_(std::move(socket)), state_(state), slot_(std::move(slot)) {}

  void start() { read_request(); }

 private:
  void read_request() {
    parser_.emplace();
    parser_->header_limit(header_limit_bytes);
    parser_->body_limit(body_limit_bytes);
    stream_.expires_after(request_timeout);
    http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&HttpSession::on_read, shared_from_this()));
  }

  void on_read(beast::error_code error, std::size_t) {
    if (error == http::error::end_of_stream || error == beast::error::timeout || error == net::error::eof ||
        error == net::error::connection_reset || error == net::error::operation_aborted) {
      return close();
    }
    if (error) {
      // Not HTTP, or bigger than any request of ours: refused, and the
      // connection ends (what follows cannot be trusted to be a request).
      Request blank;
      blank.version(11);
      const bool too_big = error == http::error::header_limit || error == http::error::body_limit ||
                           error == http::error::buffer_overflow;
      return send(text_response(blank, too_big ? http::status::payload_too_large : http::status::bad_request,
                                too_big ? "Request too large." : "Bad request."),
                  false);
    }
    Request request = parser_->release();
    if (websocket::is_upgrade(request)) {
      if (path_of(request.target()) != "/ws")
        return send(text_response(request, http::status::not_found, "Not found."), false);
      stream_.expires_never();
      std::make_shared<StudentSocket>(stream_.release_socket(), state_, std::move(slot_))->accept(std::move(request));
      return;
    }
    route(std::move(request));
  }

  void route(Request request) {
    const std::string path(path_of(request.target()));
    const http::verb method = request.method();
    const bool get = method == http::verb::get || method == http::verb::head;
    if (!get && method != http::verb::post)
      return send(text_response(request, http::status::method_not_allowed, "Method not allowed."), request.keep_alive());
    if (path == "/teacher" || path.starts_with("/teacher/")) return teacher(std::move(request), path, get);
    if (get) {
      for (const PageFile& file : page_files()) {
        if (file.path != path) continue;
        Response response = response_of(request, http::status::ok, file.content_type, std::string(file.body));
        response.set(http::field::cache_control, "no-cache");
        return send(std::move(response), request.keep_alive());
      }
    }
    send(text_response(request, http::status::not_found, "Not found."), request.keep_alive());
  }

  void teacher(Request request, const std::string& path, bool get) {
    const bool keep = request.keep_alive();
    if (!state_->config.teacher_password)
      return send(text_response(request, http::status::not_found,
                                "The teacher's page is off: start the server with --teacher-password-file."),
                  keep);
    if (path == "/teacher/sign-in" && !get) return sign_in(std::move(request));
    if (!state_->teacher_signed_in(plain(request[http::field::cookie])))
      return send(html_response(request, http::status::unauthorized, teacher_sign_in_page(false)), keep);
    if (path == "/teacher" && get) {
      course::ClassReport report;
      if (const int code = course::class_report(state_->config.data_dir, course::ReportForm::html, report))
        return send(text_response(request, http::status::internal_server_error,
                                  "The records cannot be read (error " + std::to_string(code) + ")."),
                    keep);
      return send(html_response(request, http::status::ok,
                                teacher_report_page(state_->classroom.students(), report.text)),
                  keep);
    }
    if (path == "/teacher/report.csv" && get) {
      course::ClassReport report;
      if (const int code = course::class_report(state_->config.data_dir, course::ReportForm::csv, report))
        return send(text_response(request, http::status::internal_server_error,
                                  "The records cannot be read (error " + std::to_string(code) + ")."),
                    keep);
      Response response = response_of(request, http::status::ok, "text/csv; charset=utf-8", std::move(report.text));
      response.set(http::field::content_disposition, "attachment; filename=\"class.csv\"");
      return send(std::move(response), keep);
    }
    if (path == "/teacher/worksheet" && get)
      return send(html_response(request, http::status::ok, worksheet_form_page("")), keep);
    if (path == "/teacher/worksheet") return worksheet(std::move(request));
    send(text_response(request, http::status::not_found, "Not found."), keep);
  }

  void sign_in(Request request) {
    auto fields = form_fields(request.body());
    sodium_memzero(request.body().data(), request.body().size());
    auto self = shared_from_this();
    auto shared_request = std::make_shared<Request>(std::move(request));
    shared_request->body().clear();
    const bool queued = state_->check_password(std::move(fields["password"]), [self, shared_request](bool right) {
      net::post(self->stream_.get_executor(), [self, shared_request, right] {
        const Request& request = *shared_request;
        if (!right)
          return self->send(html_response(request, http::status::unauthorized, teacher_sign_in_page(true)),
                            request.keep_alive());
        Response response = text_response(request, http::status::see_other, "Signed in.");
        response.set(http::field::location, "/teacher");
        response.set(http::field::set_cookie, std::string(teacher_cookie) + "=" + self->state_->new_teacher_token() +
                                                  "; Path=/teacher; HttpOnly; SameSite=Strict");
        self->send(std::move(response), request.keep_alive());
      });
    });
    if (!queued)
      send(text_response(*shared_request, http::status::service_unavailable, "Too many sign-ins at once; try again."),
           false);
  }

  void worksheet(Request request) {
    auto fields = form_fields(request.body());
    const auto unit = whole_number(fields["unit"]);
    const auto count = whole_number(fields["count"].empty() ? "20" : fields["count"]);
    std::optional<int> seed;
    if (!fields["seed"].empty()) seed = whole_number(fields["seed"]);
    const bool keep = request.keep_alive();
    if (!unit || !count || *count < 1 || *count > 200 || (!fields["seed"].empty() && (!seed || *seed < 0)))
      return send(html_response(request, http::status::bad_request,
                                worksheet_form_page("Unit, count (1 to 200) and seed are whole numbers.")),
                  keep);
    course::WorksheetRequest wanted{.unit = *unit, .count = *count};
    if (const std::string fault = course::parse_lesson_list(fields["lesson"], wanted.lessons); !fault.empty())
      return send(html_response(request, http::status::bad_request, worksheet_form_page(fault)), keep);
    if (seed) {
      wanted.seed = static_cast<std::uint32_t>(*seed);
    } else {
      randombytes_buf(&wanted.seed, sizeof wanted.seed);
    }
    course::Worksheet sheet;
    if (const std::string fault = course::make_worksheet(wanted, sheet); !fault.empty())
      return send(html_response(request, http::status::bad_request, worksheet_form_page(fault)), keep);
    // No creation date: the same form gives the same bytes.
    std::string pdf = course::worksheet_pdf(
        sheet, {.problems = fields["part"] != "key", .key = fields["part"] != "problems", .created = {}});
    if (pdf.empty())
      return send(text_response(request, http::status::internal_server_error, "The worksheet cannot be made."), keep);
    Response response = response_of(request, http::status::ok, "application/pdf", std::move(pdf));
    response.set(http::field::content_disposition, "attachment; filename=\"worksheet-unit" + std::to_string(*unit) +
                                                       "-seed" + std::to_string(wanted.seed) + ".pdf\"");
    send(std::move(response), keep);
  }

  void send(Response response, bool keep_alive) {
    response.keep_alive(keep_alive);
    response.prepare_payload();
    auto shared_response = std::make_shared<Response>(std::move(response));
    http::async_write(stream_, *shared_response,
                      [self = shared_from_this(), shared_response, keep_alive](beast::error_code error, std::size_t) {
                        if (error || !keep_alive) return self->close();
                        self->read_request();
                      });
  }

  void close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
  }

  beast::tcp_stream stream_;
  State* state_;
  ConnectionSlot slot_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
};

void accept_next(State* state) {
  state->acceptor.async_accept(net::make_strand(state->ioc), [state](beast::error_code error, tcp::socket socket) {
    if (error == net::error::operation_aborted || !state->acceptor.is_open()) return;
    if (!error) {
      if (state->connections >= state->config.max_connections) {
        // Over the bound: closed at once, before a byte is read.
        beast::error_code ignored;
        socket.close(ignored);
      } else {
        // A key's screen goes out at once, not held back to fill a packet
        // while an earlier message waits for its acknowledgement.
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        std::make_shared<HttpSession>(std::move(socket), state, ConnectionSlot(state))->start();
      }
    }
    accept_next(state);
  });
}

}  // namespace

HttpServer::HttpServer(ServerConfig config, Classroom& classroom)
    : state_(std::make_shared<State>(std::move(config), classroom)) {}

HttpServer::~HttpServer() = default;

bool HttpServer::listen(std::string& fault) {
  beast::error_code error;
  const net::ip::address address = net::ip::make_address(state_->config.address, error);
  if (error) {
    fault = "\"" + state_->config.address + "\" is no IP address";
    return false;
  }
  const tcp::endpoint endpoint(address, state_->config.port);
  tcp::acceptor& acceptor = state_->acceptor;
  acceptor.open(endpoint.protocol(), error);
  if (!error) acceptor.set_option(net::socket_base::reuse_address(true), error);
  if (!error) acceptor.bind(endpoint, error);
  if (!error) acceptor.listen(net::socket_base::max_listen_connections, error);
  if (!error) return true;
  fault = "cannot listen on " + state_->config.address + ":" + std::to_string(state_->config.port) + ": " +
          error.message();
  return false;
}

unsigned short HttpServer::port() const {
  beast::error_code error;
  return state_->acceptor.local_endpoint(error).port();
}

void HttpServer::run_until_stopped() {
  State* state = state_.get();
  std::promise<void> stop_asked;
  state->signals.add(SIGTERM);
  state->signals.add(SIGINT);
  state->signals.add(SIGHUP);
  state->signals.async_wait([&stop_asked](beast::error_code, int) { stop_asked.set_value(); });
  accept_next(state);
  std::vector<std::thread> threads;
  for (int i = 0; i < std::max(1, state->config.network_threads); ++i) threads.emplace_back([state] { state->ioc.run(); });
  stop_asked.get_future().wait();
  net::post(state->ioc, [state] {
    beast::error_code ignored;
    state->acceptor.close(ignored);
  });
  // Every course stores its work (the network keeps running meanwhile, so
  // pages hear that their course has ended).
  state->classroom.stop_all();
  state->ioc.stop();
  for (std::thread& thread : threads) thread.join();
}

}  // namespace classroom
