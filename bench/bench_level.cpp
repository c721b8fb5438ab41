// The largest level (map 10) played headless: one frame of level logic and physics as the game
// runs it (the pet running, every entity's steps, contacts), the same level's collision bodies
// stepped by Bullet alone (the pet's body moving through the others at the run speed), and the
// level drawn offscreen at 540x960 and 1080x1920. Prints the logic and Bullet figures side by side.
#include "SideBySide.h"
#include "TimeDrawnFrames.h"

#include "Common/ResourceManager.h"
#include "RunnerGame/BattleLevelBuilder.h"
#include "RunnerGame/MBattleController.h"
#include "RunnerGame/MBattleDataConfig.h"
#include "RunnerGame/PlayerEntity.h"

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMap = 10;
constexpr double kFrame = 1.0 / 60.0;
constexpr float kStep = 0.02f;
// The pet runs into its first fight a little later; until then every frame is a running frame.
constexpr int kFrames = 400;

// Level `kMap`, built as the battle screen builds it and started; null when its assets are missing.
MBattleController* StartLevel(engine::World& world) {
  world.LoadScene("Scene/Battle/LevelPlay");
  auto* config = ResourceManager::Load<MBattleDataConfig>("Scene/Battle/LevelConfig").Instantiate();
  auto data = std::make_shared<GameBattleData>();
  data->level = kMap;
  data->mapId = kMap;
  MBattleController* level = config ? BattleLevelBuilder::Build(data, 1, nullptr, config) : nullptr;
  if (!level) return nullptr;
  world.Frame();  // creation and first-frame hooks, bodies made
  level->GameStart();
  return level;
}

void BM_LevelLogic(benchmark::State& state) {
  engine::World world{std::make_unique<engine::SimulatedClock>(kFrame)};
  if (!StartLevel(world)) return state.SkipWithError("map 10 is missing");
  for (auto _ : state) world.Frame();
}

// Every collider of the level as a box of its world bounds: the pet's as a moving body, the
// others as static objects or triggers, as the engine has them.
void BM_BulletAlone(benchmark::State& state) {
  engine::World level{std::make_unique<engine::SimulatedClock>(kFrame)};
  MBattleController* controller = StartLevel(level);
  if (!controller || !controller->me()) return state.SkipWithError("map 10 is missing");
  PlayerEntity* pet = controller->me();

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  btRigidBody* petBody = nullptr;
  for (const auto& root : level.roots())
    for (engine::Collider* c : root->GetComponentsInChildren<engine::Collider>()) {
      const engine::Bounds b = c->bounds();
      auto shape = std::make_unique<btBoxShape>(btVector3(b.extents.x, b.extents.y, b.extents.z));
      btTransform at(btQuaternion::getIdentity(), btVector3(b.center.x, b.center.y, b.center.z));
      engine::RigidBody* body = c->attachedRigidbody();
      if (body && body->node() == pet->node()) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(1.0f, inertia);
        auto rb = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, shape.get(), inertia));
        rb->setWorldTransform(at);
        rb->setAngularFactor(0.0f);
        rb->setActivationState(DISABLE_DEACTIVATION);
        petBody = rb.get();
        world.addRigidBody(rb.get());
        objects.push_back(std::move(rb));
      } else {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape.get());
        o->setWorldTransform(at);
        if (c->isTrigger()) o->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(o.get());
        objects.push_back(std::move(o));
      }
      shapes.push_back(std::move(shape));
    }
  if (!petBody) return state.SkipWithError("the pet has no body");
  const float speed = pet->speed();
  double pending = 0.0;
  for (auto _ : state) {
    pending += kFrame;
    while (pending + 1e-9 >= kStep) {
      pending -= kStep;
      const btVector3 v = petBody->getLinearVelocity();
      petBody->setLinearVelocity(btVector3(0, v.y(), speed));
      world.stepSimulation(kStep, 0, kStep);
    }
  }
  for (auto& o : objects) world.removeCollisionObject(o.get());
  state.counters["bodies"] = static_cast<double>(objects.size());
}

void BM_LevelRender(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  engine::Screen::SetSize(width, height);
  engine::World world{std::make_unique<engine::SimulatedClock>(kFrame)};
  auto renderer = engine::RenderSystem::Create(engine::GraphicsDevice::CreateOffscreen(width, height));
  if (!renderer) return state.SkipWithError("no OpenGL 3.3 offscreen context");
  engine::RenderSystem* render = world.AddSystem(std::move(renderer));
  if (!StartLevel(world)) return state.SkipWithError("map 10 is missing");
  TimeDrawnFrames(state, world, *render);
}

BENCHMARK(BM_LevelLogic)->Iterations(kFrames)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulletAlone)->Iterations(kFrames)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelRender)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SideBySide reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto ours = reporter.times.find("BM_LevelLogic/"), bullet = reporter.times.find("BM_BulletAlone/");
  if (ours != reporter.times.end() && bullet != reporter.times.end())
    std::printf("map %d per frame: level logic + physics %.4f ms, Bullet alone %.4f ms, ratio %.2f\n", kMap,
                ours->second, bullet->second, ours->second / bullet->second);
  benchmark::Shutdown();
  return 0;
}
