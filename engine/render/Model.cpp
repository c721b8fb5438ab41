/*
 * Turns an imported model into live nodes in two passes: the first creates the hierarchy and
 * records each node by its model index, the second adds renderers and resolves joints through that
 * record. The tree is built detached and joins the world in a single Attach at the end.
 */
#include "engine/render/Model.h"

#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {

class Builder {
 public:
  // m_built has one slot per model node; a slot stays null when the roots do not lead to that
  // node, and such nodes get no renderer. The pointers do not own the nodes.
  Builder(const Model& model, World& world) : m_model(model), m_world(world), m_built(model.nodes.size(), nullptr) {}

  std::shared_ptr<Node> Build() {
    auto root = m_world.CreateDetached(m_model.name.empty() ? std::string("Model") : m_model.name);
    for (int index : m_model.roots) BuildNode(index, root.get());
    // Renderers come after every node exists, so bones can point at any of them.
    for (std::size_t i = 0; i < m_built.size(); ++i)
      if (m_built[i]) AddRenderer(m_model.nodes[i], *m_built[i]);
    return root;
  }

 private:
  void BuildNode(int index, Node* parent) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_model.nodes.size()) return;
    if (m_built[index]) {
      log::Warning("model " + m_model.path() + ": node " + std::to_string(index) +
                   " appears more than once in the hierarchy; only its first place is kept");
      return;
    }
    const Model::ModelNode& source = m_model.nodes[index];
    auto node = m_world.CreateDetached(source.name);
    Transform* t = node->transform();
    t->SetLocalPosition(source.position);
    t->SetLocalRotation(source.rotation);
    t->SetLocalScale(source.scale);
    // Recorded before the children are visited, so a node that lists itself or an ancestor as a
    // child meets the duplicate check instead of recursing forever.
    m_built[index] = node.get();
    Node* raw = m_world.Attach(std::move(node), parent);
    for (int child : source.children) BuildNode(child, raw);
  }

  std::vector<std::shared_ptr<Material>> MaterialsOf(const Model::ModelMesh& mesh) const {
    std::vector<std::shared_ptr<Material>> out;
    // A bad index becomes a null entry and is not skipped, because slots match submeshes by
    // position: {1, -1, 0} gives material 1, null, material 0.
    for (int m : mesh.materials)
      out.push_back(m >= 0 && static_cast<std::size_t>(m) < m_model.materials.size() ? m_model.materials[m] : nullptr);
    return out;
  }

  void AddRenderer(const Model::ModelNode& source, Node& node) {
    if (source.mesh < 0 || static_cast<std::size_t>(source.mesh) >= m_model.meshes.size()) return;
    const Model::ModelMesh& mesh = m_model.meshes[source.mesh];
    const bool skinned = source.skin >= 0 && static_cast<std::size_t>(source.skin) < m_model.skins.size();
    // The plain renderer suffices only with neither skin nor blend shapes. A mesh with blend
    // shapes but no skin takes the path below and returns before the bones are set.
    if (!skinned && mesh.mesh->blendShapeCount() == 0) {
      node.AddComponent<MeshFilter>()->SetMesh(mesh.mesh);
      node.AddComponent<MeshRenderer>()->SetSharedMaterials(MaterialsOf(mesh));
      return;
    }
    auto* r = node.AddComponent<SkinnedMeshRenderer>();
    r->SetSharedMesh(mesh.mesh);
    r->SetSharedMaterials(MaterialsOf(mesh));
    for (std::size_t i = 0; i < mesh.blendShapeWeights.size(); ++i)
      r->SetBlendShapeWeight(static_cast<int>(i), mesh.blendShapeWeights[i]);
    if (!skinned) return;
    std::vector<Ref<Transform>> bones;
    for (int joint : m_model.skins[source.skin].joints) {
      // A joint without a built node still takes up a place, since vertex weights refer to bones
      // by position; dropping it would shift every later bone.
      Node* j = joint >= 0 && static_cast<std::size_t>(joint) < m_built.size() ? m_built[joint] : nullptr;
      bones.emplace_back(j ? j->transform() : nullptr);
    }
    r->SetBones(std::move(bones));
  }

  const Model& m_model;
  World& m_world;
  std::vector<Node*> m_built;  // by model node index
};

}  // namespace

Node* Model::Instantiate(Node* parent) const {
  // Without a parent the tree becomes a root in the current world.
  World& world = parent ? parent->world() : World::current();
  return world.Attach(Builder(*this, world).Build(), parent);
}

}  // namespace engine
