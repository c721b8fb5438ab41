/*
 * Builds callable functions y(x) and parametric curves that map t to a point, all from a few given
 * points. The curves rest on the functions: a three-point curve turns its points into a frame
 * where a parabola fits, evaluates it there and turns the result back. Longer curves blend
 * neighbouring three-point curves, and straight paths replace shapes that no parabola can follow.
 * The returned callables own copies of their points, but evaluating a parabola also writes the
 * shared aT, bT and cT.
 */
#include "Common/InterpolationCalculate.h"

#include "UtilityShared/GameDebug.h"

#include <algorithm>
#include <cmath>

// Ignores x: whatever t held is replaced by a single 0, and the result is a single 0 too.
std::vector<float> Curve::GetPoint(float /*x*/, std::vector<float>& t) const {
  t = {0.0f};
  return {0.0f};
}

// Recurses on the points without the last and without the first, so the number of calls roughly
// doubles with each added point. For (0,0), (1,1), (2,4) the two halves give 1 and 3, and the
// result is (1 - 3) / (0 - 2) = 1.
float InterpolationCalculate::DifferenceQuotient(std::span<const engine::Vector2> points) {
  const std::size_t n = points.size();
  if (n == 0) return 0.0f;
  if (n == 1) return points[0].y;
  if (points[0].x == points[n - 1].x) return 0.0f;
  if (n == 2) return (points[0].y - points[1].y) / (points[0].x - points[1].x);
  return (DifferenceQuotient(points.first(n - 1)) - DifferenceQuotient(points.subspan(1))) /
         (points[0].x - points[n - 1].x);
}

InterpolationCalculate::Function InterpolationCalculate::NewtonInterpolation(std::vector<engine::Vector2> points) {
  return [points = std::move(points)](float x) {
    if (points.empty()) return 0.0f;
    float result = points[0].y;
    float product = 1.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
      // The product gathers (x - x0)(x - x1) and so on, one factor per term. With (0,0), (1,1),
      // (2,4) and x = 3 the terms are 3 * 1 and 6 * 1, which gives 9. The quotients are worked out
      // again on every call.
      product *= x - points[i - 1].x;
      result += product * DifferenceQuotient(std::span<const engine::Vector2>(points).first(i + 1));
    }
    return result;
  };
}

// The two x values must differ, since the slope divides by their difference.
InterpolationCalculate::Function InterpolationCalculate::LineFunction(engine::Vector2 p0, engine::Vector2 p1) {
  const float k = (p1.y - p0.y) / (p1.x - p0.x);
  return [p0, k](float x) { return p0.y - p0.x * k + k * x; };
}

InterpolationCalculate::Function InterpolationCalculate::QuadraticFunction(engine::Vector2 p0, engine::Vector2 p1,
                                                                           engine::Vector2 p2) {
  if (p0.x == p1.x && p1.x == p2.x) {
    GameDebug::LogError(kBadPoints);
    return {};
  }
  // With two points on one vertical the parabola gives way to a line, through a pair whose x
  // values do differ. When p0 shares its x with another point, p0 is the one left out.
  if (p0.x == p1.x || p0.x == p2.x) return LineFunction(p1, p2);
  if (p1.x == p2.x) return LineFunction(p0, p1);
  return [p0, p1, p2](float x) {
    // D equals (x1 - x0)(x2 - x0)(x2 - x1) in the points' plain x values, while the x0, x1 and x2
    // below are their squares. For (0,1), (1,3), (2,7) D is 2, b = (12 - 3 - 7) / 2 = 1, c = 1 and
    // a = 1.
    const float D = p2.x * (p1.x * p2.x) - p2.x * (p0.x * p2.x) - p1.x * (p1.x * p2.x) + p0.x * (p0.x * p2.x) +
                    p1.x * (p0.x * p1.x) - p0.x * (p0.x * p1.x);
    const float x0 = p0.x * p0.x, x1 = p1.x * p1.x, x2 = p2.x * p2.x;
    const float b = D == 0.0f ? 0.0f : (p1.y * (x2 - x0) + p0.y * (x1 - x2) + (x0 - x1) * p2.y) / D;
    const float u0 = p0.y - p0.x * b;
    const float u1 = p1.y - p1.x * b;
    // c from two points whose x differ in square: p0 and p1 at x and -x would divide by zero.
    const float c = x1 != x0 ? (x1 * u0 - x0 * u1) / (x1 - x0) : (x2 * u0 - x0 * (p2.y - p2.x * b)) / (x2 - x0);
    float a = 0.0f;
    // Solving for a divides by a squared x, so the first point that is not at x = 0 is used.
    if (p0.x != 0.0f)
      a = (u0 - c) / x0;
    else if (p1.x != 0.0f)
      a = (u1 - c) / x1;
    else if (p2.x != 0.0f)
      a = (p2.y - p2.x * b - c) / x2;
    // Each evaluated parabola overwrites these shared values, including those inside splines and
    // curves. The line fallbacks leave them alone.
    aT = a;
    bT = b;
    cT = c;
    return a * x * x + b * x + c;
  };
}

InterpolationCalculate::Function InterpolationCalculate::QuadraticSplineInterpolation(
    std::vector<engine::Vector2> points) {
  if (points.empty()) {
    GameDebug::LogError(kBadPoints);
    return {};
  }
  std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
  if (points.size() == 1) return [](float x) { return x; };
  if (points.size() == 2) return LineFunction(points[0], points[1]);
  return [p = std::move(points)](float x) {
    const int n = static_cast<int>(p.size());
    int a = n - 1;
    // Searching from the end picks the last of several points with equal x. Inside the range the
    // next point's x is therefore strictly greater, and the division for k below has a non-zero
    // divisor.
    for (int i = n - 1; i >= 0; --i)
      if (x >= p[i].x) {
        a = i;
        break;
      }
    // Three points on one vertical have no parabola: the middle one's height stands in.
    auto parabola = [&](int i) {
      Function f = QuadraticFunction(p[i], p[i + 1], p[i + 2]);
      return f ? f(x) : p[i + 1].y;
    };
    // Parabola i covers points i to i + 2, so a middle stretch lies under two of them. With points
    // at x = 0, 1, 2, 3 and input 1.25, a is 1 and k is 0.25: three quarters of parabola 0 and one
    // quarter of parabola 1.
    const float first = parabola(a < 1 ? 0 : (a + 1 < n ? a - 1 : n - 3));
    if (a + 2 >= n) return first;
    const float second = parabola(a);
    const float k = std::clamp((x - p[a].x) / (p[a + 1].x - p[a].x), 0.0f, 1.0f);
    return first + (second - first) * k;
  };
}

Curve InterpolationCalculate::LineCurve(engine::Vector2 p0, engine::Vector2 p1) {
  Curve curve;
  Function line = LineFunction(p0, p1);
  curve.func = [p0, p1, line](float t) {
    const float x = p0.x + (p1.x - p0.x) * std::clamp(t, 0.0f, 1.0f);
    return engine::Vector2(x, line(x));
  };
  return curve;
}

namespace {

// A three-point curve and its parameter at the middle point, where the blend of neighbouring
// curves meets it.
struct ThreePointCurve {
  Curve curve;
  float middle = 0.5f;
};

// p0 to p1 to p2 in straight lines, t shared out by length.
ThreePointCurve Polyline(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2) {
  const float first = glm::length(p1 - p0), total = first + glm::length(p2 - p1);
  ThreePointCurve result;
  // With legs of length 3 and 1 the middle is 0.75, so t = 0.875 lies halfway along the second
  // leg. Coinciding points give a middle of 0 or 1, and the checks in the function keep those from
  // dividing by zero.
  result.middle = total > 0.0f ? first / total : 0.5f;
  result.curve.func = [p0, p1, p2, middle = result.middle](float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= middle) return middle > 0.0f ? p0 + (p1 - p0) * (t / middle) : p1;
    return middle < 1.0f ? p1 + (p2 - p1) * ((t - middle) / (1.0f - middle)) : p1;
  };
  return result;
}

ThreePointCurve BuildQuadraticCurve(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2) {
  const engine::Vector2 a = p0 - p1, b = p2 - p1;
  const float la = glm::length(a), lb = glm::length(b);
  if (la == 0.0f || lb == 0.0f) return Polyline(p0, p1, p2);
  // The sum of the two unit vectors points along the bisector whatever the leg lengths. Both
  // lengths must be non-zero, which the check above ensures.
  engine::Vector2 bisector = a / la + b / lb;
  // A straight angle has two bisectors; either turns the line level.
  if (glm::length(bisector) < 1e-6f) bisector = engine::Vector2(-a.y, a.x);
  // Turning by this angle brings the bisector to 1.5 pi, straight down. The legs then fall on
  // opposite sides of p1, so their x values have opposite signs unless both legs lie on one ray.
  const float turn = 1.5f * engine::mathf::PI - std::atan2(bisector.y, bisector.x);
  const engine::Vector3 axis(0.0f, 0.0f, 1.0f);
  // The turned frame, with p1 at its origin.
  const engine::Vector2 r0 = InterpolationCalculate::RotatePoint(p0, p1, axis, turn) - p1;
  const engine::Vector2 r2 = InterpolationCalculate::RotatePoint(p2, p1, axis, turn) - p1;
  // Equal x on both sides: p0 and p2 lie on one ray from p1, and no parabola goes through them.
  if (std::fabs(r2.x - r0.x) < 1e-6f * (la + lb)) return Polyline(p0, p1, p2);
  const InterpolationCalculate::Function parabola =
      InterpolationCalculate::QuadraticFunction(r0, engine::Vector2(0.0f), r2);
  ThreePointCurve result;
  // The t at which x reaches 0, where p1 sits: ends at -1 and 3 give 1 / 4 = 0.25.
  result.middle = -r0.x / (r2.x - r0.x);
  result.curve.func = [parabola, r0, r2, p1, turn, axis](float t) {
    const float x = r0.x + (r2.x - r0.x) * std::clamp(t, 0.0f, 1.0f);
    return InterpolationCalculate::RotatePoint(engine::Vector2(x, parabola(x)) + p1, p1, axis, -turn);
  };
  return result;
}

}  // namespace

Curve InterpolationCalculate::QuadraticCurve(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2) {
  return BuildQuadraticCurve(p0, p1, p2).curve;
}

Curve InterpolationCalculate::QuadraticCurveInterpolation(std::vector<engine::Vector2> points) {
  if (points.empty()) {
    GameDebug::LogError(kBadPoints);
    return {};
  }
  const std::size_t n = points.size();
  if (n == 1) return Polyline(points[0], points[0], points[0]).curve;
  // Doubling the first point makes the first leg empty, so t runs evenly along the one line.
  if (n == 2) return Polyline(points[0], points[0], points[1]).curve;
  if (n == 3) return QuadraticCurve(points[0], points[1], points[2]);

  // The share of t each stretch between neighbouring points takes, and where each stretch starts.
  std::vector<float> starts(n);
  const float total = CalculateLineXLength(points);
  // Points at x = 0, 1, 3, 4 give starts 0, 0.25, 0.75 and 1. Moving back in x adds length as
  // well, so the starts do not decrease.
  for (std::size_t i = 1; i < n; ++i)
    starts[i] = total > 0.0f ? CalculateSubLineXLength(points, 0, static_cast<int>(i)) / total
                             : static_cast<float>(i) / static_cast<float>(n - 1);
  // curves[i] runs through points i, i + 1 and i + 2.
  std::vector<ThreePointCurve> curves;
  for (std::size_t i = 0; i + 2 < n; ++i)
    curves.push_back(BuildQuadraticCurve(points[i], points[i + 1], points[i + 2]));

  Curve result;
  result.func = [starts = std::move(starts), curves = std::move(curves), last = points.back()](float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const std::size_t stretches = starts.size() - 1;
    std::size_t i = 0;
    while (i + 1 < stretches && t >= starts[i + 1]) ++i;
    const float length = starts[i + 1] - starts[i];
    if (length <= 0.0f) return last;  // only the last stretch can be picked with no length
    const float u = std::clamp((t - starts[i]) / length, 0.0f, 1.0f);
    // The curve that ends this stretch at its middle point, and the one that starts it there.
    const ThreePointCurve* ending = i > 0 ? &curves[i - 1] : nullptr;
    // The first stretch has no ending curve and the last no starting one. With at least four
    // points here, every stretch has one or the other.
    const ThreePointCurve* starting = i < curves.size() ? &curves[i] : nullptr;
    auto onEnding = [&] { return ending->curve.GetPoint(ending->middle + (1.0f - ending->middle) * u); };
    auto onStarting = [&] { return starting->curve.GetPoint(starting->middle * u); };
    if (!ending) return onStarting();
    if (!starting) return onEnding();
    // In the example with starts 0, 0.25, 0.75, 1, t = 0.5 falls in stretch 1 with u = 0.5, and w
    // = 0.25 * 2 = 0.5 mixes both curves equally.
    const float w = u * u * (3.0f - 2.0f * u);  // no slope at either end, so the turn is smooth
    return onEnding() * (1.0f - w) + onStarting() * w;
  };
  return result;
}

float InterpolationCalculate::CalculateLineXLength(std::span<const engine::Vector2> points) {
  return CalculateSubLineXLength(points, 0, static_cast<int>(points.size()) - 1);
}

float InterpolationCalculate::CalculateSubLineXLength(std::span<const engine::Vector2> points, int fromIndex,
                                                      int toIndex) {
  // This must come before the clamps, whose upper bound would be -1 without points. A range that
  // is empty or runs backwards adds up to 0.
  if (points.empty()) return 0.0f;
  const int last = static_cast<int>(points.size()) - 1;
  fromIndex = std::clamp(fromIndex, 0, last);
  toIndex = std::clamp(toIndex, 0, last);
  float length = 0.0f;
  for (int i = fromIndex; i < toIndex; ++i) length += std::fabs(points[i + 1].x - points[i].x);
  return length;
}

engine::Vector2 InterpolationCalculate::RotatePoint(engine::Vector2 src, engine::Vector2 origin,
                                                    engine::Vector3 /*axis*/, float radian) {
  const engine::Vector2 d = src - origin;
  const float r = std::sqrt(d.x * d.x + d.y * d.y);
  // atan2 also answers straight below the origin, where a fixed pi/2 would flip the point.
  const float alpha = std::atan2(d.y, d.x);
  return origin + r * engine::Vector2(std::cos(alpha + radian), std::sin(alpha + radian));
}

Curve InterpolationCalculate::CurveRotate(const Curve& curve, engine::Vector2 origin, engine::Vector2 /*axis*/,
                                          float radian) {
  Curve rotated;
  // The source curve is captured by value, so the rotated one does not depend on the caller's
  // object staying alive.
  rotated.func = [source = curve, origin, radian](float t) {
    return RotatePoint(source.GetPoint(t), origin, engine::Vector3(0.0f, 0.0f, 1.0f), radian);
  };
  return rotated;
}
