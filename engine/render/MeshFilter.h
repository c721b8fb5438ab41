#pragma once
// Holds the mesh that a MeshRenderer on the same node draws.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

class MeshFilter : public Component {
  ENGINE_COMPONENT(MeshFilter, Component)
 public:
  // Shared with every other user of the mesh.
  const std::shared_ptr<Mesh>& mesh() const { return m_Mesh; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { m_Mesh = std::move(mesh); }

 private:
  std::shared_ptr<Mesh> m_Mesh;
};

}  // namespace engine
