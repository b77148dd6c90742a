// The class code a student page must give before its course starts, and
// the tries each computer has at it. Wrong tries are counted per client
// address across all its connections (reconnecting gives no new tries): a
// few at once, then one more every half minute, so that a typing mistake
// costs nothing and guessing costs lessons.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace classroom {

// A fresh code for `--class-code auto`: 8 letters and digits that cannot be
// mistaken for one another on a board (no 0/o, 1/l/i); 31^8 codes, far more
// than the tries every address of a network has in a day.
std::string unguessable_class_code();

class ClassCode {
 public:
  static constexpr double tries_at_once = 10;
  static constexpr double seconds_per_try = 30;
  // Addresses remembered at once; the ones whose tries are back in full go
  // first, then the longest quiet.
  static constexpr std::size_t max_addresses = 4096;

  // `code` empty: none is asked.
  explicit ClassCode(std::string code) : code_(std::move(code)) {}
  bool asked() const { return !code_.empty(); }

  enum class Verdict {
    right,
    wrong,    // counted against the address
    missing,  // no code given: the page is to ask (not a try)
    paused,   // the address has no try left for now; the code was not looked at
  };
  // Thread-safe.
  Verdict check(const std::string& address_key, std::string_view code);

 private:
  using Clock = std::chrono::steady_clock;
  struct Tries {
    double left = tries_at_once;
    Clock::time_point counted_at;
  };
  void forget_some(Clock::time_point now);

  const std::string code_;
  std::mutex mutex_;
  std::map<std::string, Tries, std::less<>> tries_;
};

}  // namespace classroom
