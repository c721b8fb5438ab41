#pragma once
// Seeded pseudo-random numbers that repeat exactly on every platform: PCG32 (XSH-RR output,
// 64-bit LCG state), with every derived value built from its raw output here rather than
// from the standard library's distributions.
#include "engine/math/Vector.h"

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed);

  // The raw 32-bit output; every other draw is built from it.
  std::uint32_t NextUInt();
  // Uniform in [min, maxExclusive); returns min when maxExclusive <= min.
  int Range(int min, int maxExclusive);
  // Uniform in [min, maxInclusive].
  float Range(float min, float maxInclusive);
  // Uniform in [0, 1], both ends included.
  float Value();
  Vector2 InsideUnitCircle();
  Vector3 OnUnitSphere();
  Vector3 InsideUnitSphere();

 private:
  std::uint64_t m_state = 0;
};

// The process-wide generator (main thread only). It starts from a fixed seed, so headless runs repeat.
namespace random {
inline constexpr std::uint64_t kDefaultSeed = 20240601;
Random& Global();
void InitState(std::uint64_t seed);
}  // namespace random

}  // namespace engine
