/*
 * Stores a mesh's arrays and stamps a new revision whenever one is replaced, so that caches keyed
 * on the stamp can notice. The setters do not compare the arrays with each other, which lets a
 * caller fill them in any order; Problem makes that comparison afterwards. Bounds follow the
 * vertices by themselves, while normals are recomputed only on request, from the vertices and
 * indices held at that moment.
 */
#include "engine/render/Mesh.h"

#include "engine/base/Log.h"
#include "engine/render/Model.h"

#include <atomic>

namespace engine {

namespace {
// Pre-increment makes the first stamp 1, leaving 0 to a mesh that was never edited; the atomic
// keeps stamps distinct across threads.
std::uint64_t NextRevision() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}
}  // namespace

Bounds BoundsOf(const std::vector<Vector3>& points) {
  if (points.empty()) return {};
  // Starting from the first point matters: from zero, points with x between 5 and 7 would get a
  // box reaching back to 0.
  Vector3 lo = points[0], hi = points[0];
  for (const Vector3& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Bounds::FromMinMax(lo, hi);
}

void Mesh::Touch() { m_revision = NextRevision(); }

template <class T>
void Mesh::Replace(std::vector<T>& array, std::vector<T> value) {
  array = std::move(value);
  Touch();
}

void Mesh::SetVertices(std::vector<Vector3> v) {
  Replace(m_vertices, std::move(v));
  RecalculateBounds();
}
void Mesh::SetNormals(std::vector<Vector3> n) { Replace(m_normals, std::move(n)); }
void Mesh::SetUV(std::vector<Vector2> uv) { Replace(m_uv, std::move(uv)); }
void Mesh::SetColors(std::vector<Color> c) { Replace(m_colors, std::move(c)); }
void Mesh::SetIndices(std::vector<std::uint32_t> indices, std::vector<SubMesh> subMeshes) {
  m_indices = std::move(indices);
  // Sized from m_indices because the parameter has just been moved from: 36 indices give the range
  // {0, 36}.
  if (subMeshes.empty()) subMeshes.push_back({0, static_cast<std::uint32_t>(m_indices.size())});
  m_subMeshes = std::move(subMeshes);
  Touch();
}
void Mesh::AddBlendShape(BlendShape shape) {
  m_blendShapes.push_back(std::move(shape));
  Touch();
}
void Mesh::SetBoneWeights(std::vector<BoneWeight> w) { Replace(m_boneWeights, std::move(w)); }
void Mesh::SetBindPoses(std::vector<Matrix4x4> m) { Replace(m_bindPoses, std::move(m)); }

int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
  for (std::size_t i = 0; i < m_blendShapes.size(); ++i)
    if (m_blendShapes[i].name == shapeName) return static_cast<int>(i);
  return -1;
}

void Mesh::RecalculateBounds() { m_bounds = BoundsOf(m_vertices); }

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(m_vertices.size(), Vector3(0.0f));
  // Adding 2 to i, not subtracting it from the size, avoids unsigned wrap-around on a short list;
  // one or two leftover indices are ignored.
  for (std::size_t i = 0; i + 2 < m_indices.size(); i += 3) {
    std::uint32_t a = m_indices[i], b = m_indices[i + 1], c = m_indices[i + 2];
    if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
    // Unnormalised: its length is twice the area, so larger triangles weigh more.
    Vector3 face = vec::Cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
    // Corners (0,0,0), (0,1,0), (1,0,0) give (0,0,-1); a vertex shared by several triangles
    // collects the sum of theirs.
    n[a] += face;
    n[b] += face;
    n[c] += face;
  }
  for (Vector3& v : n) v = vec::Normalized(v);
  SetNormals(std::move(n));
}

std::string Mesh::Problem() const {
  const std::size_t count = m_vertices.size();
  auto perVertex = [count](std::size_t size) { return size == 0 || size == count; };
  if (!perVertex(m_normals.size())) return "normal count differs from the vertex count";
  if (!perVertex(m_uv.size())) return "UV count differs from the vertex count";
  if (!perVertex(m_colors.size())) return "colour count differs from the vertex count";
  if (!perVertex(m_boneWeights.size())) return "bone weight count differs from the vertex count";
  if (m_indices.size() % 3 != 0) return "index count is not a multiple of 3";
  for (std::uint32_t i : m_indices)
    if (i >= count) return "an index is out of range";
  // Widened to 64 bits because a start of 4294967295 plus a count of 3 would wrap to 2 and pass
  // the check.
  for (const SubMesh& s : m_subMeshes)
    if (std::uint64_t(s.indexStart) + s.indexCount > m_indices.size() || s.indexCount % 3 != 0)
      return "a submesh range is outside the index list";
  for (const BlendShape& b : m_blendShapes)
    if (b.deltaPositions.size() != count || !perVertex(b.deltaNormals.size()))
      return "blend shape '" + b.name + "' does not have one delta per vertex";
  return {};
}

const std::vector<std::string>& Mesh::Extensions() { return Model::Extensions(); }

std::shared_ptr<Mesh> Mesh::Import(const std::filesystem::path& file, const std::string& path) {
  auto model = Model::Import(file, path);
  if (!model) return nullptr;
  if (model->meshes.empty()) {
    log::Error("the model " + path + " has no mesh (" + file.string() + ")");
    return nullptr;
  }
  // The shared pointer keeps this mesh alive after the rest of the model is released.
  return model->meshes.front().mesh;
}

}  // namespace engine
