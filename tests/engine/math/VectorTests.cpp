/*
 * Checks the scalar helpers first and the vector helpers after them, with most cases at the edges:
 * wrap-around, empty or reversed ranges, steps that would overshoot and zero-length vectors. Exact
 * comparison is used where the function should hand back an input or a constant untouched, and a
 * tolerance where it computes a new value.
 */
#include "engine/math/Vector.h"

#include "support/MathExpect.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_math::Near;

TEST(Mathf, DeltaAngleTakesTheShortWayRound) {
  struct Case {
    float current, target, expected;
  };
  // Results lie in (-180, 180]. From 10 to 350 the difference of 340 becomes -20, and a half turn
  // is reported as +180 whichever sign the target has.
  for (const Case& c : {Case{10, 350, -20}, Case{350, 10, 20}, Case{0, 180, 180}, Case{0, -180, 180},
                        Case{0, 720 + 30, 30}, Case{-30, 30, 60}, Case{90, 90, 0}}) {
    EXPECT_FLOAT_EQ(mathf::DeltaAngle(c.current, c.target), c.expected) << c.current << " -> " << c.target;
  }
}

TEST(Mathf, RepeatWrapsIntoHalfOpenRange) {
  struct Case {
    float t, length, expected;
  };
  // Unlike std::fmod, which keeps the sign of t, a negative t wraps upwards: -10 becomes 350. A t
  // equal to the length gives 0.
  for (const Case& c : {Case{370, 360, 10}, Case{-10, 360, 350}, Case{360, 360, 0}, Case{-720, 360, 0},
                        Case{2.5f, 1, 0.5f}, Case{-0.25f, 1, 0.75f}}) {
    EXPECT_FLOAT_EQ(mathf::Repeat(c.t, c.length), c.expected) << c.t << " mod " << c.length;
  }
  // A tiny negative value is as close to 0 as to length; it must not come back as length itself.
  for (float t : {-1e-7f, -1e-9f, -1e-30f}) {
    // In float, 360 - 1e-7 rounds to 360, so adding the length alone would break the half-open
    // range.
    float r = mathf::Repeat(t, 360.0f);
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 360.0f) << t;
  }
}

TEST(Mathf, LerpAndInverseLerpClamp) {
  EXPECT_FLOAT_EQ(mathf::Lerp(10, 20, 0.25f), 12.5f);
  EXPECT_FLOAT_EQ(mathf::Lerp(10, 20, -1), 10);
  EXPECT_FLOAT_EQ(mathf::Lerp(10, 20, 2), 20);
  EXPECT_FLOAT_EQ(mathf::LerpUnclamped(10, 20, 2), 30);

  EXPECT_FLOAT_EQ(mathf::InverseLerp(10, 20, 12.5f), 0.25f);
  // (12.5 - 20) / (10 - 20) = 0.75, so the fraction is measured from the first bound even when it
  // is the larger.
  EXPECT_FLOAT_EQ(mathf::InverseLerp(20, 10, 12.5f), 0.75f);  // reversed range
  EXPECT_FLOAT_EQ(mathf::InverseLerp(10, 20, 5), 0);
  EXPECT_FLOAT_EQ(mathf::InverseLerp(10, 20, 25), 1);
  EXPECT_FLOAT_EQ(mathf::InverseLerp(5, 5, 5), 0);  // empty range, no division by zero
}

TEST(Mathf, MoveTowardsStopsAtTarget) {
  EXPECT_FLOAT_EQ(mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(mathf::MoveTowards(0, -10, 3), -3);
  // Only 1 is left to go, so the step of 3 is cut short.
  EXPECT_FLOAT_EQ(mathf::MoveTowards(9, 10, 3), 10);
}

TEST(Mathf, ApproximatelyScalesWithMagnitude) {
  EXPECT_TRUE(mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(mathf::Approximately(1.0f, 1.001f));
  // The gap of 0.5 is tiny relative to a million, though far larger than the 0.001 rejected above.
  EXPECT_TRUE(mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(mathf::Approximately(0.0f, 1e-6f));  // no absolute slack near zero
}

TEST(Vec, CrossFollowsRightUpForward) {
  // The order of the operands matters: swapping them would negate the result.
  EXPECT_TRUE(Near(vec::Cross(vec::Right, vec::Up), vec::Forward));
  EXPECT_TRUE(Near(vec::Cross(vec::Up, vec::Forward), vec::Right));
}

TEST(Vec, DegenerateInputsGiveZero) {
  // A length of 1e-6 counts as zero, since dividing by it would blow noise up into a direction.
  EXPECT_EQ(vec::Normalized(Vector3(1e-6f, 0, 0)), vec::Zero);
  EXPECT_EQ(vec::Normalized(Vector2(0, 0)), Vector2(0, 0));
  // A zero vector has no direction, and the angle is given as 0 rather than NaN.
  EXPECT_FLOAT_EQ(vec::Angle(vec::Zero, vec::Up), 0);
}

TEST(Vec, AngleMoveTowardsAndClampMagnitude) {
  EXPECT_FLOAT_EQ(vec::Angle(vec::Forward, vec::Right), 90);
  EXPECT_FLOAT_EQ(vec::Angle(vec::Forward, vec::Back), 180);
  EXPECT_NEAR(vec::Angle(Vector3(1, 1, 0), vec::Right * 5.0f), 45, 1e-4);

  EXPECT_TRUE(Near(vec::MoveTowards(vec::Zero, Vector3(10, 0, 0), 4), Vector3(4, 0, 0)));
  // The step of 4 is longer than the distance of 1, so the target itself comes back, hence the
  // exact comparison.
  EXPECT_EQ(vec::MoveTowards(vec::Zero, Vector3(1, 0, 0), 4), Vector3(1, 0, 0));

  // (3, 4, 0) has length 5 and is scaled by 1/5. The shorter vector below is already within the
  // limit and is returned unchanged.
  EXPECT_TRUE(Near(vec::ClampMagnitude(Vector3(3, 4, 0), 1), Vector3(0.6f, 0.8f, 0)));
  EXPECT_EQ(vec::ClampMagnitude(Vector3(0.3f, 0.4f, 0), 1), Vector3(0.3f, 0.4f, 0));
}
