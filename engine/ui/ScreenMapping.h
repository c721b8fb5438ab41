#pragma once
// Between screen pixels and a rectangle's local space, through the canvas the rectangle is on.
// The mapping is the plane of the rectangle, so rotated and scaled elements map exactly.
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace engine {

// With the canvas's screen mapping given (hit tests have it at hand).
bool ScreenToRectLocal(const RectTransform& rect, const Matrix4x4& screenFromWorld, const Vector2& screen,
                       Vector2& local);
// Through the rectangle's own canvas; false outside every canvas or for a degenerate transform.
bool ScreenToRectLocal(const RectTransform& rect, const Vector2& screen, Vector2& local);
// The screen pixel of a point in a rectangle's local space, through its own canvas; false outside
// every canvas. Scripted input aims at widgets with it.
bool RectLocalToScreen(const RectTransform& rect, const Vector2& local, Vector2& screen);
// Edges included.
bool RectContainsScreenPoint(const RectTransform& rect, const Matrix4x4& screenFromWorld, const Vector2& screen);
bool RectContainsScreenPoint(const RectTransform& rect, const Vector2& screen);

}  // namespace engine
