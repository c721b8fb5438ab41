#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/base/Log.h"
#include "engine/core/ReflectionJson.h"

#include <string>

namespace engine {

ENGINE_REGISTER_COMPONENT(SkinnedMeshRenderer) {
  f("sharedMesh", &SkinnedMeshRenderer::m_SharedMesh)("blendShapeWeights", &SkinnedMeshRenderer::m_BlendShapeWeights)(
      "bones", &SkinnedMeshRenderer::m_Bones);
}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  m_SharedMesh = std::move(mesh);
  m_blendedValid = false;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= blendShapeCount()) {
    log::Error("blend shape index " + std::to_string(index) + " is out of range on '" + name() + "' (" +
               std::to_string(blendShapeCount()) + " shapes)");
    return;
  }
  if (m_BlendShapeWeights.size() <= static_cast<std::size_t>(index)) m_BlendShapeWeights.resize(index + 1, 0.0f);
  float w = mathf::Clamp(weight, 0.0f, 100.0f);
  if (m_BlendShapeWeights[index] == w) return;
  m_BlendShapeWeights[index] = w;
  m_blendedValid = false;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || index >= blendShapeCount() || static_cast<std::size_t>(index) >= m_BlendShapeWeights.size())
    return 0.0f;
  return m_BlendShapeWeights[index];
}

const SkinnedMeshRenderer::Vertices& SkinnedMeshRenderer::BlendedVertices() const {
  if (m_blendedValid && (!m_SharedMesh || m_SharedMesh->revision() == m_blendedRevision)) return m_blended;
  m_blendedValid = true;
  if (!m_SharedMesh) {
    m_blended = {};
    return m_blended;
  }
  const Mesh& mesh = *m_SharedMesh;
  m_blendedRevision = mesh.revision();
  // Copy-assigning over the last result reuses its storage: weights change every frame.
  m_blended.positions = mesh.vertices();
  m_blended.normals = mesh.normals();
  bool normalsMoved = false;
  const std::size_t count = m_blended.positions.size();
  for (int i = 0; i < mesh.blendShapeCount(); ++i) {
    const BlendShape& shape = mesh.blendShapes()[i];
    const float w = GetBlendShapeWeight(i) / shape.frameWeight;
    if (w == 0.0f || shape.deltaPositions.size() != count) continue;
    for (std::size_t v = 0; v < count; ++v) m_blended.positions[v] += shape.deltaPositions[v] * w;
    if (shape.deltaNormals.size() == count && m_blended.normals.size() == count) {
      for (std::size_t v = 0; v < count; ++v) m_blended.normals[v] += shape.deltaNormals[v] * w;
      normalsMoved = true;
    }
  }
  if (normalsMoved)
    for (Vector3& n : m_blended.normals) n = vec::Normalized(n);
  m_blended.bounds = BoundsOf(m_blended.positions);
  return m_blended;
}

}  // namespace engine
