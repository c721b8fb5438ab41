#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws its node's MeshFilter mesh, submesh i with material slot i.
class MeshRenderer : public Renderer {
  ENGINE_COMPONENT(MeshRenderer, Renderer)
 public:
  Bounds localBounds() const override;
};

}  // namespace engine
