// The teacher's sign-in: the password checks, the cookies of the teachers
// signed in, and the pause after a wrong password. The pause is kept per
// client address: a computer that guesses waits longer with each failure
// (up to max_failure_pause_seconds) and has one check at a time, while a
// sign-in from any other computer is checked at once. Nothing is counted
// per teacher's name, so that nobody can lock a teacher out by naming
// them; guessing from many addresses is bounded by each address's pause
// and by the few checks that run at once (each takes a tenth of a second
// and 64 MiB on purpose). Each sign-in has its own cookie and its own
// token for the forms that change records, so that a page of another
// site, which cannot read the token, can change nothing.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/thread_pool.hpp>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/teacher_password.h"
#include "teachers/teacher_routes.h"  // SignInVerdict, TeacherSession

namespace classroom {

class TeacherAuth {
 public:
  static constexpr std::size_t max_signed_in = 32;  // teacher cookies kept
  static constexpr int max_failure_pause_seconds = 8;
  static constexpr int checks_at_once = 2;
  static constexpr std::size_t max_addresses = 4096;  // failure counts kept
  static constexpr const char* cookie_name = "algebra_teacher";

  // `passwords` none: no teacher's page. Pauses run on `ioc`.
  TeacherAuth(std::optional<TeacherPasswords> passwords, boost::asio::io_context& ioc);
  ~TeacherAuth();
  bool enabled() const { return passwords_.has_value(); }
  // True when the sign-in asks for the teacher's name as well.
  bool asks_name() const { return passwords_ && passwords_->named(); }

  // The sign-in whose cookie the Cookie header holds; nothing when none.
  std::optional<TeacherSession> signed_in(std::string_view cookie_header);
  // Forgets the sign-in whose cookie the Cookie header holds (none:
  // nothing); returns the Set-Cookie value that clears the browser's cookie.
  std::string sign_out(std::string_view cookie_header);

  using Verdict = SignInVerdict;
  // Checks `name`'s `password` (wiped afterwards) for the client
  // `address_key`, off the network threads; `answer` runs on some other
  // thread with the verdict and, when right, the Set-Cookie value (Secure
  // when `https`).
  void check(const std::string& address_key, std::string name, std::string password, bool https,
             std::function<void(Verdict, std::string set_cookie)> answer);

 private:
  struct Address {
    int failures = 0;
    bool busy = false;
    std::chrono::steady_clock::time_point last_seen;
  };
  struct Session {
    std::string cookie;
    TeacherSession teacher;
  };
  std::string new_cookie(const std::string& teacher, bool https);
  // The kept sign-in whose cookie the Cookie header holds, or end(); with
  // the lock held.
  std::deque<Session>::iterator find_session(std::string_view cookie_header);
  void forget_some();

  const std::optional<TeacherPasswords> passwords_;
  boost::asio::io_context& ioc_;
  std::mutex mutex_;
  std::deque<Session> sessions_;
  std::map<std::string, Address, std::less<>> addresses_;
  boost::asio::thread_pool checks_{checks_at_once};
};

}  // namespace classroom
