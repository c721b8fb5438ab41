// What a long run costs once a scene has settled: no heap allocation per frame, and no memory
// growth when frames are drawn offscreen and never shown.
#include "../audio/AudioTestClips.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "support/AllocationCounter.h"
#include "support/LogCapture.h"
#include "support/RenderTestScene.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using testing_support::AllocationCounter;
using testing_support::LogCapture;

namespace {

// Keeps a looping sequence and a moving node busy every frame.
class Busy : public Component {
  ENGINE_COMPONENT(Busy, Component)
 public:
  int ticks = 0;
  void Start() override { StartSequence(Tick()); }
  void Update() override { transform()->Rotate({0.0f, 30.0f * Time::deltaTime(), 0.0f}); }
  Sequence Tick() {
    for (;;) {
      co_await WaitNextFrame{};
      co_await WaitSeconds{0.05f};
      co_await WaitFixedStep{};
      co_await WaitEndOfFrame{};
      ++ticks;
    }
  }
};
ENGINE_REGISTER_COMPONENT(Busy, "TestBusy") {}

// A bit of everything a game scene has: a camera with meshes, a skinned mesh, a sprite and
// particles; physics with a resting body; a looping sound; an overlay canvas and a camera
// canvas with images, a raw image, texts and a nested canvas that sorts by itself.
void BuildBusyScene(World& world) {
  auto& settings = RenderSettings::current();
  settings.fog = true;
  Node* cam = world.CreateNode("Camera");
  cam->transform()->SetPosition({0.0f, 1.0f, -6.0f});
  auto* camera = cam->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  world.CreateNode("Sun")->AddComponent<Light>()->lightType = LightType::Directional;

  Node* spinner = testing_support::RenderTestScene::AddCube(color::Red, "Standard", {0, 1, 0}, 1.0f);
  spinner->AddComponent<Busy>();
  testing_support::RenderTestScene::AddCube({0, 0, 1, 0.5f}, "Unlit/Transparent", {1, 0, 1}, 1.0f);

  auto* skinned = world.CreateNode("Skinned")->AddComponent<SkinnedMeshRenderer>();
  skinned->SetSharedMesh(Mesh::Primitive(PrimitiveType::Quad));
  skinned->SetSharedMaterial(std::make_shared<Material>("Unlit/Color"));

  auto white = std::make_shared<Texture2D>(4, 4);
  white->Apply();
  auto* sprite = world.CreateNode("Sprite")->AddComponent<SpriteRenderer>();
  sprite->sprite = Sprite::Create(white);

  auto* sparks = world.CreateNode("Sparks")->AddComponent<ParticleSystem>();
  sparks->startLifetime = 0.5f;
  sparks->rateOverTime = 400.0f;  // 200 alive: a good deal of vertices streamed every frame

  BoxCollider* ground = world.CreateNode("Ground")->AddComponent<BoxCollider>();
  ground->SetSize({10.0f, 1.0f, 10.0f});
  Node* crate = world.CreateNode("Crate");
  crate->transform()->SetPosition({0.0f, 1.0f, 0.0f});
  crate->AddComponent<BoxCollider>();
  crate->AddComponent<RigidBody>();

  auto* sound = world.CreateNode("Sound")->AddComponent<AudioSource>();
  sound->SetClip(audio_test::ConstantClip(0.25f));
  sound->SetLoop(true);
  sound->Play();

  world.CreateNode("EventSystem")->AddComponent<EventSystem>();
  auto canvas = [&](const char* name, Node* parent) {
    Node* n = world.CreateUINode(name, parent);
    n->AddComponent<Canvas>();
    auto* scaler = n->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    n->AddComponent<GraphicRaycaster>();
    return n;
  };
  auto box = [&](const char* name, Node* parent, const Vector2& at) {
    Node* n = world.CreateUINode(name, parent);
    n->rectTransform()->SetSizeDelta({300.0f, 120.0f});
    n->rectTransform()->SetAnchoredPosition(at);
    return n;
  };
  Node* hud = canvas("HUD", nullptr);
  box("Panel", hud, {0, 600})->AddComponent<Image>()->SetColor({0, 0, 0, 0.5f});
  box("Picture", hud, {0, 300})->AddComponent<RawImage>()->SetTexture(white);
  box("Title", hud, {0, 0})->AddComponent<Text>()->SetText("Pet Run 112.3 Kg");
  Node* popup = canvas("Popup", hud);
  popup->GetComponent<Canvas>()->overrideSorting = true;
  popup->GetComponent<Canvas>()->sortingOrder = 5;
  box("Label", popup, {0, -300})->AddComponent<Text>()->SetText("Tap to start");
  Node* world3d = canvas("InFront", nullptr);
  world3d->GetComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
  world3d->GetComponent<Canvas>()->worldCamera = cam;
  box("Badge", world3d, {0, -600})->AddComponent<Image>();

  world.Destroy(world.CreateNode("Later"), 3600.0f);  // pending for the whole run
}

class SteadyFrame : public ::testing::Test {
 protected:
  void TearDown() override {
    RenderSettings::Reset();
    Screen::SetSize(1080, 1920);
  }
  // Adds an offscreen renderer at a small size, failing the test when there is no GL.
  RenderSystem* AddRenderer(World& world, int width, int height) {
    LogCapture log;
    auto renderer = RenderSystem::Create(GraphicsDevice::CreateOffscreen(width, height));
    EXPECT_TRUE(renderer) << "no OpenGL ES 3.0 offscreen rendering: " << ::testing::PrintToString(log.texts());
    return renderer ? world.AddSystem(std::move(renderer)) : nullptr;
  }
};

TEST_F(SteadyFrame, ABusySceneAllocatesNothingPerFrameDrawnOrNot) {
  for (bool drawn : {false, true}) {
    SCOPED_TRACE(drawn ? "drawn offscreen" : "not drawn");
    World world(std::make_unique<SimulatedClock>(1.0 / 60.0));
    if (drawn) {
      ASSERT_TRUE(AddRenderer(world, 180, 320));
    }
    BuildBusyScene(world);
    LogCapture log;
    world.RunFrames(60);  // starts, first layouts and uploads, particles at their full count
    {
      // The counter must see an allocation, or a zero below would prove nothing.
      AllocationCounter probe;
      std::vector<int> one(16);
      ASSERT_EQ(probe.count(), 1u);
      ASSERT_EQ(one.size(), 16u);
    }
    AllocationCounter counter;
    world.RunFrames(100);
    const auto allocations = counter.count();
    EXPECT_EQ(allocations, 0u) << "over 100 frames";
    EXPECT_TRUE(log.texts().empty()) << ::testing::PrintToString(log.texts());
  }
}

// The address sanitizer holds freed blocks back to catch late uses (its quarantine, hundreds of
// MB) and the driver frees plenty every frame, so the sanitizer build hands them back to the
// system as the frames run; elsewhere there is nothing to hand back.
#if defined(__SANITIZE_ADDRESS__)
extern "C" void __sanitizer_purge_allocator();
void ReturnFreedMemory() { __sanitizer_purge_allocator(); }
#else
void ReturnFreedMemory() {}
#endif

void RunFrames(World& world, int count) {
  for (int done = 0; done < count; done += 100) {
    world.RunFrames(std::min(100, count - done));
    ReturnFreedMemory();
  }
}

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// Frames drawn offscreen are never presented; the driver must still let go of each frame's
// uploads. Kept, they grew this scene by 10 MB and more from frame 200 to frame 2000 at this size.
TEST_F(SteadyFrame, DrawingOffscreenForThousandsOfFramesHoldsMemoryFlat) {
  World world(std::make_unique<SimulatedClock>(1.0 / 60.0));
  ASSERT_TRUE(AddRenderer(world, 64, 64));
  BuildBusyScene(world);
  RunFrames(world, 200);
  const long before = ResidentKilobytes();
  ASSERT_GT(before, 0);
  RunFrames(world, 1800);
  const long grown = ResidentKilobytes() - before;
  EXPECT_LT(grown, 4 * 1024) << "kB grown from frame 200 to frame 2000";
}

// Work a game repeats while it plays, each done over and over once warm: none of it allocates.
// (Each of these once took a fresh list, text or table entry from the heap every time.)
TEST(SteadyWork, RepeatedGameplayWorkAllocatesNothingOnceWarm) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.path() / "Scene/Battle/Effects");
  std::ofstream(dir.path() / "Scene/Battle/Effects/PickItemNote.txt") << "eaten";
  ResourceStore store(dir.path());

  World world(std::make_unique<SimulatedClock>(0.02));
  Node* enemy = world.CreateNode("Enemy");
  enemy->AddComponent<Busy>();
  world.CreateNode("Model", enemy)->AddComponent<Busy>();
  int heard = 0;
  enemy->GetComponent<Busy>()->RegisterMessage("OnAnimationFootstepEvent", [&](const std::string&) { ++heard; });
  // A kinematic body in and out of a static trigger: its pair comes and goes.
  Node* food = world.CreateNode("Food");
  food->AddComponent<BoxCollider>()->SetIsTrigger(true);
  Node* pet = world.CreateNode("Pet");
  pet->AddComponent<RigidBody>()->SetIsKinematic(true);
  pet->AddComponent<BoxCollider>();

  struct Case {
    const char* what;
    std::function<void(int)> once;
  };
  const Case cases[] = {
      {"a node shown and hidden",
       [&](int i) {
         enemy->SetActive(i % 2 == 1);
         world.Frame();
       }},
      {"a message sent", [&](int) { enemy->SendMessage("OnAnimationFootstepEvent", "left"); }},
      {"a trigger entered and left",
       [&](int i) {
         pet->transform()->SetPosition({0.0f, 0.0f, i % 2 ? 0.0f : 5.0f});
         world.Frame();
       }},
      {"a cached asset loaded by its path",
       [&](int) { EXPECT_TRUE(store.Load<TextAsset>("Scene/Battle/Effects/PickItemNote")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 4; ++i) c.once(i);  // warm: lists and tables have grown
    AllocationCounter counter;
    for (int i = 0; i < 40; ++i) c.once(i);
    EXPECT_EQ(counter.count(), 0u);
  }
  EXPECT_EQ(heard, 44);
}

}  // namespace
