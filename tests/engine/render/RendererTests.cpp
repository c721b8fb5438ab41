/*
 * Checks how renderers hold materials, report bounds, blend shapes and follow bones, and how
 * templates name their assets. The fixture owns one world and one shared material; tests build
 * nodes in that world and compare pointers to tell a shared material from a renderer's own copy.
 * Geometry tests set weights, bones or transforms first and then read the result, so a stale cache
 * shows up as a wrong position. The skinning tests recompute vertex positions by hand and require
 * the reported box to hold them. The last test goes from JSON to live components and back to JSON.
 */
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include "support/LogCapture.h"
#include "support/MathExpect.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

using namespace engine;
using testing_math::Near;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

class Renderers : public ::testing::Test {
 protected:
  // Adds the mesh filter before the renderer, so the node has a unit cube to measure by the time
  // bounds are read. A null material is allowed and leaves the slot empty, which two tests rely
  // on.
  MeshRenderer* MakeRenderer(const char* name, std::shared_ptr<Material> shared) {
    Node* n = world.CreateNode(name);
    n->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive(PrimitiveType::Cube));
    auto* r = n->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::move(shared));
    return r;
  }
  World world{std::make_unique<SimulatedClock>(0.02)};
  std::shared_ptr<Material> shared = std::make_shared<Material>();
};

TEST_F(Renderers, MaterialGivesThisRendererItsOwnCopyOnce) {
  shared->SetColor(color::White);
  auto* a = MakeRenderer("a", shared);
  auto* b = MakeRenderer("b", shared);
  // The first call copies the shared material and puts the copy in the slot, which is why
  // sharedMaterial() returns the copy afterwards too.
  auto own = a->material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->material(), own);  // not a fresh copy on every access
  EXPECT_EQ(a->sharedMaterial(), own);
  own->SetColor(color::Red);
  EXPECT_EQ(shared->color(), color::White);
  EXPECT_EQ(b->sharedMaterial(), shared);
  // This is b's first material() call, so its copy is taken from the shared material, still white,
  // and not from the one a turned red.
  EXPECT_EQ(b->material()->color(), color::White);
  EXPECT_NE(b->material(), own);
}

TEST_F(Renderers, ChangingTheSharedMaterialReachesEveryRendererStillSharingIt) {
  auto* a = MakeRenderer("a", shared);
  auto* b = MakeRenderer("b", shared);
  // Called for its side effect: a must have its own copy before the shared material changes, or it
  // would see the change as well.
  a->material();
  shared->SetFloat("_Bright", 2.0f);
  EXPECT_EQ(b->sharedMaterial()->GetFloat("_Bright"), 2.0f);
  // The copy was taken before _Bright was set, and a float that was not set reads as 0.
  EXPECT_EQ(a->sharedMaterial()->GetFloat("_Bright"), 0.0f);
  // Assigning a shared material again drops the renderer's own copy.
  a->SetSharedMaterial(shared);
  EXPECT_EQ(a->sharedMaterial(), shared);
  EXPECT_NE(a->material(), shared);
}

TEST_F(Renderers, SetMaterialStoresACopyAndMaterialsCopiesEverySlot) {
  auto* r = MakeRenderer("r", nullptr);
  // Unlike SetSharedMaterial, this stores a copy of its argument, so the slot already differs from
  // the material passed in.
  r->SetMaterial(shared);
  EXPECT_NE(r->sharedMaterial(), shared);
  auto own = r->material();
  EXPECT_EQ(own, r->sharedMaterial());  // already its own: no second copy
  auto second = std::make_shared<Material>();
  // Replaces the whole slot list. The null in the middle must stay null when materials() copies
  // the others, whereas material() fills an empty first slot with a default.
  r->SetSharedMaterials({shared, nullptr, second});
  const auto& all = r->materials();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_NE(all[0], shared);
  EXPECT_EQ(all[1], nullptr);
  EXPECT_NE(all[2], second);
  EXPECT_EQ(r->materials()[2], all[2]);
}

TEST_F(Renderers, MaterialOnAnEmptySlotMakesADefaultMaterial) {
  auto* r = MakeRenderer("r", nullptr);
  auto m = r->material();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->shaderName(), Material::kDefaultShader);
  // The default material is stored in the slot when made, so a second call returns the same one.
  EXPECT_EQ(r->material(), m);
}

TEST_F(Renderers, ACloneStartsOutSharingAndCopiesForItself) {
  auto* original = MakeRenderer("r", shared);
  auto own = original->material();
  own->SetColor(color::Red);
  // The clone shares the original's private copy but does not count as its owner. If ownership
  // were cloned too, material() on the clone would hand back the same object, and turning it blue
  // would recolour the original.
  Node* copy = Instantiate(*original->node());
  auto* clone = copy->GetComponent<MeshRenderer>();
  EXPECT_EQ(clone->sharedMaterial(), own);
  clone->material()->SetColor(color::Blue);
  EXPECT_EQ(own->color(), color::Red);
  EXPECT_EQ(clone->material()->color(), color::Blue);
}

TEST_F(Renderers, WorldBoundsFollowTheTransform) {
  auto* r = MakeRenderer("r", shared);
  r->transform()->SetPosition({1, 2, 3});
  r->transform()->SetLocalScale({2, 1, 1});
  EXPECT_TRUE(Near(r->bounds().center, {1, 2, 3}));
  EXPECT_TRUE(Near(r->bounds().size(), {2, 1, 1}));
  r->transform()->SetLocalScale({1, 1, 1});
  r->transform()->SetEulerAngles({0, 45, 0});
  // A unit cube turned 45 degrees about y spans cos 45 + sin 45 = 1.41421 along x and z, while its
  // height stays 1.
  EXPECT_TRUE(Near(r->bounds().size(), {std::sqrt(2.0f), 1, std::sqrt(2.0f)}, 1e-5f));
  r->GetComponent<MeshFilter>()->SetMesh(nullptr);
  EXPECT_TRUE(Near(r->bounds().size(), vec::Zero));
}

// A two-vertex mesh with one shape that moves vertex 0 up by 2 and one that moves it along +x.
std::shared_ptr<Mesh> ShapedMesh() {
  auto m = std::make_shared<Mesh>();
  m->SetVertices({{0, 0, 0}, {1, 0, 0}});
  m->SetNormals({vec::Forward, vec::Forward});
  // Position offsets come first, then normal offsets, one per vertex. At full weight the first
  // normal goes from (0, 0, 1) to (0, 1, 0).
  m->AddBlendShape({"Up", 100.0f, {{0, 2, 0}, {0, 0, 0}}, {{0, 1, -1}, {0, 0, 0}}});
  // The empty normal list means this shape moves vertices and leaves normals alone.
  m->AddBlendShape({"Right", 100.0f, {{4, 0, 0}, {0, 0, 0}}, {}});
  return m;
}

TEST_F(Renderers, BlendShapesCombineAndRenormaliseNormals) {
  auto* r = world.CreateNode("n")->AddComponent<SkinnedMeshRenderer>();
  r->SetSharedMesh(ShapedMesh());
  EXPECT_EQ(r->blendShapeCount(), 2);
  r->SetBlendShapeWeight(0, 50);
  r->SetBlendShapeWeight(1, 25);
  const auto& v = r->BlendedVertices();
  // Half of (0, 2, 0) plus a quarter of (4, 0, 0) gives (1, 1, 0).
  EXPECT_TRUE(Near(v.positions[0], {1, 1, 0}));
  EXPECT_TRUE(Near(v.positions[1], {1, 0, 0}));
  // Half the offset gives (0, 1, 0) * 0.5 + (0, 0, 0.5) = (0, 0.5, 0.5), which is shorter than 1
  // and has to be normalised again.
  EXPECT_TRUE(Near(v.normals[0], vec::Normalized({0, 0.5f, 0.5f})));
  EXPECT_TRUE(Near(v.bounds.max(), {1, 1, 0}));
  // The bounds come from the blended vertices (1, 1, 0) and (1, 0, 0), so the least x is 1. The
  // unblended mesh would give 0.
  EXPECT_TRUE(Near(r->localBounds().min(), {1, 0, 0}));
}

TEST_F(Renderers, BlendedVerticesAreCachedUntilAWeightOrTheMeshChanges) {
  auto mesh = ShapedMesh();
  auto* r = world.CreateNode("n")->AddComponent<SkinnedMeshRenderer>();
  r->SetSharedMesh(mesh);
  r->SetBlendShapeWeight(0, 100);
  const auto* first = &r->BlendedVertices();
  EXPECT_TRUE(Near(first->positions[0], {0, 2, 0}));
  // An equal address shows that an unchanged renderer hands out the same result object.
  EXPECT_EQ(&r->BlendedVertices(), first);
  r->SetBlendShapeWeight(0, 0);
  EXPECT_TRUE(Near(r->BlendedVertices().positions[0], {0, 0, 0}));
  // The mesh is edited directly and no renderer setter runs, so the renderer has to notice the
  // change on its next read.
  mesh->SetVertices({{5, 0, 0}, {1, 0, 0}});
  EXPECT_TRUE(Near(r->BlendedVertices().positions[0], {5, 0, 0}));
  r->SetSharedMesh(nullptr);
  EXPECT_TRUE(r->BlendedVertices().positions.empty());
}

TEST_F(Renderers, WeightsAreClampedAndUnknownShapesReported) {
  auto* r = world.CreateNode("n")->AddComponent<SkinnedMeshRenderer>();
  r->SetSharedMesh(ShapedMesh());
  r->SetBlendShapeWeight(0, 150);
  EXPECT_EQ(r->GetBlendShapeWeight(0), 100.0f);
  r->SetBlendShapeWeight(1, -5);
  EXPECT_EQ(r->GetBlendShapeWeight(1), 0.0f);
  LogCapture log;
  // There are two shapes, so 2 is one past the end and -1 is before the start. Each call logs one
  // line. The lines are counted before the read below, so nothing that read might log is included.
  r->SetBlendShapeWeight(2, 10);
  r->SetBlendShapeWeight(-1, 10);
  EXPECT_EQ(log.texts().size(), 2u);
  EXPECT_EQ(r->GetBlendShapeWeight(2), 0.0f);
}

// Three vertices: one on each of two bones and one on none, which stays with the node.
struct SkinFixture {
  explicit SkinFixture(World& world) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{1, 0, 0}, {0, 2, 0}, {0, 0, 3}});
    BoneWeight first, second, none;
    // Joints are left at their default here, which must mean bone 0; the third entry keeps default
    // weights, which must mean no bone.
    first.weights = {1, 0, 0, 0};
    second.joints = {1, 0, 0, 0};
    second.weights = {1, 0, 0, 0};
    mesh->SetBoneWeights({first, second, none});
    // The second bone rests at (0, 2, 0), so its vertex sits on it.
    mesh->SetBindPoses({Matrix4x4(1.0f), glm::translate(Matrix4x4(1.0f), Vector3(0, -2, 0))});
    renderer = world.CreateNode("skinned")->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    for (const char* name : {"bone0", "bone1"}) bones.push_back(world.CreateNode(name)->transform());
    renderer->SetBones({bones[0], bones[1]});
  }
  // Where skinning puts each vertex.
  std::vector<Vector3> Skinned() const {
    // Works the positions out independently of the renderer's box: bone matrix times bind pose
    // times vertex. Looking at the first influence is enough because the fixture gives a vertex
    // one bone at most. With bone1 at (0, 0, 100), vertex (0, 2, 0) goes to (0, 0, 0) in bone
    // space and then to (0, 0, 100).
    const Mesh& m = *renderer->sharedMesh();
    const Matrix4x4 node = renderer->transform()->localToWorldMatrix();
    std::vector<Vector3> out;
    for (std::size_t v = 0; v < m.vertexCount(); ++v) {
      const BoneWeight& w = m.boneWeights()[v];
      // No weight, a joint past the end of the bone list and an empty bone reference all end as
      // null, and the vertex then follows the node without a bind pose.
      const Transform* bone =
          w.weights[0] > 0 && w.joints[0] < renderer->bones().size() ? renderer->bones()[w.joints[0]].get() : nullptr;
      const Matrix4x4 at = bone ? bone->localToWorldMatrix() * m.bindPoses()[w.joints[0]] : node;
      out.push_back(Vector3(at * Vector4(m.vertices()[v], 1.0f)));
    }
    return out;
  }
  // Raw pointers to things the world created, so the fixture must not outlive the world.
  SkinnedMeshRenderer* renderer = nullptr;
  std::vector<Transform*> bones;
};

TEST_F(Renderers, SkinnedBoundsHoldTheVerticesWhereverTheBonesPutThem) {
  SkinFixture skin(world);
  // Puts the unweighted vertex far from the bones, so a box built from the bones alone would miss
  // it.
  skin.renderer->transform()->SetPosition({-50, 0, 0});
  struct Case {
    const char* what;
    Vector3 position, euler, scale;
  } cases[] = {
      {"far along the track", {0, 0, 100}, {0, 0, 0}, {1, 1, 1}},
      {"turned and stretched", {5, -3, 0}, {30, 60, 10}, {3, 0.5f, 1}},
      {"shrunk to nothing", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (Transform* bone : skin.bones) {
      bone->SetPosition(c.position);
      bone->SetEulerAngles(c.euler);
      bone->SetLocalScale(c.scale);
    }
    const Bounds box = skin.renderer->skinnedBounds();
    for (const Vector3& p : skin.Skinned()) {
      Bounds grown = box;
      // Extents are half sizes, so each face moves out by 1e-4, enough to absorb rounding from the
      // rotated cases.
      grown.extents += Vector3(1e-4f);
      EXPECT_TRUE(grown.Contains(p)) << p.x << " " << p.y << " " << p.z;
    }
  }
  // Tight round the bones: the box reaches past them by no more than their vertices do (the
  // unweighted vertex keeps the node's end of it at x -50).
  for (Transform* bone : skin.bones) {
    bone->SetPosition({0, 0, 0});
    bone->SetEulerAngles({0, 0, 0});
    bone->SetLocalScale({1, 1, 1});
  }
  // The bones are back at the origin, so the vertices reach x = 1 and y = 0; the y limit of 3
  // leaves the box some slack.
  EXPECT_LE(skin.renderer->skinnedBounds().max().x, 1.0f + 1e-4f);
  EXPECT_LE(skin.renderer->skinnedBounds().max().y, 3.0f + 1e-4f);
}

TEST_F(Renderers, SkinnedBoundsKeepVerticesLeftWithTheNode) {
  SkinFixture skin(world);
  skin.renderer->transform()->SetPosition({-50, 0, 0});
  skin.bones[0]->SetPosition({50, 0, 0});
  // A bone list shorter than the joints, then a missing bone: those vertices stay on the node.
  skin.renderer->SetBones({skin.bones[0]});
  // The first pass tests the short list, where joint 1 has no entry. The end of the loop body then
  // installs a list with an empty second bone for the next pass.
  for (int pass = 0; pass < 2; ++pass) {
    const Bounds box = skin.renderer->skinnedBounds();
    for (const Vector3& p : skin.Skinned()) EXPECT_TRUE(box.Contains(p)) << p.x << " " << p.y << " " << p.z;
    skin.renderer->SetBones({skin.bones[0], Ref<Transform>()});
  }
  // No skin at all: the node's own bounds.
  skin.renderer->SetBones({});
  EXPECT_EQ(skin.renderer->skinnedBounds(), skin.renderer->bounds());
}

TEST_F(Renderers, TemplatesNameMeshesAndMaterialsByPath) {
  TempDir dir;
  dir.Write("Materials/Red.mat", R"({ "colors": { "_Color": "#FF0000" } })");
  resources::SetRoot(dir.path());
  auto tmpl = Template::Parse(R"({ "name": "Wall", "components": [
      { "type": "MeshFilter", "mesh": "Builtin/Quad" },
      { "type": "MeshRenderer", "materials": ["Materials/Red"], "sortingOrder": 3, "enabled": false } ] })",
                              "Wall");
  ASSERT_NE(tmpl, nullptr);
  Node* n = Instantiate(*tmpl);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->GetComponent<MeshFilter>()->mesh(), Mesh::Primitive(PrimitiveType::Quad));
  // Looked up by the base type, which must find the MeshRenderer.
  auto* r = n->GetComponent<Renderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->sortingOrder(), 3);
  EXPECT_FALSE(r->enabled());
  // Pointer equality shows that the template and a direct load get the same material from the
  // store.
  EXPECT_EQ(r->sharedMaterial(), resources::Load<Material>("Materials/Red"));
  EXPECT_EQ(r->sharedMaterial()->color(), color::Red);
  Json saved = ToJson(*n);
  // Assets are saved as the paths they were named by, and components keep their order, with the
  // mesh filter at index 0.
  EXPECT_EQ(saved["components"][0]["mesh"], "Builtin/Quad");
  EXPECT_EQ(saved["components"][1]["materials"], Json::array({"Materials/Red"}));
}

}  // namespace
