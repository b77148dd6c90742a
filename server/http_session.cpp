/*
 * Serves HTTP on one accepted socket, one request at a time. Control runs from read_request
 * through on_header and on_read to route or one of the socket hand-overs, and send starts the next
 * read if the connection is kept. A session is owned by its pending handlers and disappears when
 * none is left. Its ticket follows the same cycle, waiting while a request is read and working
 * while it is answered, and goes along when a WebSocket takes over the socket.
 */
#include "server/http_session.h"

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <sodium.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "server/client_address.h"
#include "server/page_files.h"
#include "server/server_context.h"
#include "server/student_socket.h"
#include "server/teacher_socket.h"
#include "teachers/teacher_pages.h"
#include "teachers/teacher_routes.h"

namespace classroom {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

constexpr std::size_t header_limit_bytes = 8 * 1024;
constexpr std::size_t body_limit_bytes = 16 * 1024;
// A whole request (and the wait for the next on a kept connection) comes
// within this time: a page sends its request at once, so only a held or
// trickling connection takes longer.
constexpr auto request_timeout = std::chrono::seconds(5);
// An answer is taken by the client within this time.
constexpr auto response_timeout = std::chrono::seconds(20);

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket&& socket, ServerContext& context, ConnectionLimits::Ticket ticket)
      : stream_(std::move(socket)), context_(context), ticket_(std::move(ticket)) {
    // If the client has already gone, the error code keeps this from throwing and peer_ becomes an
    // unspecified address.
    beast::error_code error;
    peer_ = stream_.socket().remote_endpoint(error).address();
  }

  void start() {
    // The closure is stored in the entry that this session's own ticket keeps alive, so a strong
    // pointer would form a cycle and the session would never be freed. It runs on the thread
    // admitting another socket, hence the post to the stream's executor; closing there makes the
    // pending read fail.
    ticket_.set_eviction([weak = weak_from_this()] {
      if (auto self = weak.lock())
        net::post(self->stream_.get_executor(), [self] {
          beast::error_code ignored;
          self->stream_.socket().close(ignored);
        });
    });
    read_request();
  }

 private:
  void read_request() {
    ticket_.waiting();
    // A parser takes a single message, so each request needs a new one. buffer_ stays, as it may
    // already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(header_limit_bytes);
    // The body's limit is set once the header says what the request is
    // (on_header): no bound the header's own check could trip meanwhile.
    parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
    // Set once per request: on_header does not renew it, so header and body share the same time.
    stream_.expires_after(request_timeout);
    http::async_read_header(stream_, buffer_, *parser_,
                            beast::bind_front_handler(&HttpSession::on_header, shared_from_this()));
  }

  static bool connection_ended(beast::error_code error) {
    return error == http::error::end_of_stream || error == beast::error::timeout || error == net::error::eof ||
           error == net::error::connection_reset || error == net::error::operation_aborted ||
           error == net::error::bad_descriptor;
  }

  // A signed-in teacher's class list may be large; every other body is
  // small, a body over its limit refused before it is read.
  void on_header(beast::error_code error, std::size_t) {
    // Header errors take the same way as body errors, so on_read alone decides between closing
    // silently and answering.
    if (error) return on_read(error, 0);
    const Request& header = parser_->get();
    const bool class_list = is_class_list_upload(header) &&
                            context_.teacher_auth.signed_in(plain(header[http::field::cookie])).has_value();
    const std::size_t limit = class_list ? class_list_limit_bytes + body_limit_bytes : body_limit_bytes;
    // This catches only a declared length. A chunked body declares none and is stopped by the
    // parser's limit set below, which on_read answers as too large.
    if (const auto length = parser_->content_length(); length && *length > limit) {
      // Marked working before the answer is written, so that a newer socket cannot push this one
      // out halfway through it.
      ticket_.working();
      Request blank;
      blank.version(11);
      blank.target(header.target());  // the page's language, told by its query or its browser
      blank.set(http::field::accept_language, header[http::field::accept_language]);
      // The connection is not kept, because the unread body would otherwise be taken for the next
      // request.
      return send(class_list ? class_list_too_large(blank, context_.config.title, context_.config.language)
                             : text_response(blank, http::status::payload_too_large, "Request too large."),
                  false);
    }
    parser_->body_limit(limit);
    http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&HttpSession::on_read, shared_from_this()));
  }

  void on_read(beast::error_code error, std::size_t) {
    // The client has gone or was too slow, so nobody is left to answer.
    if (connection_ended(error)) return close();
    ticket_.working();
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
    const ClientOrigin origin = client_origin(peer_, context_.config.trusted_proxy, request);
    // Only now do the headers tell the client behind a proxy; until here the socket counted under
    // the peer's key. The ticket is already working, so the new address's limit on waiting sockets
    // does not matter here.
    if (!ticket_.move_to(origin.key))
      return send(text_response(request, http::status::service_unavailable, refusal_text(Refusal::too_many_from_address)), false);
    if (websocket::is_upgrade(request)) {
      if (const TeacherSocket kind = teacher_socket_of(request); kind != TeacherSocket::none)
        return teacher_socket(kind, std::move(request));
      if (path_of(request) != "/ws") return send(text_response(request, http::status::not_found, "Not found."), false);
      // The request's deadline is lifted before the socket leaves the stream. The session then
      // starts nothing more and ends with this handler, while the ticket keeps the place counted.
      stream_.expires_never();
      run_student_socket(stream_.release_socket(), context_, std::move(ticket_), origin.key, std::move(request));
      return;
    }
    route(std::move(request), origin);
  }

  TeacherRouteInputs teacher_inputs(const Request& request) {
    // Looked up anew on each call, so an answer made after a sign-in check or a long read uses the
    // session as it stands then.
    const std::optional<TeacherSession> session = context_.teacher_auth.signed_in(plain(request[http::field::cookie]));
    return {
        .page_on = context_.teacher_auth.enabled(),
        .signed_in = session.has_value(),
        .teacher = session.value_or(TeacherSession{}),
        .asks_name = context_.teacher_auth.asks_name(),
        .title = context_.config.title,
        .students = [this] { return context_.classroom.students(); },
        .data_dir = context_.config.data_dir,
        .records = context_.config.records,
        .help = context_.config.help,
        .end_courses_of = [this](const course::StoredName& names) { context_.classroom.end_courses_of(names); },
        .sign_out = [this, cookie = std::string(plain(request[http::field::cookie]))] {
          // Uses its own copy of the cookie, so it does not depend on the request still being
          // there.
          return context_.teacher_auth.sign_out(cookie);
        },
        .language = context_.config.language,
    };
  }

  void teacher_socket(TeacherSocket kind, Request request) {
    if (auto refusal = teacher_socket_refusal(request, teacher_inputs(request))) return send(std::move(*refusal), false);
    // A place is asked for only after the request has passed the refusal check, so a refused one
    // takes none. When none is free, the ticket is unchanged and still covers the socket while the
    // answer is sent.
    if (!ticket_.take_teacher_place())
      return send(text_response(request, http::status::service_unavailable, refusal_text(Refusal::full)), false);
    stream_.expires_never();
    run_teacher_socket(kind, stream_.release_socket(), context_, std::move(ticket_), std::move(request));
  }

  void route(Request request, const ClientOrigin& origin) {
    const std::string_view path = path_of(request);
    const http::verb method = request.method();
    const bool get = method == http::verb::get || method == http::verb::head;
    const bool keep = request.keep_alive();
    if (!get && method != http::verb::post)
      return send(text_response(request, http::status::method_not_allowed, "Method not allowed."), keep);
    // Comes before the teacher's paths because a sign-in is answered later, from a callback, and
    // not by a response made here.
    if (is_sign_in(request) && context_.teacher_auth.enabled()) return sign_in(std::move(request), origin);
    if (is_teacher_path(path)) {
      return send(teacher_response(request, teacher_inputs(request)), keep);
    }
    if (get) {
      for (const PageFile& file : page_files()) {
        // The path is compared whole with a fixed list, so the request's text never becomes part
        // of a file name.
        if (file.path != path) continue;
        // The watching view is in the teacher's page's language.
        Response response =
            response_of(request, http::status::ok, file.content_type,
                        path == "/watch" ? watch_page(file.body, request_language(request, context_.config.language).language)
                                         : std::string(file.body));
        response.set(http::field::cache_control, "no-cache");
        return send(std::move(response), keep);
      }
    }
    send(text_response(request, http::status::not_found, "Not found."), keep);
  }

  void sign_in(Request request, const ClientOrigin& origin) {
    auto fields = form_fields(request.body());
    // clear() alone would leave the password's bytes in the buffer, and sodium_memzero is a wipe
    // the compiler may not drop. The fields have to be parsed before it.
    sodium_memzero(request.body().data(), request.body().size());
    request.body().clear();
    // The answer still needs the request's headers after this function has returned, so the
    // callback shares ownership of it.
    auto shared_request = std::make_shared<Request>(std::move(request));
    std::string password = std::move(fields["password"]);
    std::string teacher = std::move(fields["name"]);
    for (auto& [name, value] : fields) sodium_memzero(value.data(), value.size());
    context_.teacher_auth.check(
        origin.key, std::move(teacher), std::move(password), origin.https,
        [self = shared_from_this(), shared_request](TeacherAuth::Verdict verdict, std::string set_cookie) {
          // The verdict may arrive on another thread, while the stream may only be used from its
          // executor. `self` keeps the session alive until then, as no read or write is pending.
          net::post(self->stream_.get_executor(), [self, shared_request, verdict, set_cookie = std::move(set_cookie)] {
            self->send(sign_in_response(*shared_request, verdict, set_cookie, self->teacher_inputs(*shared_request)),
                       shared_request->keep_alive());
          });
        });
  }

  void send(Response response, bool keep_alive) {
    response.keep_alive(keep_alive);
    // Works out the length headers from the body, so it must follow the last change to the
    // response.
    response.prepare_payload();
    // async_write keeps only a reference to the message, so the handler holds it until the write
    // is done.
    auto shared_response = std::make_shared<Response>(std::move(response));
    stream_.expires_after(response_timeout);
    http::async_write(stream_, *shared_response,
                      [self = shared_from_this(), shared_response, keep_alive](beast::error_code error, std::size_t) {
                        if (error || !keep_alive) return self->close();
                        // The next read starts only after the whole answer is written, so answers
                        // go out in the order of the requests.
                        self->read_request();
                      });
  }

  void close() {
    beast::error_code ignored;
    // Only the sending side is shut, so the client can still take the rest of an answer; the
    // socket itself closes with the session.
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
  }

  beast::tcp_stream stream_;
  ServerContext& context_;
  ConnectionLimits::Ticket ticket_;
  net::ip::address peer_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
};

}  // namespace

// The shared pointer must exist before start, which uses weak_from_this and shared_from_this.
// After start returns, the pending read is what owns the session.
void run_http_session(tcp::socket&& socket, ServerContext& context, ConnectionLimits::Ticket ticket) {
  std::make_shared<HttpSession>(std::move(socket), context, std::move(ticket))->start();
}

}  // namespace classroom
