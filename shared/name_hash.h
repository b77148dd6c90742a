// A fast hash of short texts (student names), for the tables that look a
// name up once per record of a file or line of the activity log: eight
// bytes at a time rather than one.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace course {

inline std::uint64_t mix_hash(std::uint64_t hash, std::uint64_t value) {
  hash = (hash ^ value) * 0x9E3779B97F4A7C15ull;
  return hash ^ (hash >> 29);
}

// The same bytes always give the same hash; the length counts, so "ab"
// and "ab\0" differ.
inline std::uint64_t text_hash(std::string_view text, std::uint64_t seed = 0) {
  std::uint64_t hash = mix_hash(seed, text.size());
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, 8);
    hash = mix_hash(hash, word);
  }
  if (at < text.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, text.size() - at);
    hash = mix_hash(hash, word);
  }
  return hash;
}

// Two names as one key.
inline std::uint32_t names_hash(std::string_view last_name, std::string_view first_name) {
  const std::uint64_t hash = text_hash(first_name, text_hash(last_name));
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

}  // namespace course
