#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Sample {
  float t, expected;
};
void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
  for (const Sample& s : samples) EXPECT_NEAR(curve.Evaluate(s.t), s.expected, 1e-5) << "t=" << s.t;
}
}  // namespace

TEST(AnimationCurve, LinearIsAStraightLineClampedOutside) {
  ExpectSamples(AnimationCurve::Linear(1, 10, 3, 20),
                {{2, 15}, {1.5f, 12.5f}, {2.9f, 19.5f}, {1, 10}, {3, 20}, {0, 10}, {-100, 10}, {5, 20}});
}

TEST(AnimationCurve, EaseInOutIsSmoothstep) {
  ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 1),
                {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {0, 0}, {1, 1}, {-1, 0}, {2, 1}});
  // Stretched in time and value, still the same shape.
  ExpectSamples(AnimationCurve::EaseInOut(2, 10, 6, 30), {{3, 10 + 20 * 0.15625f}, {4, 20}});
}

TEST(AnimationCurve, DegenerateCurves) {
  ExpectSamples(AnimationCurve(), {{0, 0}, {5, 0}});
  ExpectSamples(AnimationCurve({Keyframe{2, 7}}), {{0, 7}, {2, 7}, {9, 7}});
  ExpectSamples(AnimationCurve::Constant(0, 5, 3), {{-1, 3}, {2.5f, 3}, {6, 3}});
  EXPECT_EQ(AnimationCurve::Linear(1, 4, 1, 8).length(), 1u);
  EXPECT_EQ(AnimationCurve::EaseInOut(1, 4, 1, 8).length(), 1u);
  EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 4, 1, 8).Evaluate(std::nanf("")), 4);

  // Keys of one value with flat or step tangents hold it exactly; a key of another value ends that.
  AnimationCurve held({Keyframe{0, 0.3f}, Keyframe{1, 0.3f, 0, kInf}, Keyframe{2, 0.3f}});
  for (float t : {0.25f, 1.7f}) EXPECT_EQ(held.Evaluate(t), 0.3f);
  held.AddKey(Keyframe{3, 1.0f});
  EXPECT_GT(held.Evaluate(2.5f), 0.3f);
}

// Tangents are slopes per unit time, so a segment longer than 1 must scale them by its length.
TEST(AnimationCurve, TangentsAreSlopesPerUnitTime) {
  ExpectSamples(AnimationCurve({Keyframe{0, 0, 0, 1}, Keyframe{4, 4, 1, 0}}), {{1, 1}, {2, 2}, {3.5f, 3.5f}});
  // A bump between two zero values: only the start's out-tangent (slope 4 over a 2-long segment) lifts it.
  AnimationCurve bulge({Keyframe{0, 0, 0, 4}, Keyframe{2, 0, 0, 0}});
  EXPECT_NEAR(bulge.Evaluate(0.5f), 4 * 2 * (0.25f * 0.25f * 0.25f - 2 * 0.25f * 0.25f + 0.25f), 1e-5);
}

TEST(AnimationCurve, InfiniteTangentHoldsThePreviousValue) {
  AnimationCurve steps({Keyframe{0, 1, 0, kInf}, Keyframe{1, 5, 0, 0}, Keyframe{2, 9, kInf, 0}});
  ExpectSamples(steps, {{0, 1}, {0.5f, 1}, {0.999f, 1}, {1, 5}, {1.5f, 5}, {1.999f, 5}, {2, 9}});
}

TEST(AnimationCurve, FindsTheRightSegmentAmongMany) {
  // A zigzag of straight segments: value alternates 0, 10, 0, 10 ... at whole times.
  AnimationCurve zigzag;
  for (int i = 0; i <= 20; ++i) {
    float slope = i % 2 == 0 ? 10.0f : -10.0f;
    zigzag.AddKey(Keyframe{float(i), i % 2 == 0 ? 0.0f : 10.0f, -slope, slope});
  }
  for (int i = 0; i < 20; ++i) {
    float expected = i % 2 == 0 ? 2.5f : 7.5f;
    EXPECT_NEAR(zigzag.Evaluate(i + 0.25f), expected, 1e-4) << i;
  }
}

TEST(AnimationCurve, KeysStaySortedAndTimesUnique) {
  AnimationCurve curve({Keyframe{2, 20}, Keyframe{0, 0}, Keyframe{1, 10}});
  EXPECT_EQ(curve.keys()[0].time, 0);
  EXPECT_EQ(curve.keys()[2].time, 2);

  EXPECT_EQ(curve.AddKey(Keyframe{1.5f, 15}), 2);
  EXPECT_EQ(curve.AddKey(Keyframe{-1, -10}), 0);
  EXPECT_EQ(curve.AddKey(Keyframe{3, 30}), 5);
  EXPECT_EQ(curve.AddKey(Keyframe{1, 99}), -1);
  ASSERT_EQ(curve.length(), 6u);
  for (std::size_t i = 1; i < curve.length(); ++i) EXPECT_LT(curve.keys()[i - 1].time, curve.keys()[i].time);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 10);  // the rejected key changed nothing
}
