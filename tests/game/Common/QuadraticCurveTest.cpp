/*
 * Checks curves drawn through given points: QuadraticCurve takes exactly three,
 * QuadraticCurveInterpolation a list of any length, and both return a Curve read with GetPoint(t)
 * for t from 0 to 1. Most checks measure distances to the given points, so they hold whatever
 * formula is used. A few values worked out by hand pin the exact shape and the pace of t.
 */
#include "Common/InterpolationCalculate.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using V = engine::Vector2;

float Distance(V a, V b) { return glm::length(a - b); }

// The parameter where a curve comes closest to a point, and how close.
std::pair<float, float> Nearest(const Curve& c, V p, int steps = 4000) {
  // Starting from infinity lets the first finite distance win, and the strict comparison keeps the
  // smallest t on a tie.
  std::pair<float, float> best{0.0f, INFINITY};
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    if (float d = Distance(c.GetPoint(t), p); d < best.second) best = {t, d};
  }
  return best;
}

TEST(QuadraticCurve, RunsFromTheFirstPointThroughTheMiddleToTheLastWithTClamped) {
  struct Case {
    const char* what;
    V p0, p1, p2;
  } cases[] = {
      {"an arch", V(-1, 0), V(0, 1), V(1, 0)},         {"turned and uneven", V(3, 1), V(5, 4), V(9, 2)},
      {"a sharp bend", V(0, 0), V(4, 1), V(0, 2)},     {"on one line", V(0, 0), V(1, 1), V(3, 3)},
      {"up a vertical", V(2, 0), V(2, 1), V(2, 5)},    {"folded back on a ray", V(1, 0), V(3, 0), V(2, 0)},
      {"a repeated point", V(0, 0), V(0, 0), V(2, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Curve curve = InterpolationCalculate::QuadraticCurve(c.p0, c.p1, c.p2);
    EXPECT_LT(Distance(curve.GetPoint(0.0f), c.p0), 1e-4f);
    EXPECT_LT(Distance(curve.GetPoint(1.0f), c.p2), 1e-4f);
    // The t at which the curve meets the middle point depends on the points, so it is searched
    // for. The tolerance allows for the gap between samples.
    EXPECT_LT(Nearest(curve, c.p1).second, 0.01f);
    EXPECT_EQ(curve.GetPoint(-0.5f), curve.GetPoint(0.0f));
    EXPECT_EQ(curve.GetPoint(1.5f), curve.GetPoint(1.0f));
    // Points on one line, folded back or repeated can make a length or slope zero; a division by
    // it would show up here as infinity or NaN.
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) EXPECT_TRUE(std::isfinite(curve.GetPoint(t).x)) << t;
  }
  // An arch already upright is the parabola itself: y = 1 - x^2, t along x.
  const Curve arch = InterpolationCalculate::QuadraticCurve(V(-1, 0), V(0, 1), V(1, 0));
  // At t 0.25, x is -1 + 0.25 * 2 = -0.5 and y is 1 - 0.25 = 0.75.
  EXPECT_LT(Distance(arch.GetPoint(0.25f), V(-0.5f, 0.75f)), 1e-5f);
  // Turned through a right angle, the curve turns with its points.
  const Curve turned = InterpolationCalculate::QuadraticCurve(V(0, -1), V(-1, 0), V(0, 1));
  // A quarter turn maps (x, y) to (-y, x), so the point (-0.5, 0.75) above becomes (-0.75, -0.5).
  EXPECT_LT(Distance(turned.GetPoint(0.25f), V(-0.75f, -0.5f)), 1e-5f);
}

TEST(QuadraticCurve, InterpolationPassesItsPointsInOrderByHorizontalLengthAndBendsSmoothly) {
  const std::vector<V> points{V(0, 0), V(1, 2), V(2, 1), V(4, 3), V(5, 0)};
  const Curve curve = InterpolationCalculate::QuadraticCurveInterpolation(points);
  // Each knot is the running sum over the total: 1/5, 2/5, 4/5, 5/5. Vertical distance does not
  // count.
  const float knots[] = {0.0f, 0.2f, 0.4f, 0.8f, 1.0f};  // x lengths 1, 1, 2, 1 of 5
  for (std::size_t i = 0; i < points.size(); ++i) EXPECT_LT(Distance(curve.GetPoint(knots[i]), points[i]), 1e-4f) << i;
  EXPECT_EQ(curve.GetPoint(-1.0f), curve.GetPoint(0.0f));
  EXPECT_EQ(curve.GetPoint(2.0f), curve.GetPoint(1.0f));

  // No jumps anywhere, and at every inner point the path leaves the way it came in.
  const float step = 1e-4f;
  // A step covers about 0.0005 in x, so the limit leaves room for steep stretches but not for a
  // jump.
  for (float t = step; t <= 1.0f; t += step)
    ASSERT_LT(Distance(curve.GetPoint(t), curve.GetPoint(t - step)), 0.01f) << t;
  // The end points are left out because they have a path on one side only.
  for (int i = 1; i < 4; ++i) {
    const V in = glm::normalize(curve.GetPoint(knots[i]) - curve.GetPoint(knots[i] - 1e-3f));
    const V out = glm::normalize(curve.GetPoint(knots[i] + 1e-3f) - curve.GetPoint(knots[i]));
    // A dot product of 0.995 allows a bend of nearly 6 degrees between the two directions.
    EXPECT_GT(glm::dot(in, out), 0.995f) << "at point " << i;
  }
}

TEST(QuadraticCurve, InterpolationOfFewPoints) {
  struct Case {
    std::vector<V> points;
    float t;
    V expected;
  } cases[] = {
      {{V(2, 3)}, 0.7f, V(2, 3)},
      {{V(0, 0), V(2, 4)}, 0.25f, V(0.5f, 1.0f)},
      {{V(0, 0), V(0, 4)}, 0.5f, V(0, 2)},  // one vertical: shared out by point count
      {{V(-1, 0), V(0, 1), V(1, 0)}, 0.25f, V(-0.5f, 0.75f)},
      {{V(0, 0), V(0, 1), V(0, 2), V(0, 3)}, 1.0f / 3.0f, V(0, 1)},
  };
  // With no horizontal extent there is no x length to divide by: two points at t 0.5 give the
  // midpoint, and four points at t 1/3 give the second one.
  for (const Case& c : cases)
    EXPECT_LT(Distance(InterpolationCalculate::QuadraticCurveInterpolation(c.points).GetPoint(c.t), c.expected), 1e-4f)
        << c.points.size() << " points at " << c.t;

  testing_support::LogCapture log;
  const Curve none = InterpolationCalculate::QuadraticCurveInterpolation({});
  // An empty list yields a Curve without a function and one log entry, so func tells whether the
  // curve can be evaluated.
  EXPECT_FALSE(none.func);
  EXPECT_EQ(log.texts(), std::vector<std::string>{"点输入不合法！"});
}

}  // namespace
