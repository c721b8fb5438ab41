/*
 * Converts points between screen pixels and a rectangle's local plane by combining the canvas's
 * screen mapping with the rectangle's world matrix. The overloads without a matrix look up the
 * nearest canvas and fail when there is none. The containment test converts the point to local
 * space first, so it stays a plain range check for rotated rectangles.
 */
#include "engine/ui/ScreenMapping.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine {

namespace {
const Matrix4x4* MappingOf(const RectTransform& rect) {
  const Canvas* canvas = rect.node() ? Canvas::NearestTo(rect.node()) : nullptr;
  return canvas ? &canvas->screenFromWorld() : nullptr;
}
}  // namespace

bool ScreenToRectLocal(const RectTransform& rect, const Matrix4x4& screenFromWorld, const Vector2& screen,
                       Vector2& local) {
  const Matrix4x4 m = screenFromWorld * rect.localToWorldMatrix();
  // Local (x, y, 0) lands on screen at m[0].xy * x + m[1].xy * y + m[3].xy.
  const float a = m[0].x, b = m[1].x, c = m[0].y, d = m[1].y;
  // Inverts the 2 by 2 part by its determinant. With scale 2 and offset (100, 50), screen point
  // (120, 60) gives s = (20, 10), det = 4 and local (10, 5).
  const float det = a * d - b * c;
  // A plane scaled to nothing or seen edge-on has no inverse; `local` is then left unwritten.
  if (std::fabs(det) < 1e-12f) return false;
  const Vector2 s = screen - Vector2(m[3].x, m[3].y);
  local = {(d * s.x - b * s.y) / det, (a * s.y - c * s.x) / det};
  return true;
}

bool ScreenToRectLocal(const RectTransform& rect, const Vector2& screen, Vector2& local) {
  const Matrix4x4* mapping = MappingOf(rect);
  return mapping && ScreenToRectLocal(rect, *mapping, screen, local);
}

bool RectLocalToScreen(const RectTransform& rect, const Vector2& local, Vector2& screen) {
  const Matrix4x4* mapping = MappingOf(rect);
  if (!mapping) return false;
  const Vector4 p = *mapping * rect.localToWorldMatrix() * Vector4(local.x, local.y, 0.0f, 1.0f);
  screen = {p.x, p.y};
  return true;
}

bool RectContainsScreenPoint(const RectTransform& rect, const Matrix4x4& screenFromWorld, const Vector2& screen) {
  Vector2 p;
  if (!ScreenToRectLocal(rect, screenFromWorld, screen, p)) return false;
  const RectTransform::Rect r = rect.rect();
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

bool RectContainsScreenPoint(const RectTransform& rect, const Vector2& screen) {
  const Matrix4x4* mapping = MappingOf(rect);
  return mapping && RectContainsScreenPoint(rect, *mapping, screen);
}

}  // namespace engine
