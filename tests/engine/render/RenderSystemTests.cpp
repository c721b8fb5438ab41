// Drawing through a real GL context, offscreen. A machine without GL fails these tests with the
// reason rather than skipping them: the renderer must work wherever the tests run.
#include "engine/anim/Animator.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "support/HookRecorder.h"
#include "support/LogCapture.h"
#include "support/RenderTestScene.h"
#include "support/TempDir.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <utility>

using namespace engine;
using testing_support::LogCapture;
using testing_support::RenderTestScene;

namespace {

constexpr int kWidth = 270, kHeight = 480;

::testing::AssertionResult Near(const Color& actual, const Color& expected, float tolerance) {
  if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected ("
                                       << expected.r << ", " << expected.g << ", " << expected.b << ") within "
                                       << tolerance;
}

Color PixelAt(const Texture2D& t, const Vector3& screenPoint) {
  return t.GetPixel(static_cast<int>(screenPoint.x), static_cast<int>(screenPoint.y));
}

Color PixelIn(const Texture2D& t, const Rect& r, float fx, float fy) {
  return t.GetPixel(static_cast<int>(r.x + r.width * fx), static_cast<int>(r.y + r.height * fy));
}

float Brightness(const Color& c) { return c.r + c.g + c.b; }

class RenderGL : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderSettings::Reset();
    LogCapture log;
    auto renderer = RenderSystem::Create(GraphicsDevice::CreateOffscreen(kWidth, kHeight));
    std::string why;
    for (const auto& line : log.texts()) why += "\n  " + line;
    ASSERT_TRUE(renderer) << "no OpenGL ES 3.0 offscreen rendering on this machine:" << why;
    render = world.AddSystem(std::move(renderer));
  }
  void TearDown() override {
    RenderSettings::Reset();
    Screen::SetSize(1080, 1920);
  }

  static Node* AddCube(const char* shader, const Color& color, const Vector3& at, float size, int layer = 0) {
    Node* n = RenderTestScene::AddCube(color, shader, at, size);
    n->SetLayer(layer);
    return n;
  }
  static Camera* AddCamera(const char* name, float depth, CameraClearFlags clear, const Color& background, int mask) {
    Node* n = Node::Create(name);
    n->transform()->SetPosition({0.0f, 0.0f, -5.0f});
    auto* c = n->AddComponent<Camera>();
    c->depth = depth;
    c->clearFlags = clear;
    c->backgroundColor = background;
    c->cullingMask = mask;
    return c;
  }

  World world;
  RenderSystem* render = nullptr;
};

// Some drivers overrun their own buffers on a target past their limits instead of refusing it.
TEST(OffscreenDevice, SizesPastWhatTheDeviceMakesAreRefusedWithOneErrorLine) {
  for (auto [width, height] : {std::pair{2147483647, 1}, std::pair{100000, 8}, std::pair{16384, 16384}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    LogCapture log;
    EXPECT_FALSE(GraphicsDevice::OffscreenSizeProblem(width, height).empty());
    EXPECT_EQ(GraphicsDevice::CreateOffscreen(width, height), nullptr);
    ASSERT_EQ(log.texts().size(), 1u);
    EXPECT_NE(log.texts()[0].find("cannot make a render target"), std::string::npos) << log.texts()[0];
  }
  EXPECT_EQ(GraphicsDevice::OffscreenSizeProblem(1080, 1920), "");
  auto device = GraphicsDevice::CreateOffscreen(64, 64);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->ScreenTarget(100000, 8), nullptr);
  EXPECT_NE(device->ScreenTarget(64, 64), nullptr);
}

TEST(RenderWithoutGL, NoDeviceMeansNoRendererAndCaptureSaysWhy) {
  LogCapture log;
  EXPECT_EQ(GraphicsDevice::CreateOffscreen(0, 10), nullptr);
  EXPECT_EQ(RenderSystem::Create(nullptr), nullptr);
  EXPECT_EQ(log.texts().size(), 1u);  // the device's, none for the missing renderer

  log.Clear();
  World world;
  RenderTestScene scene(world);
  world.RunFrames(2);  // pure simulation draws nothing and minds nothing
  EXPECT_FALSE(ScreenCapture::CaptureScreenshot("never.png"));
  EXPECT_EQ(ScreenCapture::CaptureScreenshotAsTexture(), nullptr);
  EXPECT_EQ(log.texts().size(), 2u);
  EXPECT_FALSE(std::filesystem::exists("never.png"));
  RenderSettings::Reset();
}

// The desktop shell's path, on SDL's offscreen driver: the window is the caller's, the screen
// follows its drawable size, and Present puts the frame on it.
TEST(RenderWindow, AWindowDeviceDrawsAtTheWindowsSizeAndPresents) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  GraphicsDevice::RequestContext();
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, 180, 320, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  ASSERT_TRUE(window) << SDL_GetError();
  {
    World world;
    LogCapture log;
    auto renderer = RenderSystem::Create(GraphicsDevice::CreateForWindow(window));
    ASSERT_TRUE(renderer) << ::testing::PrintToString(log.texts());
    RenderSystem* render = world.AddSystem(std::move(renderer));
    auto* cam = Node::Create("Camera")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = color::Blue;
    world.Frame();
    render->device().Present();

    EXPECT_EQ(Screen::width(), 180);
    EXPECT_EQ(Screen::height(), 320);
    auto shot = render->ReadPixels();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 180);
    EXPECT_TRUE(Near(shot->GetPixel(90, 160), color::Blue, 0.0f));
    EXPECT_TRUE(log.texts().empty()) << ::testing::PrintToString(log.texts());
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  Screen::SetSize(1080, 1920);
}

TEST_F(RenderGL, SceneShowsLitCubeInFogSpriteAndUIAndWritesAnUprightScreenshot) {
  RenderTestScene scene(world);
  LogCapture log;
  world.Frame();
  EXPECT_TRUE(log.texts().empty()) << ::testing::PrintToString(log.texts());

  const std::filesystem::path file = std::filesystem::path(PETRUN_ARTEFACT_DIR) / "render_test.png";
  std::filesystem::remove(file);
  ASSERT_TRUE(ScreenCapture::CaptureScreenshot(file));
  auto shot = ScreenCapture::CaptureScreenshotAsTexture();
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), kWidth);
  ASSERT_EQ(shot->height(), kHeight);
  const Camera& cam = *scene.camera;

  // Nothing in the top-left corner: the sky is the fog's colour. The far cube is lost in the fog,
  // and the cube on the culled layer is not drawn at all.
  EXPECT_TRUE(Near(shot->GetPixel(3, kHeight - 3), RenderTestScene::kFog, 0.01f));
  EXPECT_TRUE(Near(PixelAt(*shot, cam.WorldToScreenPoint({-8.0f, -4.0f, 50.0f})), RenderTestScene::kFog, 0.02f));
  EXPECT_TRUE(Near(PixelAt(*shot, cam.WorldToScreenPoint(scene.culledCube->transform()->position())),
                   RenderTestScene::kFog, 0.01f));

  // The face turned towards the light is brighter than the one turned away, both the cube's hue.
  Color lit = PixelAt(*shot, cam.WorldToScreenPoint({-0.49f, 1.0f, -0.49f}));
  Color shade = PixelAt(*shot, cam.WorldToScreenPoint({0.49f, 1.0f, -0.49f}));
  EXPECT_GT(Brightness(lit), Brightness(shade) + 0.5f) << "lit " << Brightness(lit) << ", shade " << Brightness(shade);
  for (const Color& c : {lit, shade}) {
    EXPECT_GT(c.r, c.g);
    EXPECT_GT(c.g, c.b);
  }

  EXPECT_TRUE(Near(PixelAt(*shot, cam.WorldToScreenPoint(scene.sprite->transform()->position())),
                   RenderTestScene::kSprite, 0.02f));

  EXPECT_TRUE(Near(PixelIn(*shot, RenderTestScene::kUIQuadRect, 0.5f, 0.5f), RenderTestScene::kUIQuad, 0.01f));
  const float quadrant[4][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(Near(PixelIn(*shot, RenderTestScene::kUITextureRect, quadrant[i][0], quadrant[i][1]),
                     RenderTestScene::kChecker[i], 0.01f))
        << "checker pixel " << i;

  // The PNG runs top row first: the file's row r is the texture's row height - 1 - r.
  int w = 0, h = 0, n = 0;
  stbi_uc* png = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  ASSERT_TRUE(png) << file;
  ASSERT_EQ(w, kWidth);
  ASSERT_EQ(h, kHeight);
  auto x = static_cast<int>(RenderTestScene::kUIQuadRect.center().x);
  auto y = static_cast<int>(RenderTestScene::kUIQuadRect.center().y);
  const stbi_uc* p = png + (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4;
  EXPECT_TRUE(Near(color::ToColor(Color32{p[0], p[1], p[2], p[3]}), shot->GetPixel(x, y), 0.0f));
  stbi_image_free(png);
}

TEST_F(RenderGL, CamerasDrawInDepthOrderIntoTheirOwnTargets) {
  // Made front camera first: the order comes from depth, not from the tree.
  AddCamera("Front", 1.0f, CameraClearFlags::Depth, color::Black, 1 << 9);
  AddCamera("Back", 0.0f, CameraClearFlags::SolidColor, color::Blue, 1 << 0);
  Camera* offscreen = AddCamera("ToTexture", -1.0f, CameraClearFlags::SolidColor, color::Yellow, 1 << 0);
  offscreen->targetTexture = std::make_shared<RenderTexture>(64, 32);
  AddCube("Unlit/Color", color::Red, {0.0f, 0.0f, 0.0f}, 2.0f);
  // Inside the red cube: only a camera that cleared depth after the red one sees it.
  AddCube("Unlit/Color", color::Green, {0.0f, 0.0f, 0.0f}, 1.0f, 9);
  auto ui = std::make_unique<testing_support::FixedUIDrawSource>();
  UIDrawList list;
  list.camera = offscreen->node();
  const Vector3 corners[4] = {{0, 0, 0}, {0, 8, 0}, {8, 8, 0}, {8, 0, 0}};
  const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  list.AddQuad(nullptr, corners, uvs, color::White);
  ui->lists.push_back(std::move(list));
  world.AddSystem(std::move(ui));
  world.Frame();

  auto screen = render->ReadPixels();
  ASSERT_TRUE(screen);
  EXPECT_TRUE(Near(screen->GetPixel(kWidth / 2, kHeight / 2), color::Green, 0.01f));
  EXPECT_TRUE(Near(screen->GetPixel(kWidth / 2, kHeight / 2 + 75), color::Red, 0.01f));
  EXPECT_TRUE(Near(screen->GetPixel(3, 3), color::Blue, 0.01f));  // the UI list went to the texture only

  auto texture = render->ReadPixels(offscreen->targetTexture.get());
  ASSERT_TRUE(texture);
  ASSERT_EQ(texture->width(), 64);
  ASSERT_EQ(texture->height(), 32);
  EXPECT_TRUE(Near(texture->GetPixel(32, 16), color::Red, 0.01f));
  EXPECT_TRUE(Near(texture->GetPixel(60, 28), color::Yellow, 0.01f));
  EXPECT_TRUE(Near(texture->GetPixel(3, 3), color::White, 0.01f));
  // The target's aspect (2:1), not the screen's, shapes the view: the cube's front (2 units at
  // distance 4, in a view 4.6 units high) stays square, about 14 pixels each way.
  EXPECT_TRUE(Near(texture->GetPixel(32 + 5, 16), color::Red, 0.01f));
  EXPECT_TRUE(Near(texture->GetPixel(32 + 10, 16), color::Yellow, 0.01f));
}

// The screen is cleared once a frame: by the first camera on it when that one clears all of it,
// else beforehand, so that nothing of the last frame stays where no camera clears.
TEST_F(RenderGL, WhatNoCameraClearsIsClearedToBlackEveryFrame) {
  Camera* cam = AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, color::Red, -1);
  world.Frame();
  auto shot = render->ReadPixels();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(Near(shot->GetPixel(3, 3), color::Red, 0.01f));

  cam->rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
  cam->backgroundColor = color::Blue;
  world.Frame();
  shot = render->ReadPixels();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(Near(shot->GetPixel(3, 3), color::Black, 0.01f));
  EXPECT_TRUE(Near(shot->GetPixel(kWidth - 3, 3), color::Blue, 0.01f));

  cam->clearFlags = CameraClearFlags::Depth;  // whole again, but keeping the colour below
  cam->rect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
  world.Frame();
  shot = render->ReadPixels();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(Near(shot->GetPixel(kWidth - 3, 3), color::Black, 0.01f));
}

TEST_F(RenderGL, AnOverlayQuadShowsWhatACameraDrewIntoItsTexture) {
  Camera* offscreen = AddCamera("ToTexture", -1.0f, CameraClearFlags::SolidColor, color::Yellow, 1 << 0);
  offscreen->targetTexture = std::make_shared<RenderTexture>(32, 32);
  AddCube("Unlit/Color", color::Red, {0.0f, 0.0f, 0.0f}, 2.0f);
  AddCamera("Screen", 0.0f, CameraClearFlags::SolidColor, color::Blue, 0);
  auto ui = std::make_unique<testing_support::FixedUIDrawSource>();
  UIDrawList list;
  const Vector3 corners[4] = {{0, 0, 0}, {0, 64, 0}, {64, 64, 0}, {64, 0, 0}};
  const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  list.AddQuad(offscreen->targetTexture, corners, uvs, color::White);
  ui->lists.push_back(std::move(list));
  world.AddSystem(std::move(ui));
  world.Frame();

  auto screen = render->ReadPixels();
  ASSERT_TRUE(screen);
  EXPECT_TRUE(Near(screen->GetPixel(32, 32), color::Red, 0.01f));     // the cube, in the middle of the texture
  EXPECT_TRUE(Near(screen->GetPixel(2, 2), color::Yellow, 0.01f));    // the texture's clear colour
  EXPECT_TRUE(Near(screen->GetPixel(100, 100), color::Blue, 0.01f));  // the screen outside the quad
}

TEST_F(RenderGL, NewTexturePixelsAndBlendShapeWeightsReachTheScreen) {
  Camera* cam = AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, color::Black, -1);
  cam->orthographic = true;
  cam->orthographicSize = 1.0f;

  // A quad 0.5 wide whose one blend shape moves it 0.3 to the right.
  auto mesh = std::make_shared<Mesh>(*Mesh::Primitive(PrimitiveType::Quad));
  BlendShape shape;
  shape.name = "Right";
  shape.deltaPositions.assign(mesh->vertexCount(), Vector3(0.6f, 0.0f, 0.0f));
  mesh->AddBlendShape(shape);
  auto texture = std::make_shared<Texture2D>(1, 1);
  texture->SetPixel(0, 0, color::Red);
  texture->Apply();
  auto material = std::make_shared<Material>("Unlit/Texture");
  material->SetMainTexture(texture);
  Node* n = Node::Create("Quad");
  n->transform()->SetLocalScale(Vector3(0.5f));
  auto* skinned = n->AddComponent<SkinnedMeshRenderer>();
  skinned->SetSharedMesh(mesh);
  skinned->SetSharedMaterial(material);

  const Vector3 left = cam->WorldToScreenPoint({-0.15f, 0.0f, 0.0f});
  const Vector3 right = cam->WorldToScreenPoint({0.45f, 0.0f, 0.0f});
  world.Frame();
  auto before = render->ReadPixels();
  ASSERT_TRUE(before);
  EXPECT_TRUE(Near(PixelAt(*before, left), color::Red, 0.01f));
  EXPECT_TRUE(Near(PixelAt(*before, right), color::Black, 0.01f));

  texture->SetPixel(0, 0, color::Green);
  texture->Apply();
  skinned->SetBlendShapeWeight(0, 100.0f);
  world.Frame();
  auto after = render->ReadPixels();
  ASSERT_TRUE(after);
  EXPECT_TRUE(Near(PixelAt(*after, left), color::Black, 0.01f));
  EXPECT_TRUE(Near(PixelAt(*after, right), color::Green, 0.01f));
}

// Two devices at once (a tool beside the game, tests): a texture drawn by the first is uploaded
// again for the second, and freeing the first's copy must not leave the second drawing into the
// first's context.
TEST_F(RenderGL, ATextureSharedByTwoDevicesDrawsInBoth) {
  auto texture = std::make_shared<Texture2D>(1, 1);
  texture->SetPixel(0, 0, color::Red);
  texture->Apply();
  auto scene = [&] {
    AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, color::Black, -1);
    Node* cube = AddCube("Unlit/Texture", color::White, {0.0f, 0.0f, 0.0f}, 2.0f);
    cube->GetComponent<MeshRenderer>()->sharedMaterial()->SetMainTexture(texture);
  };
  scene();
  world.Frame();

  World second;
  auto renderer = RenderSystem::Create(GraphicsDevice::CreateOffscreen(kWidth, kHeight));
  ASSERT_TRUE(renderer);
  RenderSystem* secondRender = second.AddSystem(std::move(renderer));
  scene();
  LogCapture log;
  second.Frame();
  auto shot = secondRender->ReadPixels();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(Near(shot->GetPixel(kWidth / 2, kHeight / 2), color::Red, 0.01f));
  EXPECT_TRUE(log.texts().empty()) << ::testing::PrintToString(log.texts());
}

TEST_F(RenderGL, SkinnedSubMeshesFollowTheirBoneFromFrameToFrame) {
  Camera* cam = AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, color::Black, -1);
  cam->orthographic = true;
  cam->orthographicSize = 1.0f;

  // A unit quad as two one-triangle sub-meshes, every vertex on one bone that halves it.
  auto mesh = std::make_shared<Mesh>(*Mesh::Primitive(PrimitiveType::Quad));
  std::vector<std::uint32_t> indices = mesh->indices();
  ASSERT_EQ(indices.size(), 6u);
  mesh->SetIndices(indices, {{0, 3}, {3, 3}});
  BoneWeight weight;
  weight.weights = {1.0f, 0.0f, 0.0f, 0.0f};
  mesh->SetBoneWeights(std::vector<BoneWeight>(mesh->vertexCount(), weight));
  mesh->SetBindPoses({Matrix4x4(1.0f)});
  Node* bone = Node::Create("Bone");
  bone->transform()->SetLocalScale(Vector3(0.5f));
  auto* skinned = Node::Create("Skinned")->AddComponent<SkinnedMeshRenderer>();
  skinned->SetSharedMesh(mesh);
  auto red = std::make_shared<Material>("Unlit/Color");
  red->SetColor(color::Red);
  skinned->SetSharedMaterials({red, red});
  skinned->SetBones({bone->transform()});

  // Points near the four corners lie in one triangle or the other, whichever way the quad is cut.
  const Vector2 corners[4] = {{-0.18f, -0.18f}, {-0.18f, 0.18f}, {0.18f, 0.18f}, {0.18f, -0.18f}};
  for (float x : {0.0f, 0.6f}) {
    SCOPED_TRACE(testing::Message() << "bone at x " << x);
    bone->transform()->SetPosition({x, 0.0f, 0.0f});
    world.Frame();
    auto shot = render->ReadPixels();
    ASSERT_TRUE(shot);
    for (const Vector2& c : corners) {
      EXPECT_TRUE(Near(PixelAt(*shot, cam->WorldToScreenPoint({x + c.x, c.y, 0.0f})), color::Red, 0.01f));
      EXPECT_TRUE(Near(PixelAt(*shot, cam->WorldToScreenPoint({0.6f - x + c.x, c.y, 0.0f})), color::Black, 0.01f));
    }
  }
}

TEST_F(RenderGL, SkinnedMeshesAreLeftOutWhereTheirBonesPutThemOutOfView) {
  AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, color::Black, -1);
  auto mesh = std::make_shared<Mesh>(*Mesh::Primitive(PrimitiveType::Quad));
  BoneWeight weight;
  weight.weights = {1.0f, 0.0f, 0.0f, 0.0f};
  mesh->SetBoneWeights(std::vector<BoneWeight>(mesh->vertexCount(), weight));
  mesh->SetBindPoses({Matrix4x4(1.0f)});
  Node* bone = Node::Create("Bone");
  auto* skinned = Node::Create("Skinned")->AddComponent<SkinnedMeshRenderer>();
  skinned->SetSharedMesh(mesh);
  skinned->SetSharedMaterial(std::make_shared<Material>("Unlit/Color"));
  skinned->SetBones({bone->transform()});
  // The node stays out of view the whole time; only the bone decides.
  skinned->transform()->SetPosition({40.0f, 0.0f, 0.0f});
  for (auto [x, draws] : {std::pair{0.0f, 1}, {40.0f, 0}, {0.0f, 1}}) {
    SCOPED_TRACE(testing::Message() << "bone at x " << x);
    bone->transform()->SetPosition({x, 0.0f, 0.0f});
    world.Frame();
    EXPECT_EQ(render->drawCallCount(), draws);
  }
  auto shot = render->ReadPixels();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(Near(shot->GetPixel(kWidth / 2, kHeight / 2), color::White, 0.01f));
}

TEST_F(RenderGL, SpheresAFewPixelsAcrossAreDrawnCoarseWithTheSameOutline) {
  Camera* cam = AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, color::Black, -1);
  Node* ball = AddCube("Unlit/Color", color::Red, vec::Zero, 1.0f);
  ball->GetComponent<MeshFilter>()->SetMesh(Mesh::Primitive(PrimitiveType::Sphere));
  const auto fine = static_cast<std::int64_t>(Mesh::Primitive(PrimitiveType::Sphere)->indices().size());
  const auto coarse = static_cast<std::int64_t>(Mesh::CoarseSphere()->indices().size());
  ASSERT_LT(coarse * 4, fine);
  // Five units away a unit ball is about 40 pixels across in radius; a fifth of it, about 8.
  for (auto [size, indices] : {std::pair{1.0f, fine}, {0.2f, coarse}}) {
    SCOPED_TRACE(testing::Message() << "size " << size);
    ball->transform()->SetLocalScale(Vector3(size));
    world.Frame();
    EXPECT_EQ(render->drawnIndexCount(), indices);
    auto shot = render->ReadPixels();
    ASSERT_TRUE(shot);
    const float r = size * 0.5f;
    for (float along : {0.0f, 0.8f})
      EXPECT_TRUE(Near(PixelAt(*shot, cam->WorldToScreenPoint({along * r, 0.0f, 0.0f})), color::Red, 0.01f));
    EXPECT_TRUE(Near(PixelAt(*shot, cam->WorldToScreenPoint({1.3f * r, 0.0f, 0.0f})), color::Black, 0.01f));
  }
}

TEST_F(RenderGL, ParticlesAreSquaresFacingTheCamera) {
  // Looking along +x: a particle drawn in its system's own plane would be edge-on here.
  Camera* cam = AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, color::Black, -1);
  cam->transform()->SetPosition(Vector3(0.0f));
  cam->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
  Node* n = Node::Create("Sparks");
  n->transform()->SetPosition({5.0f, 0.0f, 0.0f});
  auto* ps = n->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->startSpeed = 0.0f;
  ps->startSize = 1.0f;
  ps->startColor = color::Red;
  ps->shape.radius = 0.0f;
  ps->Emit(1);
  world.Frame();

  auto shot = render->ReadPixels();
  ASSERT_TRUE(shot);
  Vector3 centre = cam->WorldToScreenPoint({5.0f, 0.0f, 0.0f});
  EXPECT_TRUE(Near(PixelAt(*shot, centre), color::Red, 0.05f));
  // The default dot fades to nothing at its rim: half a unit out there is no colour left.
  EXPECT_TRUE(Near(PixelAt(*shot, cam->WorldToScreenPoint({5.0f, 0.49f, 0.0f})), color::Black, 0.05f));
}

TEST_F(RenderGL, ACaptureAskedForDuringAFrameShowsThatFrame) {
  testing_support::TempDir dir;
  Camera* cam = AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, color::Red, -1);
  world.Frame();
  cam->backgroundColor = color::Green;
  auto* asker = Node::Create("Asker")->AddComponent<testing_support::HookRecorder>();
  bool asked = false;
  asker->onHook = [&](const std::string& hook) {
    if (hook == "Update") asked = ScreenCapture::CaptureScreenshot(dir.path() / "shot.png");
  };
  world.Frame();
  ASSERT_TRUE(asked);
  int w = 0, h = 0, n = 0;
  stbi_uc* png = stbi_load((dir.path() / "shot.png").string().c_str(), &w, &h, &n, 4);
  ASSERT_TRUE(png);
  EXPECT_TRUE(Near(color::ToColor(Color32{png[0], png[1], png[2], png[3]}), color::Green, 0.0f));
  stbi_image_free(png);
}

TEST_F(RenderGL, CanvasesDrawInFrontOfTheirCameraAndOverlaysOverEverything) {
  Camera* cam = AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, color::Black, -1);
  // A cube between the camera and its canvas's plane still goes under the canvas.
  AddCube("Unlit/Color", color::Blue, {0.0f, 0.0f, 0.0f}, 2.0f);
  auto image = [&](Node* canvas, const Vector2& anchor, const Vector2& at, float size, const Color& c) {
    Node* n = world.CreateUINode("Image", canvas);
    n->rectTransform()->SetAnchors(anchor, anchor);
    n->rectTransform()->SetPivot(anchor);
    n->rectTransform()->SetAnchoredPosition(at);
    n->rectTransform()->SetSizeDelta({size, size});
    n->AddComponent<Image>()->SetColor(c);
  };
  Node* inFront = world.CreateUINode("CameraCanvas");
  auto* canvas = inFront->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam->node();
  canvas->planeDistance = 10.0f;
  image(inFront, {0.5f, 0.5f}, {0.0f, 0.0f}, 100.0f, color::Red);
  Node* overlay = world.CreateUINode("Overlay");
  overlay->AddComponent<Canvas>();
  image(overlay, {0.0f, 0.0f}, {10.0f, 10.0f}, 40.0f, color::Green);
  world.Frame();

  auto shot = render->ReadPixels();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(Near(shot->GetPixel(135, 240), color::Red, 0.01f));
  EXPECT_TRUE(Near(shot->GetPixel(135 + 45, 240 - 45), color::Red, 0.01f));
  EXPECT_TRUE(Near(shot->GetPixel(135 + 70, 240), color::Blue, 0.01f));  // the cube, beside the image
  EXPECT_TRUE(Near(shot->GetPixel(30, 30), color::Green, 0.01f));
  EXPECT_TRUE(Near(shot->GetPixel(55, 30), color::Black, 0.01f));
}

// The UI system's render step and the renderer both want this frame's UI lists: they are brought
// up to date once a frame, and what is drawn is this frame's.
TEST_F(RenderGL, TheUIIsBroughtUpToDateOnceAFrame) {
  Node* overlay = world.CreateUINode("Overlay");
  overlay->AddComponent<Canvas>();
  Node* n = world.CreateUINode("Image", overlay);
  n->rectTransform()->SetSizeDelta({100.0f, 100.0f});
  auto* image = n->AddComponent<Image>();
  image->SetColor(color::Red);
  UISystem& ui = UISystem::Of(world);
  world.Frame();
  image->SetColor(color::Green);
  world.Frame();
  EXPECT_EQ(ui.listUpdateCount(), 2u);
  auto shot = render->ReadPixels();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(Near(shot->GetPixel(kWidth / 2, kHeight / 2), color::Green, 0.01f));
}

TEST_F(RenderGL, BadAssetsAreReportedOnceAndTheRestStillDraws) {
  AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, color::Black, -1);
  // An unknown shader is reported once per process: a new name for each run of this test.
  static int run = 0;
  const std::string shader = "No/Such Shader (render test " + std::to_string(++run) + ")";
  Node* cube = AddCube(shader.c_str(), color::White, {0.0f, 0.0f, 0.0f}, 1.0f);
  cube->GetComponent<MeshRenderer>()->sharedMaterial()->SetTexture("_MainTex", "Missing/Texture");
  auto broken = std::make_shared<Mesh>();
  broken->name = "Broken";
  broken->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  broken->SetIndices({0, 1, 7});
  Node* bad = Node::Create("Bad");
  bad->AddComponent<MeshFilter>()->SetMesh(broken);
  bad->AddComponent<MeshRenderer>();

  LogCapture log;
  world.RunFrames(3);
  auto errors = log.texts();
  ASSERT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find(shader), std::string::npos) << errors[0];
  auto mentions = [&](const char* what) {
    return std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(what) != e.npos; });
  };
  EXPECT_EQ(mentions("Missing/Texture"), 1);
  EXPECT_EQ(mentions("Broken"), 1);
  // The unknown shader falls back to lit shading of the untextured colour: grey-white, not black.
  auto shot = render->ReadPixels();
  ASSERT_TRUE(shot);
  EXPECT_GT(Brightness(shot->GetPixel(kWidth / 2, kHeight / 2)), 0.3f);
}

// The highlight band, read back from the screen: a dark grey image whose material sweeps a light
// band over it, full light inside the range, none beyond range + soft, half way between.
TEST_F(RenderGL, TheHighlightBandLandsWhereItsMaterialSaysAndTheRestDrawsPlain) {
  const Rect area{20, 300, 200, 100};
  const float grey = 0.2f, light = 0.4f;
  Node* overlay = world.CreateUINode("Overlay");
  overlay->AddComponent<Canvas>();
  auto image = [&](const Rect& r) {
    Node* n = world.CreateUINode("Image", overlay);
    n->rectTransform()->SetAnchors({0, 0}, {0, 0});
    n->rectTransform()->SetPivot({0, 0});
    n->rectTransform()->SetAnchoredPosition(r.position());
    n->rectTransform()->SetSizeDelta(r.size());
    auto* img = n->AddComponent<Image>();
    img->SetColor({grey, grey, grey, 1.0f});
    return img;
  };
  auto glow = std::make_shared<Material>("UI/Custom/HighlightShader");
  glow->SetFloat("_Range", 0.2f);
  glow->SetFloat("_Soft", 0.1f);
  image(area)->SetMaterial(glow);
  const Rect plain{20, 100, 50, 50};  // drawn after the band, with the shared material
  image(plain);

  struct Point {
    float fx, fy, lit;  // where in the image, and how much of the band's light it gets
  };
  struct Case {
    float centerOffset, angle;
    std::vector<Point> points;
  } cases[] = {
      {0.0f, 0.0f, {{0.5f, 0.2f, 1}, {0.42f, 0.8f, 1}, {0.375f, 0.5f, 0.5f}, {0.3f, 0.5f, 0}, {0.8f, 0.5f, 0}}},
      {0.5f, 0.0f, {{0.75f, 0.5f, 1}, {0.5f, 0.5f, 0}, {0.95f, 0.5f, 0}}},
      {0.0f, 90.0f, {{0.1f, 0.5f, 1}, {0.9f, 0.5f, 1}, {0.5f, 0.1f, 0}, {0.5f, 0.9f, 0}}},
      // The start of a sweep: only the corner it comes from.
      {-1.0f, 45.0f, {{0.03f, 0.03f, 1}, {0.5f, 0.5f, 0}, {0.97f, 0.97f, 0}}},
  };
  for (const Case& c : cases) {
    glow->SetFloat("_CenterOffset", c.centerOffset);
    glow->SetFloat("_Angle", c.angle);
    world.Frame();
    auto shot = render->ReadPixels();
    ASSERT_TRUE(shot);
    for (const Point& p : c.points) {
      const float expected = grey + light * p.lit;
      const float tolerance = p.lit == 0.5f ? 0.1f : 0.02f;
      EXPECT_TRUE(Near(PixelIn(*shot, area, p.fx, p.fy), {expected, expected, expected, 1}, tolerance))
          << "offset " << c.centerOffset << ", angle " << c.angle << ", at (" << p.fx << ", " << p.fy << ")";
    }
    EXPECT_TRUE(Near(PixelIn(*shot, plain, 0.5f, 0.5f), {grey, grey, grey, 1}, 0.02f));
  }

  // The material's colour tints the image under the band.
  glow->SetColor({0.5f, 1.0f, 1.0f, 1.0f});
  world.Frame();
  auto shot = render->ReadPixels();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(Near(PixelIn(*shot, area, 0.1f, 0.5f), {grey * 0.5f, grey, grey, 1}, 0.02f));
}

// What lies wholly outside a camera's view costs no draw call; what reaches into it is drawn.
TEST_F(RenderGL, MeshesOutsideTheViewAreLeftOut) {
  AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, color::Black, -1);
  AddCube("Unlit/Color", color::Red, {0.0f, 0.0f, 0.0f}, 1.0f);
  AddCube("Unlit/Color", color::Green, {0.0f, 0.0f, -10.0f}, 1.0f);  // behind the camera
  AddCube("Unlit/Color", color::Green, {40.0f, 0.0f, 0.0f}, 1.0f);   // far off to the side
  Node* edge = AddCube("Unlit/Color", color::Blue, {0.0f, 0.0f, 0.0f}, 1.0f);
  world.Frame();
  EXPECT_EQ(render->drawCallCount(), 2);
  // Moved until only its corner pokes in from the right: still drawn.
  const float halfWidth = std::tan(60.0f * 0.5f * mathf::Deg2Rad) * 5.0f * kWidth / kHeight;
  edge->transform()->SetPosition({halfWidth + 0.45f, 0.0f, 0.0f});
  world.Frame();
  EXPECT_EQ(render->drawCallCount(), 2);
  auto shot = render->ReadPixels();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(Near(shot->GetPixel(kWidth - 1, kHeight / 2), color::Blue, 0.01f));
  edge->transform()->SetPosition({halfWidth + 0.75f, 0.0f, 0.0f});
  world.Frame();
  EXPECT_EQ(render->drawCallCount(), 1);
}

// An animator culled while unseen moves its model only where a camera sees it, whether the frame is
// drawn or not (a run that only takes a few pictures still poses what is in view).
TEST_F(RenderGL, CulledAnimatorsMoveOnlyWhatACameraSees) {
  auto slide = [](const char* path) {
    const nlohmann::json clip = {
        {"length", 1},
        {"loop", true},
        {"curves",
         {{{"path", path},
           {"property", "localPosition"},
           {"keys", {{{"time", 0}, {"value", {0, 0, 0}}}, {{"time", 1}, {"value", {1, 0, 0}}}}}}}}};
    const nlohmann::json controller = {
        {"layers", {{{"states", {{{"name", "Slide"}, {"clip", clip}, {"transitions", nlohmann::json::array()}}}}}}}};
    return AnimatorController::Parse(controller.dump(), std::string("slide ") + path);
  };
  auto animate = [](Node* n, std::shared_ptr<AnimatorController> controller) {
    auto* animator = n->AddComponent<Animator>();
    animator->SetController(std::move(controller));
    animator->SetCullingMode(AnimatorCullingMode::CullUpdateTransforms);
  };
  auto model = [&](const Vector3& at) {
    Node* root = Node::Create("Model");
    root->transform()->SetPosition(at);
    AddCube("Unlit/Color", color::Red, at, 0.5f)->SetParent(root, true);
    animate(root, slide("Cube"));
    return root->Find("Cube")->transform();
  };
  AddCamera("Camera", 0.0f, CameraClearFlags::SolidColor, color::Black, -1);
  Transform* seen = model({0.0f, 0.0f, 0.0f});
  Transform* behind = model({0.0f, 0.0f, -10.0f});
  // An animator with nothing to draw of its own but another animated model: seen through it.
  Node* outer = Node::Create("Outer");
  animate(outer, slide("Model"));
  Transform* inner = model({0.0f, -1.0f, 0.0f})->parent();
  inner->node()->SetParent(outer, false);
  world.RunFrames(3);
  EXPECT_GT(seen->localPosition().x, 0.0f);
  EXPECT_EQ(behind->localPosition().x, 0.0f);
  EXPECT_GT(inner->localPosition().x, 0.0f);

  render->SetDrawing(false);
  const float before = seen->localPosition().x, innerBefore = inner->localPosition().x;
  world.RunFrames(2);
  EXPECT_GT(seen->localPosition().x, before);
  EXPECT_EQ(behind->localPosition().x, 0.0f);
  EXPECT_GT(inner->localPosition().x, innerBefore);
}

}  // namespace
