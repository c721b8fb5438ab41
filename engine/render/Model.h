#pragma once
// Models imported from glTF 2.0 (.gltf with its buffers, or .glb): meshes, materials, skins and
// the node hierarchy, converted into engine conventions (see Mesh.h).
//
// glTF is right-handed with +y up and the front of an asset facing +z; the engine is left-handed.
// The importer mirrors the x axis (x -> -x for points, normals, blend-shape deltas and
// translations; rotations (x, y, z, w) -> (x, -y, -z, w); matrices S * M * S), which keeps +y up
// and the asset facing +z, and reverses each triangle to keep front faces clockwise. V is flipped
// (v -> 1 - v) because glTF puts UV (0, 0) at the top-left of an image. Colours convert from
// glTF's linear space to gamma space.
//
// Each glTF mesh becomes one Mesh: its primitives are concatenated, one submesh (and one material
// slot) each. Morph targets become blend shapes at frame weight 100, named from the mesh's
// extras.targetNames when present. Only triangle lists are imported.
#include "engine/assets/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

class Model : public Asset {
 public:
  struct ModelMesh {
    std::shared_ptr<Mesh> mesh;
    std::vector<int> materials;            // per submesh: an index into `materials`, or -1
    std::vector<float> blendShapeWeights;  // initial weights, 0..100 (empty: all 0)
  };
  struct ModelNode {
    std::string name;
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
    int mesh = -1;  // index into `meshes`
    int skin = -1;  // index into `skins`
    std::vector<int> children;
  };
  struct Skin {
    std::vector<int> joints;                     // node indices, in bone order
    std::vector<Matrix4x4> inverseBindMatrices;  // one per joint
  };

  std::string name;  // the file's stem
  std::vector<ModelMesh> meshes;
  std::vector<std::shared_ptr<Material>> materials;
  std::vector<ModelNode> nodes;
  std::vector<Skin> skins;
  std::vector<int> roots;  // the nodes of the default scene

  // Builds the node tree under parent (or as a root): a node named after the model holding the
  // scene's root nodes. A node with a mesh gets a MeshFilter and MeshRenderer, or a
  // SkinnedMeshRenderer when the mesh has blend shapes or the node a skin. Renderers share the
  // model's materials. Creation hooks run once the whole tree is in place.
  Node* Instantiate(Node* parent = nullptr) const;

  static const std::vector<std::string>& Extensions();
  // Null (with an error line) for a missing or malformed file. A primitive with bad data is left
  // out with an error line; a mesh with none left refuses the model. Buffers and images are read
  // only from inside the file's own folder (GltfFiles.h).
  static std::shared_ptr<Model> Import(const std::filesystem::path& file, const std::string& path);
};

}  // namespace engine
