// The course's random numbers: uniform single-precision values in [0, 1),
// seeded once when a program starts (from the clock, or from --seed).
#pragma once

#include <cstdint>
#include <random>

namespace course {

class Random {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}
  // Uniform in [0, 1), with 24 bits of precision like a single-precision value.
  float next_unit() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }

 private:
  std::mt19937 engine_;
};

}  // namespace course
