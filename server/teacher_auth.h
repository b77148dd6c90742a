// The teacher's sign-in: the password checks, the cookies of the teachers
// signed in, and the pause after a wrong password. The pause is kept per
// client address: a computer that guesses waits longer with each failure
// (up to max_failure_pause_seconds) and has one check at a time, while a
// sign-in from any other computer is checked at once. There is one
// teacher's account, so nothing is counted per teacher name; guessing from
// many addresses is bounded by each address's pause and by the few checks
// that run at once (each takes a tenth of a second and 64 MiB on purpose).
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
#include "teachers/teacher_routes.h"  // SignInVerdict

namespace classroom {

class TeacherAuth {
 public:
  static constexpr std::size_t max_signed_in = 32;  // teacher cookies kept
  static constexpr int max_failure_pause_seconds = 8;
  static constexpr int checks_at_once = 2;
  static constexpr std::size_t max_addresses = 4096;  // failure counts kept
  static constexpr const char* cookie_name = "algebra_teacher";

  // `password` none: no teacher's page. Pauses run on `ioc`.
  TeacherAuth(std::optional<TeacherPassword> password, boost::asio::io_context& ioc);
  ~TeacherAuth();
  bool enabled() const { return password_.has_value(); }

  // True when the Cookie header holds the cookie of a signed-in teacher.
  bool signed_in(std::string_view cookie_header);

  using Verdict = SignInVerdict;
  // Checks `password` (wiped afterwards) for the client `address_key`, off
  // the network threads; `answer` runs on some other thread with the
  // verdict and, when right, the Set-Cookie value (Secure when `https`).
  void check(const std::string& address_key, std::string password, bool https,
             std::function<void(Verdict, std::string set_cookie)> answer);

 private:
  struct Address {
    int failures = 0;
    bool busy = false;
    std::chrono::steady_clock::time_point last_seen;
  };
  std::string new_cookie(bool https);
  void forget_some();

  const std::optional<TeacherPassword> password_;
  boost::asio::io_context& ioc_;
  std::mutex mutex_;
  std::deque<std::string> tokens_;
  std::map<std::string, Address, std::less<>> addresses_;
  boost::asio::thread_pool checks_{checks_at_once};
};

}  // namespace classroom
