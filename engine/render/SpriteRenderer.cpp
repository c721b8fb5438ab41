/*
 * Turns a sprite's pixel rect, pivot and flips into a flat quad around the node's origin, and
 * takes the local bounds from that same quad.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/ReflectionJson.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer) {
  ENGINE_FIELD(sprite);
  ENGINE_FIELD(color);
  ENGINE_FIELD(flipX);
  ENGINE_FIELD(flipY);
}

bool SpriteRenderer::GetQuad(Vector3 corners[4], Vector2 uvs[4]) const {
  if (!sprite) return false;
  float ppu = sprite->pixelsPerUnit > 0.0f ? sprite->pixelsPerUnit : 100.0f;
  // A 200x100 rect at 100 pixels per unit with a centred pivot spans (-1, -0.5) to (1, 0.5).
  Vector2 size = sprite->rect.size() / ppu;
  Vector2 lo = -sprite->pivot * size, hi = lo + size;
  Vector2 flip(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f);
  const Vector2 at[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
  Vector2 uvMin = sprite->uvMin(), uvMax = sprite->uvMax();
  const Vector2 uv[4] = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
  for (int i = 0; i < 4; ++i) {
    corners[i] = Vector3(at[i] * flip, 0.0f);
    uvs[i] = uv[i];
  }
  return true;
}

Bounds SpriteRenderer::localBounds() const {
  Vector3 corners[4];
  Vector2 uvs[4];
  if (!GetQuad(corners, uvs)) return Bounds();
  // Corners 0 and 2 are diagonal, and a flip can swap which one is lower, hence the min and max.
  return Bounds::FromMinMax(glm::min(corners[0], corners[2]), glm::max(corners[0], corners[2]));
}

}  // namespace engine
