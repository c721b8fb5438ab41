#include "engine/math/Random.h"

#include <cmath>

namespace engine {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;  // must be odd
}  // namespace

// Standard PCG32 seeding: step once from zero, add the seed, step again.
Random::Random(std::uint64_t seed) {
  NextUInt();
  m_state += seed;
  NextUInt();
}

std::uint32_t Random::NextUInt() {
  std::uint64_t old = m_state;
  m_state = old * kMultiplier + kIncrement;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Computed in 64 bits: the span of [INT_MIN, INT_MAX) still fits in 32 unsigned bits.
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Reject the low values that would make the modulo favour small results.
  std::uint32_t threshold = (0u - span) % span;
  std::uint32_t r;
  do r = NextUInt();
  while (r < threshold);
  return static_cast<int>(static_cast<std::int64_t>(min) + r % span);
}

float Random::Value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float maxInclusive) {
  float v = min + (maxInclusive - min) * Value();
  // Rounding can step just past an end.
  return min <= maxInclusive ? mathf::Clamp(v, min, maxInclusive) : mathf::Clamp(v, maxInclusive, min);
}

// Rejection sampling keeps the results to + - * / and sqrt, which round the same everywhere.
// Braced initialisers fix the order of the draws (x first), which plain arguments would not.
Vector2 Random::InsideUnitCircle() {
  while (true) {
    Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector3 Random::InsideUnitSphere() {
  while (true) {
    Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector3 Random::OnUnitSphere() {
  while (true) {
    Vector3 p = InsideUnitSphere();
    float sq = glm::dot(p, p);
    if (sq > 1e-6f) return p / std::sqrt(sq);  // tiny vectors would lose their direction
  }
}

namespace random {
Random& Global() {
  static Random instance(kDefaultSeed);
  return instance;
}
void InitState(std::uint64_t seed) { Global() = Random(seed); }
}  // namespace random

}  // namespace engine
