#pragma once
// Functions and parametric curves through a few points in the plane: Newton interpolation,
// lines, parabolas, a piecewise-quadratic spline and blended parabola curves.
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
  // From p0 (t = 0) through p1 to p2 (t = 1; t is clamped): the parabola through the three points
  // in a frame turned about p1 until the bisector of the angle p0-p1-p2 points straight down, with
  // t running along that frame's x axis. Points that give no such parabola (two of them the same,
  // or p0 and p2 on one ray from p1) give the straight path p0-p1-p2.
  static Curve QuadraticCurve(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2);
  // Through every point in order, t from 0 to 1 shared out by horizontal path length (a vertical
  // stretch takes no t; by point count when all points stand on one vertical). Between two points
  // it blends the three-point curves through their neighbours, each weighted towards the end it
  // belongs to, so the path turns smoothly at every point. Empty (with the error line
  // "点输入不合法！") without points.
  static Curve QuadraticCurveInterpolation(std::vector<engine::Vector2> points);
  static float CalculateLineXLength(std::span<const engine::Vector2> points);
  static float CalculateSubLineXLength(std::span<const engine::Vector2> points, int fromIndex, int toIndex);
  // Counter-clockwise about origin; the axis is not used.
  static engine::Vector2 RotatePoint(engine::Vector2 src, engine::Vector2 origin, engine::Vector3 axis, float radian);
  static Curve CurveRotate(const Curve& curve, engine::Vector2 origin, engine::Vector2 axis, float radian);

  static inline const char* const kBadPoints = "点输入不合法！";
};
