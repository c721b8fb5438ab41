#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/base/Log.h"
#include "engine/core/ReflectionJson.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace engine {

namespace {

// Skinning puts a vertex at a weighted mean of its joints' matrices applied to it, so it lies
// within reach of those joints: this is how far, in each joint's bind space, its vertices are.
void MeasureJointReach(const Mesh& mesh, SkinnedMeshRenderer::Vertices& blended) {
  blended.jointReach.clear();
  blended.unweighted = false;
  if (mesh.boneWeights().size() != blended.positions.size()) return;
  const auto& poses = mesh.bindPoses();
  blended.jointReach.assign(poses.size(), -1.0f);
  for (std::size_t v = 0; v < blended.positions.size(); ++v) {
    const BoneWeight& bw = mesh.boneWeights()[v];
    float total = 0.0f;
    for (int k = 0; k < 4; ++k) {
      if (bw.weights[k] <= 0.0f || bw.joints[k] >= poses.size()) continue;
      total += bw.weights[k];
      float& reach = blended.jointReach[bw.joints[k]];
      reach = std::max(reach, vec::Magnitude(Vector3(poses[bw.joints[k]] * Vector4(blended.positions[v], 1.0f))));
    }
    blended.unweighted = blended.unweighted || total <= 1e-6f;  // as the skinning treats it
  }
}

}  // namespace

ENGINE_REGISTER_COMPONENT(SkinnedMeshRenderer) {
  f("sharedMesh", &SkinnedMeshRenderer::m_SharedMesh);
  f("blendShapeWeights", &SkinnedMeshRenderer::m_BlendShapeWeights);
  f("bones", &SkinnedMeshRenderer::m_Bones);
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
  MeasureJointReach(mesh, m_blended);
  return m_blended;
}

bool SkinnedMeshRenderer::HasSkin() const {
  return m_SharedMesh && !m_Bones.empty() && m_SharedMesh->boneWeights().size() == m_SharedMesh->vertexCount() &&
         m_SharedMesh->bindPoses().size() >= m_Bones.size();
}

Bounds SkinnedMeshRenderer::skinnedBounds() const {
  if (!HasSkin()) return bounds();
  const Vertices& blended = BlendedVertices();
  const Bounds onNode = blended.bounds.Transformed(transform()->localToWorldMatrix());
  std::optional<Bounds> out;
  auto add = [&out](const Bounds& b) {
    if (out)
      out->Encapsulate(b);
    else
      out = b;
  };
  if (blended.unweighted) add(onNode);
  for (std::size_t j = 0; j < blended.jointReach.size(); ++j) {
    const float reach = blended.jointReach[j];
    if (reach < 0.0f) continue;
    // A joint past the bone list, or a missing bone, leaves its vertices with the node.
    const Transform* bone = j < m_Bones.size() ? m_Bones[j].get() : nullptr;
    if (!bone) {
      add(onNode);
      continue;
    }
    // The ball of that reach around the joint, through the bone's matrix: an ellipsoid whose box
    // has, on each axis, the length of that row of the matrix times the reach.
    const Matrix4x4& m = bone->localToWorldMatrix();
    Vector3 extents;
    for (int a = 0; a < 3; ++a)
      extents[a] = reach * std::sqrt(m[0][a] * m[0][a] + m[1][a] * m[1][a] + m[2][a] * m[2][a]);
    add(Bounds(Vector3(m[3]), extents * 2.0f));
  }
  return out.value_or(onNode);
}

}  // namespace engine
