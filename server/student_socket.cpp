/*
 * Runs one student's WebSocket from the first message to the close. Text messages arrive in
 * on_text, which lets a page without a course choose a language, start or resume, and afterwards
 * takes keys only. Keys go straight to the shared CourseSession, while its screens and texts come
 * back through send_screen and send_text, which post to the socket's executor. session_ ties the
 * two ways together: it is null until start or resume succeeds, and null again once the page has
 * lost its course.
 */
#include "server/student_socket.h"

#include <optional>
#include <utility>

#include "server/message_socket.h"
#include "shared/messages.h"
#include "server/server_context.h"

namespace classroom {

namespace websocket = boost::beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

class StudentSocket : public platform::StudentPage, public MessageSocket {
 public:
  StudentSocket(tcp::socket&& socket, ServerContext& context, ConnectionLimits::Ticket ticket, std::string client_key)
      : MessageSocket(std::move(socket), std::move(ticket), context.config.max_message_bytes),
        context_(context),
        client_key_(std::move(client_key)) {}

  // Course's thread: over to the socket's strand.
  void send_screen(std::string update) override { post(true, std::move(update)); }
  void send_text(std::string text) override {
    // The handler holds a shared pointer, so the socket outlives the course's call until the text
    // has been queued. The comparison with the closing words comes before the move, which leaves
    // the text unusable.
    net::post(stream().get_executor(), [self = self<StudentSocket>(), text = std::move(text)]() mutable {
      // "ended": the course is over; "taken": another page took it up.
      const bool last = text == "ended" || text == "taken";
      // Dropped without detach: the course now belongs to another page, and on_gone, finding null,
      // leaves it alone.
      if (text == "taken") self->session_.reset();
      self->enqueue(false, std::move(text));
      if (last) self->close_after_writes(websocket::close_code::normal);
    });
  }

 private:
  void on_text(const std::string& message) override {
    const std::size_t space = message.find(' ');
    // Without a blank the count is npos and the verb is the whole message. The argument needs its
    // own test, because npos + 1 wraps to 0 and would copy the verb into it. "start abc" gives
    // "start" and "abc"; "start" alone gives an empty argument.
    const std::string_view verb = std::string_view(message).substr(0, space);
    const std::string argument = space == std::string::npos ? std::string() : message.substr(space + 1);
    if (session_ == nullptr) {
      if (verb == "start") return start(argument);
      if (verb == "language") return choose_language(argument);
      if (verb == "resume") return resume(argument);
      return refuse(websocket::close_code::policy_error, "start or resume first");
    }
    if (verb != "key") return refuse(websocket::close_code::policy_error, "keys only");
    // A dropped key gets no reply and the page stays connected; an unknown or too fast one closes
    // it.
    switch (session_->type_key(this, argument)) {
      case platform::KeyVerdict::taken:
      case platform::KeyVerdict::dropped: return;
      case platform::KeyVerdict::unknown: return refuse(websocket::close_code::policy_error, "no such key");
      case platform::KeyVerdict::too_fast: return refuse(websocket::close_code::policy_error, "too many keys");
      case platform::KeyVerdict::not_attached:
        // The session goes first, so that the closing socket does not detach a course it no longer
        // holds.
        session_.reset();
        enqueue(false, "taken");
        return close_after_writes(websocket::close_code::normal);
    }
  }

  // "language CODE" before "start": the course it starts speaks CODE.
  void choose_language(const std::string& code) {
    // Kept only for a later start; resume does not pass it on. The last valid choice before start
    // counts.
    const std::optional<course::Language> language = course::language_named(code);
    if (!language) return refuse(websocket::close_code::policy_error, "no such language");
    language_ = *language;
  }

  void start(const std::string& code) {
    if (context_.class_code.asked()) {
      // Every verdict but right leaves session_ null and the socket open, so the page can send
      // start again with another code.
      switch (context_.class_code.check(client_key_, code)) {
        case ClassCode::Verdict::right: break;
        case ClassCode::Verdict::missing: return enqueue(false, "code?");
        case ClassCode::Verdict::wrong: return enqueue(false, "code? wrong");
        case ClassCode::Verdict::paused: return enqueue(false, "code? later");
      }
    }
    std::string token;
    session_ = context_.classroom.start_course(self<StudentSocket>(), token, language_);
    if (session_ == nullptr) {
      enqueue(false, "full");
      return close_after_writes(websocket::close_code::try_again_later);
    }
    // Reached only with a course in hand: a page still at the code question, or turned away as
    // full, never gets here.
    ticket().working();
    // Before the course's first screen, which is posted after this handler.
    enqueue(false, "session " + token);
  }

  void resume(const std::string& token) {
    session_ = context_.classroom.resume_course(token, self<StudentSocket>());
    // The socket stays open after "expired", so the same page can go on to start a new course.
    if (session_ == nullptr) return enqueue(false, "expired");
    ticket().working();
    enqueue(false, "session " + token);
  }

  // The page is gone or sent away: its course waits for the grace period.
  void on_gone() override {
    // Null when no course was begun or another page took it; then there is nothing to detach.
    if (session_ != nullptr) session_->detach(this);
    session_.reset();
  }

  ServerContext& context_;
  const std::string client_key_;
  std::shared_ptr<CourseSession> session_;
  course::Language language_ = course::Language::english;
};

}  // namespace

void run_student_socket(tcp::socket&& socket, ServerContext& context, ConnectionLimits::Ticket ticket,
                        std::string client_key, Request request) {
  // Shared from the beginning, because the socket hands out pointers to itself to the course and
  // to posted handlers. None is kept here.
  std::make_shared<StudentSocket>(std::move(socket), context, std::move(ticket), std::move(client_key))
      ->accept(std::move(request));
}

}  // namespace classroom
