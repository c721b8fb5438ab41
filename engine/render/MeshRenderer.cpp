/*
 * Registers the component and takes its local bounds from the sibling MeshFilter, falling back to
 * default bounds without a mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/render/MeshFilter.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer) {}

Bounds MeshRenderer::localBounds() const {
  auto* filter = GetComponent<MeshFilter>();
  return filter && filter->mesh() ? filter->mesh()->bounds() : Bounds();
}

}  // namespace engine
