/*
 * Signs teachers in by password and recognises them afterwards by a random cookie. A check marks
 * its client address busy, hashes on the small thread pool, then either makes a cookie at once or
 * refuses after a pause timed on the I/O context. The sessions and the per-address failure counts
 * are shared between network and pool threads, so both are touched only under one mutex, which is
 * never held while hashing or answering.
 */
#include "server/teacher_auth.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <sodium.h>

#include <algorithm>
#include <memory>

#include "server/classroom.h"

namespace classroom {

namespace net = boost::asio;

TeacherAuth::TeacherAuth(std::optional<TeacherPasswords> passwords, net::io_context& ioc)
    : passwords_(std::move(passwords)), ioc_(ioc) {}

// Queued checks use this object's members, so they must end before any member goes. After the join
// no check can start another pause timer.
TeacherAuth::~TeacherAuth() { checks_.join(); }

std::deque<TeacherAuth::Session>::iterator TeacherAuth::find_session(std::string_view cookie_header) {
  const std::string name = std::string(cookie_name) + "=";
  std::size_t at = 0;
  while ((at = cookie_header.find(name, at)) != std::string_view::npos) {
    // The name must begin the header or follow a blank or ';', so "xalgebra_teacher=" is passed
    // over. The search goes on after a value that fits no session, as the header may hold the name
    // twice.
    if (at == 0 || cookie_header[at - 1] == ' ' || cookie_header[at - 1] == ';') {
      std::string_view value = cookie_header.substr(at + name.size());
      value = value.substr(0, value.find(';'));
      for (auto it = sessions_.begin(); it != sessions_.end(); ++it) {
        const std::string& token = it->cookie;
        // sodium_memcmp takes the same time wherever the bytes differ, and needs equal lengths,
        // hence the size test before it.
        if (token.size() == value.size() && sodium_memcmp(token.data(), value.data(), token.size()) == 0) return it;
      }
    }
    at += name.size();
  }
  return sessions_.end();
}

std::optional<TeacherSession> TeacherAuth::signed_in(std::string_view cookie_header) {
  std::lock_guard lock(mutex_);
  const auto found = find_session(cookie_header);
  if (found == sessions_.end()) return std::nullopt;
  // A copy, since the entry may be erased as soon as the lock is released.
  return found->teacher;
}

std::string TeacherAuth::sign_out(std::string_view cookie_header) {
  {
    std::lock_guard lock(mutex_);
    if (const auto found = find_session(cookie_header); found != sessions_.end()) sessions_.erase(found);
  }
  // The name and Path must equal those in new_cookie, or the browser would keep the old cookie
  // beside this one.
  return std::string(cookie_name) + "=; Path=/teacher; Max-Age=0; HttpOnly; SameSite=Strict";
}

std::string TeacherAuth::new_cookie(const std::string& teacher, bool https) {
  std::string token = random_token();
  {
    std::lock_guard lock(mutex_);
    sessions_.push_back({token, {.name = teacher, .form_token = random_token()}});
    // The 33rd sign-in drops the one made longest ago, however recently it was used.
    if (sessions_.size() > max_signed_in) sessions_.pop_front();
  }
  return std::string(cookie_name) + "=" + token + "; Path=/teacher; HttpOnly; SameSite=Strict" +
         (https ? "; Secure" : "");
}

void TeacherAuth::forget_some() {
  // An idle address without failures holds nothing worth keeping. If that frees no room, the idle
  // one seen longest ago goes. Busy ones stay, or a second check could start beside the first.
  std::erase_if(addresses_, [](const auto& entry) { return !entry.second.busy && entry.second.failures == 0; });
  if (addresses_.size() < max_addresses) return;
  auto oldest = addresses_.end();
  for (auto it = addresses_.begin(); it != addresses_.end(); ++it)
    if (!it->second.busy && (oldest == addresses_.end() || it->second.last_seen < oldest->second.last_seen)) oldest = it;
  if (oldest != addresses_.end()) addresses_.erase(oldest);
}

void TeacherAuth::check(const std::string& address_key, std::string name, std::string password, bool https,
                        std::function<void(Verdict, std::string)> answer) {
  bool busy = false;
  {
    std::lock_guard lock(mutex_);
    auto found = addresses_.find(address_key);
    if (found == addresses_.end()) {
      if (addresses_.size() >= max_addresses) forget_some();
      found = addresses_.emplace(address_key, Address{}).first;
    }
    found->second.last_seen = std::chrono::steady_clock::now();
    // Read and set under one lock, so of two requests arriving together only one finds the address
    // free.
    busy = found->second.busy;
    found->second.busy = true;
  }
  if (busy) {
    sodium_memzero(password.data(), password.size());
    // Answered at once on the caller's thread, with no hashing and no failure added.
    return answer(Verdict::busy, {});
  }
  net::post(checks_, [this, address_key, name = std::move(name), password = std::move(password), https,
                      answer = std::move(answer)]() mutable {
    const std::optional<std::string> teacher = passwords_ ? passwords_->matches(name, password) : std::nullopt;
    const bool right = teacher.has_value();
    sodium_memzero(password.data(), password.size());
    int pause_seconds = 0;
    {
      std::lock_guard lock(mutex_);
      Address& address = addresses_[address_key];
      address.failures = right ? 0 : address.failures + 1;
      // The third failure in a row pauses 3 seconds, the eighth and later ones 8. A right password
      // sets the count back to 0.
      pause_seconds = right ? 0 : std::min(address.failures, max_failure_pause_seconds);
      if (right) address.busy = false;
    }
    // Outside the block above, because new_cookie locks the same mutex, which is not recursive.
    if (right) return answer(Verdict::right, new_cookie(*teacher, https));
    // The refusal comes after the pause; this address has no other check meanwhile.
    auto timer = std::make_shared<net::steady_timer>(ioc_, std::chrono::seconds(pause_seconds));
    // The handler holds the timer, which would otherwise be destroyed here and cancel the wait.
    // The address is freed before the answer, so a retry sent on receiving it is not met with
    // busy.
    timer->async_wait([this, timer, address_key, answer = std::move(answer)](boost::system::error_code) {
      {
        std::lock_guard lock(mutex_);
        addresses_[address_key].busy = false;
      }
      answer(Verdict::wrong, {});
    });
  });
}

}  // namespace classroom
