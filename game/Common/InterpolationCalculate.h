#pragma once
// Functions and parametric curves through a few points in the plane: Newton interpolation,
// lines, parabolas and a piecewise-quadratic spline.
#include "Common/Curve.h"
#include "engine/math/Vector.h"

#include <functional>
#include <span>
#include <vector>

class InterpolationCalculate {
 public:
  using Function = std::function<float(float)>;

  int interpolation = 1;

  // The coefficients of the last evaluated parabola, kept for inspection.
  static inline float aT = 0.0f, bT = 0.0f, cT = 0.0f;

  // Newton's divided difference; repeated x values give 0 rather than a division by zero.
  static float DifferenceQuotient(std::span<const engine::Vector2> points);
  static Function NewtonInterpolation(std::vector<engine::Vector2> points);
  static Function LineFunction(engine::Vector2 p0, engine::Vector2 p1);
  // Empty (with the error line "点输入不合法！") when all three x are equal.
  static Function QuadraticFunction(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2);
  // Empty (with the same error line) without points.
  static Function QuadraticSplineInterpolation(std::vector<engine::Vector2> points);
  static Curve LineCurve(engine::Vector2 p0, engine::Vector2 p1);
  static float CalculateLineXLength(std::span<const engine::Vector2> points);
  static float CalculateSubLineXLength(std::span<const engine::Vector2> points, int fromIndex, int toIndex);
  // Counter-clockwise about origin; the axis is not used.
  static engine::Vector2 RotatePoint(engine::Vector2 src, engine::Vector2 origin, engine::Vector3 axis, float radian);
  static Curve CurveRotate(const Curve& curve, engine::Vector2 origin, engine::Vector2 axis, float radian);

  static inline const char* const kBadPoints = "点输入不合法！";
};
