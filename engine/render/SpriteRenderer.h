#pragma once
// Draws a sprite as a quad in its node's XY plane, facing -z (towards a camera looking along +z):
// rect / pixelsPerUnit in size, placed so the sprite's pivot sits on the node. Sprites blend
// like other transparent renderers, ordered by sortingOrder and then back to front. Without a
// material of its own it draws with "Sprites/Default"; the sprite's texture is always the one
// sampled.
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine {

class SpriteRenderer : public Renderer {
  ENGINE_COMPONENT(SpriteRenderer, Renderer)
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = color::White;
  bool flipX = false;  // mirrors across the pivot
  bool flipY = false;

  // Corners in the node's space (bottom-left, top-left, top-right, bottom-right before any flip)
  // and their texture coordinates. False without a sprite.
  bool GetQuad(Vector3 corners[4], Vector2 uvs[4]) const;
  Bounds localBounds() const override;
};

}  // namespace engine
