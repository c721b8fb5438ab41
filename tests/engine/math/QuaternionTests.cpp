/*
 * Pins down the rotation conventions: angles in degrees, a left-handed basis, and Euler turns
 * applied about z, then x, then y. Euler angles, axis-angle products and look directions are
 * turned into quaternions and checked by what they do to basis vectors or against another way of
 * building the same turn. SameRotation is used where sign or rounding may differ, since q and -q
 * are the same rotation. The edge cases are gimbal lock, zero or vertical look directions,
 * opposite vectors and interpolation outside 0 to 1.
 */
#include "engine/math/Quaternion.h"

#include "support/MathExpect.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_math::Near;
using testing_math::SameRotation;

TEST(Quat, EulerTurnsBasisVectorsLeftHanded) {
  struct Case {
    Vector3 euler, in, out;
  };
  for (const Case& c : {
           Case{{0, 90, 0}, vec::Forward, vec::Right},
           Case{{90, 0, 0}, vec::Forward, vec::Down},
           Case{{0, 0, 90}, vec::Right, vec::Up},
           Case{{0, -90, 0}, vec::Forward, vec::Left},
           // Order shows here: z, then x, then y. x=90 sends forward down; y then leaves it there.
           Case{{90, 90, 0}, vec::Forward, vec::Down},
           // z=90 sends up to left; y=90 then sends left to forward.
           Case{{0, 90, 90}, vec::Up, vec::Forward},
       }) {
    EXPECT_TRUE(Near(quat::Euler(c.euler) * c.in, c.out)) << c.euler.x << ", " << c.euler.y << ", " << c.euler.z;
  }
}

TEST(Quat, EulerComposesZThenXThenY) {
  for (const Vector3& e : {Vector3(10, 20, 30), Vector3(-45, 130, 75), Vector3(80, -170, 300)}) {
    // A quaternion product acts from right to left on a vector, so the z turn written last is
    // applied first.
    Quaternion composed =
        quat::AngleAxis(e.y, vec::Up) * quat::AngleAxis(e.x, vec::Right) * quat::AngleAxis(e.z, vec::Forward);
    EXPECT_EQ(quat::Euler(e), composed);  // to the last bit: curves and templates give the same poses
    Vector3 v(0.3f, -0.5f, 0.8f);
    // Turning the vector one axis at a time checks the order without relying on the quaternion
    // product.
    Vector3 stepwise = quat::AngleAxis(e.z, vec::Forward) * v;
    stepwise = quat::AngleAxis(e.x, vec::Right) * stepwise;
    stepwise = quat::AngleAxis(e.y, vec::Up) * stepwise;
    EXPECT_TRUE(Near(quat::Euler(e) * v, stepwise));
  }
}

TEST(Quat, EulerAnglesReadBackNormalised) {
  struct Case {
    Vector3 in, out;
  };
  // Angles read back in [0, 360), so -10 becomes 350 and 400 becomes 40. At x = 90 only y - z can
  // be recovered, so (90, 30, 20) gives y = 30 - 20 = 10 and z = 0; at x = 270 it is the sum, 50.
  for (const Case& c : {
           Case{{0, 0, 0}, {0, 0, 0}},
           Case{{10, 20, 30}, {10, 20, 30}},
           Case{{-10, -20, -30}, {350, 340, 330}},
           Case{{400, 380, 370}, {40, 20, 10}},
           Case{{0, 180, 0}, {0, 180, 0}},
           Case{{0, 0, 180}, {0, 0, 180}},
           Case{{45, -90, 720}, {45, 270, 0}},
           Case{{-360, 359, -1}, {0, 359, 359}},
           // Gimbal lock: z is folded into y (y - z looking straight down, y + z straight up).
           Case{{90, 30, 20}, {90, 10, 0}},
           Case{{270, 30, 20}, {270, 50, 0}},
           Case{{-90, 10, 0}, {270, 10, 0}},
           Case{{90, 0, 0}, {90, 0, 0}},
       }) {
    Vector3 e = quat::EulerAngles(quat::Euler(c.in));
    EXPECT_TRUE(Near(e, c.out, 1e-3f)) << "from (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")";
  }
}

// x outside [-90, 90] and angles near gimbal lock read back as other triples; they must still be the same turn.
TEST(Quat, EulerAnglesReproduceTheRotation) {
  // The values close in on 90 and 270 from both sides, down to 0.001 degrees, where the gimbal
  // lock branch has to take over without a jump. For x past 90, another triple describes the same
  // turn: (120, 30, 20) equals (60, 210, 200).
  for (float x : {120.0f, 180.0f, 89.0f, 89.8f, 89.9f, 89.99f, 89.999f, 90.001f, 90.26f, 269.9f, 270.1f, 270.3f}) {
    for (const Vector2& yz : {Vector2(30, 20), Vector2(200, 300), Vector2(-75, 10)}) {
      Quaternion q = quat::Euler(x, yz.x, yz.y);
      Vector3 e = quat::EulerAngles(q);
      EXPECT_TRUE(SameRotation(quat::Euler(e), q, 2e-5f)) << "x=" << x << " y=" << yz.x << " z=" << yz.y;
      for (float a : {e.x, e.y, e.z}) {
        EXPECT_GE(a, 0.0f);
        // The upper bound is strict: a tiny negative angle plus 360 can round to 360 itself in
        // float, and that has to come back as 0.
        EXPECT_LT(a, 360.0f);
      }
    }
  }
}

TEST(Quat, LookRotationAimsForwardAndKeepsUp) {
  EXPECT_TRUE(SameRotation(quat::LookRotation(vec::Forward), quat::Identity()));
  EXPECT_TRUE(SameRotation(quat::LookRotation(vec::Right), quat::Euler(0, 90, 0)));
  // A zero direction gives no aim at all, and the result is the identity rather than NaN.
  EXPECT_TRUE(SameRotation(quat::LookRotation(vec::Zero), quat::Identity()));

  Vector3 dir = vec::Normalized(Vector3(1, 2, -3));
  // The direction is passed at length 5 to show that only where it points matters.
  Quaternion q = quat::LookRotation(dir * 5.0f);
  EXPECT_TRUE(Near(q * vec::Forward, dir));
  Vector3 up = q * vec::Up;
  EXPECT_NEAR(glm::dot(up, dir), 0, 1e-5);
  EXPECT_GT(up.y, 0);
  EXPECT_NEAR(glm::dot(q * vec::Right, vec::Up), 0, 1e-5);  // no roll: right stays level

  // Looking along up itself still gives a proper rotation aimed that way.
  for (const Vector3& f : {vec::Up, vec::Down}) {
    // With forward parallel to up, their cross product is zero and gives no right axis, so another
    // one has to be chosen. The length check catches a collapsed or NaN result.
    Quaternion straight = quat::LookRotation(f);
    EXPECT_TRUE(Near(straight * vec::Forward, f));
    EXPECT_NEAR(glm::length(straight), 1, 1e-5);
  }
}

TEST(Quat, FromToRotationMapsFromOntoTo) {
  struct Case {
    Vector3 from, to;
  };
  // The last two pairs are opposite vectors, whose cross product is zero, so any perpendicular
  // axis will do for the half turn. The third pair differs only in length and needs no turn.
  for (const Case& c : {Case{vec::Forward, vec::Right}, Case{Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)},
                        Case{vec::Up, vec::Up * 3.0f}, Case{vec::Right, vec::Left}, Case{vec::Up, vec::Down}}) {
    EXPECT_TRUE(Near(quat::FromToRotation(c.from, c.to) * vec::Normalized(c.from), vec::Normalized(c.to)));
  }
}

TEST(Quat, InterpolationEndpointsAndClamping) {
  Quaternion a = quat::Euler(10, 20, 30), b = quat::Euler(-40, 100, 5);
  // Both functions share one signature, so the same checks run through a pointer to each.
  for (auto lerp : {&quat::Lerp, &quat::Slerp}) {
    EXPECT_TRUE(SameRotation(lerp(a, b, 0), a));
    EXPECT_TRUE(SameRotation(lerp(a, b, 1), b));
    EXPECT_TRUE(SameRotation(lerp(a, b, -1), a));
    EXPECT_TRUE(SameRotation(lerp(a, b, 2), b));
    // -b is the same rotation as b but lies on the far side of the 4D sphere. Without flipping the
    // sign when the dot product is negative, the blend would take the long way round.
    EXPECT_TRUE(SameRotation(lerp(a, -b, 0.5f), lerp(a, b, 0.5f)));  // short way round either sign
  }
  Quaternion quarter = quat::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(quat::Slerp(quat::Identity(), quarter, 0.5f), quat::Euler(0, 45, 0)));
  // Twice the way to a 90 degree turn is 180 degrees.
  EXPECT_TRUE(SameRotation(quat::SlerpUnclamped(quat::Identity(), quarter, 2), quat::Euler(0, 180, 0)));
  // Lerp agrees with Slerp here because t is one half: the midpoint of the chord points at the
  // midpoint of the arc. At other values between the ends the two differ.
  EXPECT_TRUE(SameRotation(quat::Lerp(quat::Identity(), quarter, 0.5f), quat::Euler(0, 45, 0)));
}

TEST(Quat, AngleAndRotateTowards) {
  EXPECT_NEAR(quat::Angle(quat::Identity(), quat::Euler(0, 90, 0)), 90, 1e-3);
  // From 350 to 10 the short way passes through 0, giving 20 and not 340.
  EXPECT_NEAR(quat::Angle(quat::Euler(0, 350, 0), quat::Euler(0, 10, 0)), 20, 1e-3);

  Quaternion to = quat::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(quat::RotateTowards(quat::Identity(), to, 30), quat::Euler(0, 30, 0)));
  EXPECT_TRUE(SameRotation(quat::RotateTowards(quat::Identity(), to, 500), to));  // no overshoot
}
