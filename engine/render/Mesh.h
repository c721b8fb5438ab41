#pragma once
// Triangle meshes as data for the renderer.
//
// Conventions the renderer relies on:
// - Engine space: left-handed, y up, z forward, x right.
// - Front faces wind clockwise seen from the front; equivalently, for a triangle (a, b, c),
//   cross(b - a, c - a) points out of the front face.
// - UV (0, 0) is the bottom-left of an image (upload images bottom row first).
// - Colours are in gamma space, like every other colour in the engine.
// - Indices are 32-bit; each submesh is a range of the index list drawn with its own material.
#include "engine/assets/Resources.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

struct SubMesh {
  std::uint32_t indexStart = 0;
  std::uint32_t indexCount = 0;
};

// One frame at full weight: a shape's weight runs from 0 to frameWeight (100).
struct BlendShape {
  std::string name;
  float frameWeight = 100.0f;
  std::vector<Vector3> deltaPositions;  // one per vertex
  std::vector<Vector3> deltaNormals;    // one per vertex, or empty
};

// Up to four joints per vertex (indices into the skinned renderer's bones).
struct BoneWeight {
  std::array<std::uint16_t, 4> joints{};
  std::array<float, 4> weights{};
};

class Mesh : public Asset {
 public:
  std::string name;

  // ---- vertices --------------------------------------------------------------------------
  std::size_t vertexCount() const { return m_vertices.size(); }
  const std::vector<Vector3>& vertices() const { return m_vertices; }
  // Also recomputes the bounds.
  void SetVertices(std::vector<Vector3> v);
  // Per vertex, or empty.
  const std::vector<Vector3>& normals() const { return m_normals; }
  void SetNormals(std::vector<Vector3> n);
  const std::vector<Vector2>& uv() const { return m_uv; }
  void SetUV(std::vector<Vector2> uv);
  const std::vector<Color>& colors() const { return m_colors; }
  void SetColors(std::vector<Color> c);

  // ---- triangles -------------------------------------------------------------------------
  const std::vector<std::uint32_t>& indices() const { return m_indices; }
  const std::vector<SubMesh>& subMeshes() const { return m_subMeshes; }
  // With no submeshes given, one submesh covers every index.
  void SetIndices(std::vector<std::uint32_t> indices, std::vector<SubMesh> subMeshes = {});

  // ---- blend shapes ----------------------------------------------------------------------
  const std::vector<BlendShape>& blendShapes() const { return m_blendShapes; }
  int blendShapeCount() const { return static_cast<int>(m_blendShapes.size()); }
  void AddBlendShape(BlendShape shape);
  // -1 when there is none of that name.
  int GetBlendShapeIndex(std::string_view shapeName) const;

  // ---- skin ------------------------------------------------------------------------------
  // Per vertex, or empty for a mesh without a skin.
  const std::vector<BoneWeight>& boneWeights() const { return m_boneWeights; }
  void SetBoneWeights(std::vector<BoneWeight> w);
  // Inverse bind matrix of each bone, in bone order.
  const std::vector<Matrix4x4>& bindPoses() const { return m_bindPoses; }
  void SetBindPoses(std::vector<Matrix4x4> m);

  // ---- derived ---------------------------------------------------------------------------
  const Bounds& bounds() const { return m_bounds; }
  void RecalculateBounds();
  // Smooth normals weighted by triangle area, from the front-face winding.
  void RecalculateNormals();
  // A stamp that changes with every edit (unique across meshes), for caches built from a mesh.
  std::uint64_t revision() const { return m_revision; }
  // Empty when the arrays agree with each other; otherwise what is wrong.
  std::string Problem() const;

  // ---- sources ---------------------------------------------------------------------------
  // Built-in shapes, made once and shared (copy one before changing it); their resource paths
  // are "Builtin/Cube", "Builtin/Sphere", ... Cube: 1 unit. Sphere: diameter 1. Capsule: height 2,
  // radius 0.5. Cylinder: height 2, diameter 1. Plane: 10 x 10 in XZ facing +y, 10 x 10 quads.
  // Quad: 1 x 1 in XY facing -z (towards a camera looking along +z). All centred on the origin.
  static std::shared_ptr<Mesh> Primitive(PrimitiveType type);
  // The sphere with half its rings and segments (under a quarter of its triangles), for spheres
  // drawn a few pixels across, where the two look alike. Not a resource.
  static std::shared_ptr<Mesh> CoarseSphere();
  // A built-in path ("Builtin/Cube"), or else the first mesh of a model in the resource store.
  static std::shared_ptr<Mesh> Load(std::string_view path);

  // As a resource, a mesh is the first mesh of a glTF model.
  static const std::vector<std::string>& Extensions();
  static std::shared_ptr<Mesh> Import(const std::filesystem::path& file, const std::string& path);

 private:
  void Touch();
  template <class T>
  void Replace(std::vector<T>& array, std::vector<T> value);

  std::vector<Vector3> m_vertices;
  std::vector<Vector3> m_normals;
  std::vector<Vector2> m_uv;
  std::vector<Color> m_colors;
  std::vector<std::uint32_t> m_indices;
  std::vector<SubMesh> m_subMeshes;
  std::vector<BlendShape> m_blendShapes;
  std::vector<BoneWeight> m_boneWeights;
  std::vector<Matrix4x4> m_bindPoses;
  Bounds m_bounds;
  std::uint64_t m_revision = 0;
};

// The box around a set of points (an empty box at the origin for none).
Bounds BoundsOf(const std::vector<Vector3>& points);

}  // namespace engine
