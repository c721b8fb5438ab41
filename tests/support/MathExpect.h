#pragma once
// Tolerant comparisons for vectors and rotations, as gtest predicates so failures print both sides.
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

namespace testing_math {

inline ::testing::AssertionResult Near(const engine::Vector3& a, const engine::Vector3& b, float tol = 1e-5f) {
  if (glm::length(a - b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

// Same rotation, whatever the sign of the quaternions: compares where each sends the basis vectors,
// which stays accurate for small differences (unlike the angle from a dot product).
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& a, const engine::Quaternion& b,
                                               float tol = 1e-5f) {
  for (const engine::Vector3& v : {engine::vec::Right, engine::vec::Up, engine::vec::Forward}) {
    if (auto r = Near(a * v, b * v, tol); !r) return r << " rotating (" << v.x << ", " << v.y << ", " << v.z << ")";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testing_math
