#pragma once
// GPU copies of what the renderer draws: meshes (one per Mesh, uploaded again when its revision
// moves), the vertex streams of skinned renderers (their blended or skinned positions and
// normals over the mesh's other arrays) and a streaming buffer for geometry made each frame
// (sprites, particles, UI lists). Copies of meshes and renderers that are gone are dropped by
// BeginFrame.
#include "engine/render/GlObjects.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/UIDrawList.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

struct GpuMesh {
  GlObject vao, positions, normals, uvs, colors, indices;
  std::weak_ptr<const Mesh> source;
  std::uint64_t revision = 0;
  bool drawable = false;
};

class GpuMeshes {
 public:
  explicit GpuMeshes(std::shared_ptr<GlContext> context);
  ~GpuMeshes();

  // Null for a mesh that cannot be drawn (its arrays disagree: one error line per revision).
  const GpuMesh* Get(const std::shared_ptr<Mesh>& mesh);
  // The VAO to draw a skinned renderer with; its positions and normals are in world space when
  // `worldSpace` comes back true (the renderer has bones), else in the node's space. Skinned and
  // uploaded at most once per frame.
  const GlObject* GetSkinned(const SkinnedMeshRenderer& renderer, bool& worldSpace);
  // Starts a frame: drops the copies of meshes and renderers that are gone.
  void BeginFrame();

  // Streaming: uploads the vertices and indices, leaving the VAO bound for glDrawElements.
  void Stream(const std::vector<UIVertex>& vertices, const std::vector<std::uint32_t>& indices);

 private:
  struct Skinned;
  bool Upload(GpuMesh& gpu, const Mesh& mesh);

  std::shared_ptr<GlContext> m_context;
  std::unordered_map<const Mesh*, GpuMesh> m_meshes;
  std::unordered_map<std::uint64_t, std::unique_ptr<Skinned>> m_skinned;  // by renderer instance id
  std::uint64_t m_frame = 1;
  // Skinning scratch, kept so its storage is reused frame to frame.
  std::vector<Matrix4x4> m_bones;
  std::vector<Vector3> m_skinPositions, m_skinNormals;
  GlObject m_streamVao, m_streamVertices, m_streamIndices;
};

}  // namespace engine
