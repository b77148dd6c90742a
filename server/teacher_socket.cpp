/*
 * Serves the two WebSockets a signed-in teacher can hold: one pushes the class's state as JSON,
 * the other passes on one student's screen. run_teacher_socket builds the object for the requested
 * kind and hands it the upgrade request through accept. Once open, each socket runs look(), which
 * checks the sign-in cookie and then sets a timer to call itself again. A sign-out is therefore
 * noticed at the next round, not at once.
 */
#include "server/teacher_socket.h"

#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <utility>

#include "server/message_socket.h"
#include "server/server_context.h"
#include "teachers/teacher_pages.h"

namespace classroom {

namespace net = boost::asio;
namespace websocket = boost::beast::websocket;
using tcp = net::ip::tcp;

namespace {

class LiveFeedSocket : public MessageSocket {
 public:
  LiveFeedSocket(tcp::socket&& socket, ServerContext& context, ConnectionLimits::Ticket ticket, std::string cookie,
                 course::Language language)
      : MessageSocket(std::move(socket), std::move(ticket), context.config.max_message_bytes),
        context_(context),
        cookie_(std::move(cookie)),
        language_(language),
        timer_(stream().get_executor()) {}

 private:
  void on_open() override {
    // The count is taken before the first round, so work stored before the feed opened is not
    // announced. Opened at 7 saves, the feed stays quiet until the count differs from 7.
    saves_told_ = context_.classroom.saves();
    look();
  }

  void look() {
    if (closing()) return;
    // A cookie signed out, or pushed out by newer sign-ins, no longer follows the class.
    if (!context_.teacher_auth.signed_in(cookie_)) return refuse(websocket::close_code::policy_error, "signed out");
    std::string now = teacher_live_json(context_.classroom.students(), context_.config.help, language_);
    // sent_ starts empty, so the first round sends the class as it stands. Later rounds send only
    // when the text differs from the last one sent.
    if (now != sent_) enqueue(false, sent_ = std::move(now));
    // A student's work stored: the class report shown on the page is old.
    if (const std::uint64_t saves = context_.classroom.saves(); saves != saves_told_) {
      // Saves between two rounds share one message: a count going from 7 to 10 sends "saved" once.
      saves_told_ = saves;
      enqueue(false, "saved");
    }
    timer_.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(live_feed_seconds)));
    // The pending wait owns a share of the socket, which keeps it alive until the handler runs. A
    // cancelled wait arrives with an error, so no further round is set and that share is released.
    timer_.async_wait([self = self<LiveFeedSocket>()](boost::system::error_code error) {
      if (!error) self->look();
    });
  }

  void on_text(const std::string&) override {
    refuse(websocket::close_code::policy_error, "the feed takes no messages");
  }
  void on_gone() override { timer_.cancel(); }

  ServerContext& context_;
  const std::string cookie_;
  const course::Language language_;  // the page's, as its request asked
  net::steady_timer timer_;
  std::string sent_;
  std::uint64_t saves_told_ = 0;
};

class WatchSocket : public platform::StudentPage, public MessageSocket {
 public:
  WatchSocket(tcp::socket&& socket, ServerContext& context, ConnectionLimits::Ticket ticket, std::string watch_id,
              std::string cookie)
      : MessageSocket(std::move(socket), std::move(ticket), context.config.max_message_bytes),
        context_(context),
        watch_id_(std::move(watch_id)),
        cookie_(std::move(cookie)),
        timer_(stream().get_executor()) {}

  // Course's thread: over to the socket's strand.
  void send_screen(std::string update) override { post(true, std::move(update)); }
  void send_text(std::string text) override {
    // Any other text meant for a student's page is dropped here; the view passes on screens and
    // the end of the course.
    if (text == "ended") post_end();
  }

 private:
  void on_open() override {
    session_ = context_.classroom.watched_course(watch_id_);
    // No course goes by this id: the page is told so, and the return leaves the timer unset.
    if (session_ == nullptr) {
      enqueue(false, "ended");
      return close_after_writes(websocket::close_code::normal);
    }
    const StudentStatus student = session_->status();
    // Queued before the watcher is added, so the student's name goes out ahead of the first screen
    // update.
    enqueue(false, "watching " + student.first_name + " " + student.last_name);
    session_->add_watcher(self<WatchSocket>());
    // A course that ended before the watcher was added tells it nothing.
    if (session_->ended()) post_end();
    look();
  }

  // The view lasts as long as the sign-in that opened it: a teacher who
  // signed out (or whose sign-in was pushed out) watches no longer, and
  // the student is told that nobody watches.
  void look() {
    if (closing()) return;
    if (!context_.teacher_auth.signed_in(cookie_)) {
      // session_ stays set here, so on_gone may call remove_watcher again for the same watcher.
      if (session_ != nullptr) session_->remove_watcher(this);
      enqueue(false, "signed out");
      return close_after_writes(websocket::close_code::normal);
    }
    timer_.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(live_feed_seconds)));
    timer_.async_wait([self = self<WatchSocket>()](boost::system::error_code error) {
      if (!error) self->look();
    });
  }

  void post_end() {
    // The lambda's shared pointer keeps the socket alive until the executor runs it, since the
    // caller may be on the course's thread.
    net::post(stream().get_executor(), [self = self<WatchSocket>()] {
      self->enqueue(false, "ended");
      self->close_after_writes(websocket::close_code::normal);
    });
  }

  void on_text(const std::string&) override { refuse(websocket::close_code::policy_error, "watching only"); }

  void on_gone() override {
    timer_.cancel();
    if (session_ != nullptr) session_->remove_watcher(this);
    // Gives up this view's share of the course, which a closed socket must not keep alive.
    session_.reset();
  }

  ServerContext& context_;
  const std::string watch_id_;
  const std::string cookie_;
  net::steady_timer timer_;
  // Null before on_open, when no course matched the id, and again after on_gone.
  std::shared_ptr<CourseSession> session_;
};

}  // namespace

void run_teacher_socket(TeacherSocket kind, tcp::socket&& socket, ServerContext& context,
                        ConnectionLimits::Ticket ticket, Request request) {
  // Cookie, language and watch id are all read before accept takes the request by move; read
  // later, they would come from a moved-from request.
  std::string cookie(plain(request[http::field::cookie]));
  if (kind == TeacherSocket::live) {
    const course::Language language = request_language(request, context.config.language).language;
    std::make_shared<LiveFeedSocket>(std::move(socket), context, std::move(ticket), std::move(cookie), language)
        ->accept(std::move(request));
  } else {
    std::string watch_id = watched_student(request);
    std::make_shared<WatchSocket>(std::move(socket), context, std::move(ticket), std::move(watch_id),
                                  std::move(cookie))
        ->accept(std::move(request));
  }
}

}  // namespace classroom
