#include "Common/InterpolationCalculate.h"

#include "UtilityShared/GameDebug.h"

#include <algorithm>
#include <cmath>

std::vector<float> Curve::GetPoint(float /*x*/, std::vector<float>& t) const {
  t = {0.0f};
  return {0.0f};
}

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
      product *= x - points[i - 1].x;
      result += product * DifferenceQuotient(std::span<const engine::Vector2>(points).first(i + 1));
    }
    return result;
  };
}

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
  if (p0.x == p1.x || p0.x == p2.x) return LineFunction(p1, p2);
  if (p1.x == p2.x) return LineFunction(p0, p1);
  return [p0, p1, p2](float x) {
    const float D = p2.x * (p1.x * p2.x) - p2.x * (p0.x * p2.x) - p1.x * (p1.x * p2.x) + p0.x * (p0.x * p2.x) +
                    p1.x * (p0.x * p1.x) - p0.x * (p0.x * p1.x);
    const float x0 = p0.x * p0.x, x1 = p1.x * p1.x, x2 = p2.x * p2.x;
    const float b = D == 0.0f ? 0.0f : (p1.y * (x2 - x0) + p0.y * (x1 - x2) + (x0 - x1) * p2.y) / D;
    const float u0 = p0.y - p0.x * b;
    const float u1 = p1.y - p1.x * b;
    const float c = (x1 * u0 - x0 * u1) / (x1 - x0);
    float a = 0.0f;
    if (p0.x != 0.0f)
      a = (u0 - c) / x0;
    else if (p1.x != 0.0f)
      a = (u1 - c) / x1;
    else if (p2.x != 0.0f)
      a = (p2.y - p2.x * b - c) / x2;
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

float InterpolationCalculate::CalculateLineXLength(std::span<const engine::Vector2> points) {
  return CalculateSubLineXLength(points, 0, static_cast<int>(points.size()) - 1);
}

float InterpolationCalculate::CalculateSubLineXLength(std::span<const engine::Vector2> points, int fromIndex,
                                                      int toIndex) {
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
  rotated.func = [source = curve, origin, radian](float t) {
    return RotatePoint(source.GetPoint(t), origin, engine::Vector3(0.0f, 0.0f, 1.0f), radian);
  };
  return rotated;
}
