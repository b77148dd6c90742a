// The web build's compiler comes with a C++ library (libc++ before 15) that
// lacks a few C++20 parts the course uses: the constrained algorithms of
// std::ranges and to_chars / from_chars for double. This header, given to
// every source of the web build on the command line, fills exactly those
// gaps, so the course's code builds there unchanged. With a library that
// has them, it adds nothing.
#pragma once

#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

namespace std {

namespace ranges {

struct web_identity {
  template <class T>
  constexpr T&& operator()(T&& value) const noexcept {
    return std::forward<T>(value);
  }
};

inline constexpr struct {
  template <class R1, class R2, class Pred = std::equal_to<>, class Proj1 = web_identity, class Proj2 = web_identity>
  constexpr bool operator()(R1&& a, R2&& b, Pred pred = {}, Proj1 proj1 = {}, Proj2 proj2 = {}) const {
    auto i = std::begin(a);
    auto j = std::begin(b);
    for (; i != std::end(a) && j != std::end(b); ++i, ++j)
      if (!std::invoke(pred, std::invoke(proj1, *i), std::invoke(proj2, *j))) return false;
    return i == std::end(a) && j == std::end(b);
  }
} equal{};

inline constexpr struct {
  template <class R, class Pred, class Proj = web_identity>
  constexpr bool operator()(R&& range, Pred pred, Proj proj = {}) const {
    for (auto&& item : range)
      if (!std::invoke(pred, std::invoke(proj, item))) return false;
    return true;
  }
} all_of{};

inline constexpr struct {
  template <class R, class Pred, class Proj = web_identity>
  constexpr bool operator()(R&& range, Pred pred, Proj proj = {}) const {
    for (auto&& item : range)
      if (std::invoke(pred, std::invoke(proj, item))) return true;
    return false;
  }
} any_of{};

inline constexpr struct {
  template <class R, class Pred, class Proj = web_identity>
  constexpr bool operator()(R&& range, Pred pred, Proj proj = {}) const {
    return !any_of(range, pred, proj);
  }
} none_of{};

inline constexpr struct {
  template <class R, class T, class Proj = web_identity>
  constexpr auto operator()(R&& range, const T& value, Proj proj = {}) const {
    typename std::iterator_traits<decltype(std::begin(range))>::difference_type n = 0;
    for (auto&& item : range)
      if (std::invoke(proj, item) == value) ++n;
    return n;
  }
} count{};

inline constexpr struct {
  template <class R, class Pred, class Proj = web_identity>
  constexpr auto operator()(R&& range, Pred pred, Proj proj = {}) const {
    typename std::iterator_traits<decltype(std::begin(range))>::difference_type n = 0;
    for (auto&& item : range)
      if (std::invoke(pred, std::invoke(proj, item))) ++n;
    return n;
  }
} count_if{};

inline constexpr struct {
  template <class R, class T, class Proj = web_identity>
  constexpr auto operator()(R&& range, const T& value, Proj proj = {}) const {
    auto i = std::begin(range);
    for (; i != std::end(range); ++i)
      if (std::invoke(proj, *i) == value) break;
    return i;
  }
} find{};

inline constexpr struct {
  template <class R, class Pred, class Proj = web_identity>
  constexpr auto operator()(R&& range, Pred pred, Proj proj = {}) const {
    auto i = std::begin(range);
    for (; i != std::end(range); ++i)
      if (std::invoke(pred, std::invoke(proj, *i))) break;
    return i;
  }
} find_if{};

inline constexpr struct {
  template <class R, class Comp = std::less<>, class Proj = web_identity>
  constexpr auto operator()(R&& range, Comp comp = {}, Proj proj = {}) const {
    std::sort(std::begin(range), std::end(range), [&](const auto& x, const auto& y) {
      return std::invoke(comp, std::invoke(proj, x), std::invoke(proj, y));
    });
    return std::end(range);
  }
} sort{};

inline constexpr struct {
  template <class R, class Comp = std::less<>, class Proj = web_identity>
  constexpr auto operator()(R&& range, Comp comp = {}, Proj proj = {}) const {
    std::stable_sort(std::begin(range), std::end(range), [&](const auto& x, const auto& y) {
      return std::invoke(comp, std::invoke(proj, x), std::invoke(proj, y));
    });
    return std::end(range);
  }
} stable_sort{};

}  // namespace ranges

// The shortest text that reads back as the same double, fixed or with an
// exponent, whichever is shorter (fixed on a tie).
inline to_chars_result to_chars(char* first, char* last, double value) {
  char scientific[40];
  int precision = 0;
  for (; precision < 17; ++precision) {
    std::snprintf(scientific, sizeof scientific, "%.*e", precision, value);
    if (std::strtod(scientific, nullptr) == value) break;
  }
  const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
  char fixed[400];
  std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, precision - exponent), value);
  const char* text = std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific;
  const std::size_t size = std::strlen(text);
  if (static_cast<std::size_t>(last - first) < size) return {last, errc::value_too_large};
  std::memcpy(first, text, size);
  return {first + size, errc{}};
}

// A decimal number as from_chars reads it: no leading blanks or '+', no
// hexadecimal form; the value is left alone when nothing could be read.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  std::string text(first, last);
  if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])))
    return {first, errc::invalid_argument};
  // strtod would read "0x1p3" as hexadecimal; from_chars reads its "0" only.
  const std::size_t digits_at = text[0] == '-' ? 1 : 0;
  if (text.size() > digits_at + 1 && text[digits_at] == '0' && (text[digits_at + 1] == 'x' || text[digits_at + 1] == 'X'))
    text.resize(digits_at + 1);
  char* end = nullptr;
  errno = 0;
  const double read = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  // Too large, or too small to be anything but zero; a subnormal number is read.
  if (errno == ERANGE && (std::isinf(read) || read == 0)) return {stop, errc::result_out_of_range};
  value = read;
  return {stop, errc{}};
}

}  // namespace std

#endif
