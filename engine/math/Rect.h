#pragma once
// Axis-aligned rectangle from a corner (x, y) and a size. Width and height are expected to be
// non-negative; MinMaxRect builds one from its edges.
#include "engine/math/Vector.h"

namespace engine {

struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(const Vector2& position, const Vector2& size) : Rect(position.x, position.y, size.x, size.y) {}
  static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // Half-open: the min edges are inside, the max edges are not, so tiled rects never share a point.
  constexpr bool Contains(const Vector2& p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
  // Rects that only touch along an edge do not overlap.
  constexpr bool Overlaps(const Rect& o) const { return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax(); }

  // (0, 0) is the min corner and (1, 1) the max corner; both directions clamp to the rect.
  static Vector2 NormalizedToPoint(const Rect& r, const Vector2& normalized) {
    return {mathf::Lerp(r.x, r.xMax(), normalized.x), mathf::Lerp(r.y, r.yMax(), normalized.y)};
  }
  static Vector2 PointToNormalized(const Rect& r, const Vector2& point) {
    return {mathf::InverseLerp(r.x, r.xMax(), point.x), mathf::InverseLerp(r.y, r.yMax(), point.y)};
  }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
