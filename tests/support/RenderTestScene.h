#pragma once
// The small scene the visual render test checks and the render benchmark times: a lit cube in
// fog under a directional light, a far cube lost in the fog, a cube on a layer the camera leaves
// out, a sprite, and an overlay UI list with a coloured quad and a textured one (built by hand).
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/UIDrawList.h"

#include <memory>
#include <vector>

namespace testing_support {

// Hands the renderer a fixed set of UI lists.
class FixedUIDrawSource : public engine::UIDrawSource {
 public:
  std::vector<engine::UIDrawList> lists;
  void CollectDrawLists(std::vector<const engine::UIDrawList*>& out) override {
    for (const auto& l : lists) out.push_back(&l);
  }
};

struct RenderTestScene {
  static constexpr int kCulledLayer = 8;
  inline static const engine::Color kFog{0.55f, 0.65f, 0.8f, 1.0f};
  inline static const engine::Color kCube{0.8f, 0.5f, 0.2f, 1.0f};
  inline static const engine::Color kSprite{0.1f, 0.9f, 0.2f, 1.0f};
  inline static const engine::Color kUIQuad{0.1f, 0.2f, 0.9f, 1.0f};
  // The UI texture's 2x2 pixels: bottom-left, bottom-right, top-left, top-right.
  inline static const engine::Color kChecker[4] = {{1, 0, 0, 1}, {1, 1, 0, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}};
  // Pixel rectangles of the UI quads (x, y, width, height; origin bottom-left).
  inline static const engine::Rect kUIQuadRect{20, 410, 80, 40};
  inline static const engine::Rect kUITextureRect{150, 360, 100, 100};

  engine::Camera* camera = nullptr;
  engine::Node* cube = nullptr;
  engine::Node* farCube = nullptr;
  engine::Node* culledCube = nullptr;
  engine::Node* sprite = nullptr;
  FixedUIDrawSource* ui = nullptr;

  static engine::Node* AddCube(const engine::Color& color, const char* shader, const engine::Vector3& position,
                               float size) {
    engine::Node* n = engine::Node::Create("Cube");
    n->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::Primitive(engine::PrimitiveType::Cube));
    auto material = std::make_shared<engine::Material>(shader);
    material->SetColor(color);
    n->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    n->transform()->SetPosition(position);
    n->transform()->SetLocalScale(engine::Vector3(size));
    return n;
  }

  // Builds the scene in the current world; the world must hold a RenderSystem to draw it.
  explicit RenderTestScene(engine::World& world) {
    using namespace engine;
    auto& settings = RenderSettings::current();
    settings.fog = true;
    settings.fogColor = kFog;
    settings.fogDensity = 0.05f;
    settings.fogMode = FogMode::ExponentialSquared;
    settings.ambientSkyColor = Color(0.2f, 0.2f, 0.2f, 1.0f);

    Node* cam = Node::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0.0f, 0.0f, -6.0f});
    camera = cam->AddComponent<Camera>();
    camera->cullingMask = ~(1 << kCulledLayer);

    Node* sun = Node::Create("Sun");
    sun->transform()->SetRotation(quat::LookRotation({1.0f, -0.3f, 0.2f}));
    sun->AddComponent<Light>()->lightType = LightType::Directional;

    // Turned 45 degrees so the camera sees one face towards the light and one away from it.
    cube = AddCube(kCube, "Standard", {0.0f, 1.0f, 0.0f}, 1.4f);
    cube->transform()->SetRotation(quat::Euler(0.0f, 45.0f, 0.0f));
    farCube = AddCube({1, 0, 0, 1}, "Unlit/Color", {0.0f, 4.0f, 60.0f}, 20.0f);
    culledCube = AddCube({1, 0, 1, 1}, "Unlit/Color", {1.0f, -2.5f, 0.0f}, 0.6f);
    culledCube->SetLayer(kCulledLayer);

    auto spriteTex = std::make_shared<Texture2D>(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) spriteTex->SetPixel(x, y, color::White);
    spriteTex->Apply();
    sprite = Node::Create("Sprite");
    sprite->transform()->SetPosition({-0.8f, -2.0f, -1.0f});
    auto* sr = sprite->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(spriteTex);
    sr->sprite->pixelsPerUnit = 32.0f;
    sr->color = kSprite;

    auto checker = std::make_shared<Texture2D>(2, 2);
    checker->filterMode = FilterMode::Point;
    for (int i = 0; i < 4; ++i) checker->SetPixel(i % 2, i / 2, kChecker[i]);
    checker->Apply();
    auto source = std::make_unique<FixedUIDrawSource>();
    UIDrawList list;
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    auto corners = [](const Rect& r, Vector3 out[4]) {
      out[0] = {r.xMin(), r.yMin(), 0};
      out[1] = {r.xMin(), r.yMax(), 0};
      out[2] = {r.xMax(), r.yMax(), 0};
      out[3] = {r.xMax(), r.yMin(), 0};
    };
    Vector3 quad[4];
    corners(kUIQuadRect, quad);
    list.AddQuad(nullptr, quad, uvs, kUIQuad);
    corners(kUITextureRect, quad);
    list.AddQuad(checker, quad, uvs, color::White);
    source->lists.push_back(std::move(list));
    ui = world.AddSystem(std::move(source));
  }
};

}  // namespace testing_support
