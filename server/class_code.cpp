/*
 * Draws random class codes and judges the codes that clients give, against an allowance per
 * address that refills with time. A check first brings the allowance up to date, then pauses,
 * accepts or charges one try. The clean-up of old addresses runs under the lock that the check
 * already holds, so it must not take it again.
 */
#include "server/class_code.h"

#include <sodium.h>

#include <algorithm>

namespace classroom {

std::string unguessable_class_code() {
  static constexpr std::string_view symbols = "abcdefghjkmnpqrstuvwxyz23456789";
  std::string code;
  for (int i = 0; i < 8; ++i) code += symbols[randombytes_uniform(static_cast<std::uint32_t>(symbols.size()))];
  return code;
}

ClassCode::Verdict ClassCode::check(const std::string& address_key, std::string_view code) {
  if (code.empty()) return Verdict::missing;
  const Clock::time_point now = Clock::now();
  std::lock_guard lock(mutex_);
  auto found = tries_.find(address_key);
  if (found == tries_.end()) {
    if (tries_.size() >= max_addresses) forget_some(now);
    found = tries_.emplace(address_key, Tries{tries_at_once, now}).first;
  }
  Tries& tries = found->second;
  // Fractions are kept: 4 tries left and 45 seconds gone give 5.5, capped at 10.
  tries.left = std::min(tries_at_once,
                        tries.left + std::chrono::duration<double>(now - tries.counted_at).count() / seconds_per_try);
  tries.counted_at = now;
  if (tries.left < 1) return Verdict::paused;
  // Sizes first, as sodium_memcmp reads the same length from both sides.
  if (code.size() == code_.size() && sodium_memcmp(code.data(), code_.data(), code_.size()) == 0) return Verdict::right;
  tries.left -= 1;
  return Verdict::wrong;
}

void ClassCode::forget_some(Clock::time_point now) {
  // A refilled entry equals a new one, so dropping it changes nothing for its address.
  const auto refilled = [&](const Tries& tries) {
    return tries.left + std::chrono::duration<double>(now - tries.counted_at).count() / seconds_per_try >=
           tries_at_once;
  };
  std::erase_if(tries_, [&](const auto& entry) { return refilled(entry.second); });
  if (tries_.size() < max_addresses) return;
  tries_.erase(std::ranges::min_element(tries_, {}, [](const auto& entry) { return entry.second.counted_at; }));
}

}  // namespace classroom
