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

inline std::uint64_t load_bytes(const char* at, std::size_t count) {
  std::uint64_t word = 0;
  std::memcpy(&word, at, count);
  return word;
}

// The bytes of `text` from `at` (fewer than eight) as one word, as a copy
// of them into a zeroed word gives it; read by whole loads, overlapping
// where they must, so that no copy of a varying length stands between the
// bytes and the hash (a copy the processor cannot forward to the load).
inline std::uint64_t tail_word(std::string_view text, std::size_t at) {
  const char* const data = text.data();
  const std::size_t count = text.size() - at;
  if (text.size() >= 8) return load_bytes(data + text.size() - 8, 8) >> (8 * (8 - count));
  const char* const from = data + at;
  if (count >= 4)
    return load_bytes(from, 4) | load_bytes(from + count - 4, 4) << (8 * (count - 4));
  const auto byte = [&](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(from[i])) << (8 * i); };
  return byte(0) | byte(count / 2) | byte(count - 1);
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
  if (at < text.size()) hash = mix_hash(hash, tail_word(text, at));
  return hash;
}

// Two names as one key.
inline std::uint32_t names_hash(std::string_view last_name, std::string_view first_name) {
  const std::uint64_t hash = text_hash(first_name, text_hash(last_name));
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

}  // namespace course
