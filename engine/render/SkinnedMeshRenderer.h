#pragma once
// A renderer for meshes with blend shapes and/or a skin. It holds its own mesh (no MeshFilter),
// a weight per blend shape (0..100) and, for a skin, the bone transforms in the mesh's bone order.
// Skinning itself is the render system's job; blend shapes are applied here on demand.
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class SkinnedMeshRenderer : public Renderer {
  ENGINE_COMPONENT(SkinnedMeshRenderer, Renderer)
 public:
  struct Vertices {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;  // empty when the mesh has none
    Bounds bounds;
    // Per joint of a skinned mesh: how far the vertices it moves lie from it in its bind space
    // (below 0: it moves none). Empty without bone weights.
    std::vector<float> jointReach;
    bool unweighted = false;  // some vertex has no weight, so it stays with the node
  };

  const std::shared_ptr<Mesh>& sharedMesh() const { return m_SharedMesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);

  int blendShapeCount() const { return m_SharedMesh ? m_SharedMesh->blendShapeCount() : 0; }
  // Clamped to [0, 100]. An index without a blend shape is reported and ignored.
  void SetBlendShapeWeight(int index, float weight);
  // 0 for an index without a blend shape.
  float GetBlendShapeWeight(int index) const;

  // The mesh's vertices with every blend shape applied at its weight (normals renormalised).
  // Computed on the first call after a weight or the mesh changed; otherwise the cached result.
  const Vertices& BlendedVertices() const;

  const std::vector<Ref<Transform>>& bones() const { return m_Bones; }
  void SetBones(std::vector<Ref<Transform>> bones) { m_Bones = std::move(bones); }
  // The bones move the vertices: there are bones, a weight for every vertex and a bind pose for
  // every bone.
  bool HasSkin() const;
  // A world-space box around the vertices wherever the bones put them now (never smaller than
  // they are, but it may be larger); for a renderer without a skin, bounds().
  Bounds skinnedBounds() const;

  // Around the blended vertices.
  Bounds localBounds() const override { return BlendedVertices().bounds; }

 private:
  std::shared_ptr<Mesh> m_SharedMesh;
  std::vector<float> m_BlendShapeWeights;  // may be shorter than the mesh's shape list: missing = 0
  std::vector<Ref<Transform>> m_Bones;

  mutable Vertices m_blended;
  mutable bool m_blendedValid = false;
  mutable std::uint64_t m_blendedRevision = 0;  // of the mesh the cache was built from
};

}  // namespace engine
