// The largest level (map 10) played headless: one frame of level logic and physics as the game
// runs it (the pet running, every entity's steps, contacts), the same level's collision bodies
// stepped by Bullet alone (moving as they moved in the level; see BulletMirror; only the steps are
// timed), the bare level drawn offscreen at 540x960 and 1080x1920, and the game's own screen of the
// same level (started from the start-up scene as a player chooses it, the HUD over the level).
// Prints the logic and Bullet figures side by side, and the game's screen against the bare level.
#include "SideBySide.h"
#include "TimeDrawnFrames.h"

#include "Common/ResourceManager.h"
#include "RunnerGame/BattleLevelBuilder.h"
#include "RunnerGame/MBattleController.h"
#include "RunnerGame/MBattleDataConfig.h"
#include "RunnerGame/MBattleMainUI.h"
#include "SingleGame/Game.h"

#include "engine/base/Paths.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BulletState.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// ---- The same level's bodies in Bullet alone --------------------------------------------------
//
// Mirrors what the physics system hands Bullet for the level: every rigid body with its kind
// (kinematic or dynamic), mass, gravity, frozen axes and centre of mass, its solid colliders as its
// shape (box, sphere or capsule as authored; a compound when there are several or they sit off the
// centre of mass); every trigger as its own contact-free object riding on its body; colliders
// without a body as sleeping static objects; each with its layer's bit and the layer matrix's mask,
// and the same pair rule (two unsimulated solids, or two pieces of one body, are never tested).
// What moves in the level moves here as the level moved it: the level is played once beforehand
// and each frame's body poses (kinematic) and velocities (dynamic) are replayed; a body that leaves
// the level (destroyed or disabled) leaves the Bullet world in the same frame. Not mirrored: the
// contact events read from the pairs afterwards, and per-step drag (the level uses none).

using engine::physics_detail::Access;
using engine::physics_detail::BodyTransformFor;
using engine::physics_detail::ToBt;

// The shape the physics system builds for the collider, at its node's scale, in `slot`.
btCollisionShape* ShapeOf(const engine::Collider& c, engine::physics_detail::ShapeSlot& slot) {
  return &Access::BuildShape(c, slot, glm::abs(c.transform()->lossyScale()));
}

btTransform ColliderPose(const engine::Collider& c) {
  const engine::Transform* t = c.transform();
  return btTransform(ToBt(t->rotation()), ToBt(t->TransformPoint(c.center())));
}

int LayerBit(int layer) { return static_cast<int>(1u << layer); }
int LayerMask(int layer) { return static_cast<int>(engine::PhysicsSettings::Get().collisionMask(layer)); }

struct PairRule : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!engine::physics_detail::LayersAndKindsPass(p0, p1)) return false;
    const void* owner = static_cast<const btCollisionObject*>(p0->m_clientObject)->getUserPointer();
    return !owner || owner != static_cast<const btCollisionObject*>(p1->m_clientObject)->getUserPointer();
  }
};

// One frame of a body as the level left it.
struct Sample {
  bool present = false;
  engine::Vector3 position{0.0f};
  engine::Quaternion rotation = engine::quat::Identity();
  engine::Vector3 velocity{0.0f};
};

struct Trigger {
  std::unique_ptr<btCollisionObject> object;
  btTransform inBody;
};

struct Body {
  engine::Ref<engine::RigidBody> source;  // read while recording only: the level may destroy it
  engine::Vector3 centerOfMass{0.0f};
  bool kinematic = false;
  std::unique_ptr<btRigidBody> rb;  // null for a kinematic body with triggers only
  std::vector<Trigger> triggers;
  btTransform pose;
  bool inWorld = true;
  std::vector<Sample> frames;
};

class BulletMirror {
 public:
  BulletMirror() : m_world(&m_dispatcher, &m_broadphase, &m_solver, &m_config) {
    m_world.setGravity(ToBt(engine::PhysicsSettings::Get().gravity()));
    m_world.setForceUpdateAllAabbs(false);  // what does not move keeps its bounds
    m_broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&m_rule);
  }

  ~BulletMirror() {
    for (auto& o : m_statics) m_world.removeCollisionObject(o.get());
    for (Body& b : m_bodies) Remove(b);
  }

  void Mirror(engine::World& level) {
    for (const auto& root : level.roots()) {
      for (engine::RigidBody* b : root->GetComponentsInChildren<engine::RigidBody>()) AddBody(*b);
      for (engine::Collider* c : root->GetComponentsInChildren<engine::Collider>())
        if (!c->attachedRigidbody()) AddStatic(*c);
    }
  }

  // Plays the level `frames` frames and keeps what each body did.
  void Record(engine::World& level, int frames) {
    for (int f = 0; f < frames; ++f) {
      level.Frame();
      for (Body& b : m_bodies) {
        Sample s;
        if (engine::RigidBody* r = b.source.get(); r && r->isActiveAndEnabled()) {
          s = {true, r->transform()->position(), r->transform()->rotation(),
               b.kinematic ? engine::Vector3(0.0f) : r->velocity()};
        }
        b.frames.push_back(s);
      }
    }
  }

  void Replay(int frame) {
    for (Body& b : m_bodies) {
      const Sample& s = b.frames[static_cast<std::size_t>(frame)];
      if (!s.present) {
        Remove(b);
        continue;
      }
      if (b.kinematic) {
        // A kinematic body and its triggers are awake in the frames it moves and sleep in the others,
        // standing still (pairs of two sleepers are not tested).
        const btTransform pose = BodyTransformFor({s.position, s.rotation}, b.centerOfMass);
        const bool moved = !(pose == b.pose);
        b.pose = pose;
        if (moved && b.rb) {
          b.rb->setWorldTransform(pose);
          b.rb->activate(true);
        } else if (b.rb && b.rb->isActive()) {
          b.rb->setLinearVelocity(btVector3(0, 0, 0));
          b.rb->setAngularVelocity(btVector3(0, 0, 0));
          b.rb->setInterpolationWorldTransform(b.rb->getWorldTransform());
          b.rb->forceActivationState(ISLAND_SLEEPING);
        }
        for (Trigger& t : b.triggers) {
          if (moved) t.object->setWorldTransform(pose * t.inBody);
          t.object->setActivationState(moved ? ACTIVE_TAG : ISLAND_SLEEPING);
        }
      } else if (s.velocity.x != 0.0f || s.velocity.z != 0.0f) {
        const btVector3 v = b.rb->getLinearVelocity();
        b.rb->setLinearVelocity(btVector3(s.velocity.x, v.y(), s.velocity.z));
        b.rb->activate();
      }
    }
  }

  void Step(float dt) {
    m_world.stepSimulation(dt, 0, dt);
    for (Body& b : m_bodies) {  // a dynamic body's triggers ride on it, and sleep with it
      if (b.kinematic || !b.inWorld) continue;
      const bool active = b.rb->isActive();
      for (Trigger& t : b.triggers) {
        if (active) t.object->setWorldTransform(b.rb->getWorldTransform() * t.inBody);
        t.object->setActivationState(active ? ACTIVE_TAG : ISLAND_SLEEPING);
      }
    }
  }

  std::size_t objects() const {
    std::size_t n = m_statics.size();
    for (const Body& b : m_bodies) n += (b.rb ? 1 : 0) + b.triggers.size();
    return n;
  }

 private:
  void AddBody(engine::RigidBody& source) {
    Body& b = m_bodies.emplace_back();
    b.source = &source;
    b.kinematic = source.isKinematic();
    b.centerOfMass = source.centerOfMass();
    b.pose = BodyTransformFor({source.transform()->position(), source.transform()->rotation()},
                              b.centerOfMass);  // at the centre of mass
    const btTransform toBody = b.pose.inverse();
    std::vector<engine::Collider*> solids;
    for (engine::Collider* c : source.node()->GetComponentsInChildren<engine::Collider>()) {
      if (c->attachedRigidbody() != &source) continue;
      if (!c->isTrigger()) {
        solids.push_back(c);
        continue;
      }
      Trigger& t = b.triggers.emplace_back();
      t.inBody = toBody * ColliderPose(*c);
      t.object = std::make_unique<btCollisionObject>();
      t.object->setCollisionShape(Keep(*c));
      t.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      t.object->setWorldTransform(b.pose * t.inBody);
      t.object->setUserPointer(&source);
      t.object->forceActivationState(ISLAND_SLEEPING);
      m_world.addCollisionObject(t.object.get(), LayerBit(c->node()->layer()), LayerMask(c->node()->layer()));
    }
    if (b.kinematic && solids.empty()) return;
    int group = 0, mask = 0;
    btCollisionShape* shape = nullptr;
    if (solids.size() == 1 && (toBody * ColliderPose(*solids[0])).getOrigin().length2() < 1e-12f) {
      shape = Keep(*solids[0]);
    } else {
      auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
      for (engine::Collider* c : solids) compound->addChildShape(toBody * ColliderPose(*c), Keep(*c));
      shape = m_compounds.emplace_back(std::move(compound)).get();
    }
    for (engine::Collider* c : solids) {
      group |= LayerBit(c->node()->layer());
      mask |= LayerMask(c->node()->layer());
    }
    const float mass = b.kinematic ? 0.0f : std::max(source.mass(), engine::physics_detail::kMinMass);
    btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a ball of radius 0.5 without solids
    if (!solids.empty()) shape->calculateLocalInertia(mass, inertia);
    b.rb = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
    b.rb->setWorldTransform(b.pose);
    b.rb->setUserPointer(&source);
    b.rb->setLinearFactor(engine::physics_detail::LinearFactor(source.constraints()));
    b.rb->setAngularFactor(engine::physics_detail::AngularFactor(source.constraints()));
    if (b.kinematic)  // a massless body is made static; this one is kinematic
      b.rb->setCollisionFlags((b.rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                              btCollisionObject::CF_KINEMATIC_OBJECT);
    else if (!source.useGravity())
      b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    m_world.addRigidBody(b.rb.get(), group, mask);
    if (!source.useGravity()) b.rb->setGravity(btVector3(0, 0, 0));
  }

  void AddStatic(engine::Collider& c) {
    auto& o = m_statics.emplace_back(std::make_unique<btCollisionObject>());
    o->setCollisionShape(Keep(c));
    o->setWorldTransform(ColliderPose(c));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                         (c.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    o->forceActivationState(ISLAND_SLEEPING);  // as Bullet does with a static rigid body
    m_world.addCollisionObject(o.get(), LayerBit(c.node()->layer()), LayerMask(c.node()->layer()));
  }

  void Remove(Body& b) {
    if (!b.inWorld) return;
    b.inWorld = false;
    if (b.rb) m_world.removeRigidBody(b.rb.get());
    for (Trigger& t : b.triggers) m_world.removeCollisionObject(t.object.get());
  }

  btCollisionShape* Keep(const engine::Collider& c) {
    return ShapeOf(c, *m_shapes.emplace_back(std::make_unique<engine::physics_detail::ShapeSlot>()));
  }

  btDefaultCollisionConfiguration m_config;
  btCollisionDispatcher m_dispatcher{&m_config};
  btDbvtBroadphase m_broadphase;
  btSequentialImpulseConstraintSolver m_solver;
  btDiscreteDynamicsWorld m_world;
  PairRule m_rule;
  std::vector<std::unique_ptr<engine::physics_detail::ShapeSlot>> m_shapes;
  std::vector<std::unique_ptr<btCompoundShape>> m_compounds;
  std::vector<std::unique_ptr<btCollisionObject>> m_statics;
  std::vector<Body> m_bodies;
};

// The first active T in the world.
template <class T>
T* FindInWorld(engine::World& world) {
  for (const auto& root : world.roots())
    if (T* t = root->GetComponentInChildren<T>()) return t;
  return nullptr;
}

// The game from its start-up scene, level `kMap` chosen as the level list chooses it, its entry
// cover gone and the run started; null when it does not get there. The frames on the way are not
// drawn.
MBattleController* StartGameAtLevel(engine::World& world, engine::RenderSystem& render) {
  render.SetDrawing(false);
  if (!world.LoadScene("Scene/Startup")) return nullptr;
  constexpr int kFramesToGetThere = 600;
  bool asked = false;
  MBattleController* level = nullptr;
  for (int f = 0; f < kFramesToGetThere && !level; ++f) {
    world.Frame();
    if (Game* shell = Game::Instance(); shell && shell->rootNav() && !asked) {
      asked = true;
      shell->LoadChosenLevel(kMap);
    }
    if (asked && FindInWorld<MBattleMainUI>(world)) level = FindInWorld<MBattleController>(world);
  }
  if (!level || level->mapId() != kMap) return nullptr;
  world.RunFrames(90);  // the entry cover fades out
  level->GameStart();   // as the first touch on the steering pad does
  render.SetDrawing(true);
  return level;
}

void BM_LevelLogic(benchmark::State& state) {
  engine::World world{std::make_unique<engine::SimulatedClock>(kFrame)};
  if (!StartLevel(world)) return state.SkipWithError("map 10 is missing");
  for (auto _ : state) world.Frame();
}

// The level's bodies as Bullet alone would step them (see BulletMirror).
void BM_BulletAlone(benchmark::State& state) {
  engine::World level{std::make_unique<engine::SimulatedClock>(kFrame)};
  if (!StartLevel(level)) return state.SkipWithError("map 10 is missing");
  BulletMirror bullet;
  bullet.Mirror(level);
  bullet.Record(level, kFrames);
  double pending = 0.0;
  int frame = 0;
  for (auto _ : state) {
    bullet.Replay(frame++);  // what the level did, set up outside the timed steps
    pending += kFrame;
    const auto start = std::chrono::steady_clock::now();
    while (pending + 1e-9 >= kStep) {
      pending -= kStep;
      bullet.Step(kStep);
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["objects"] = static_cast<double>(bullet.objects());
}

void BM_LevelRender(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  engine::Screen::SetSize(width, height);
  engine::World world{std::make_unique<engine::SimulatedClock>(kFrame)};
  auto renderer = engine::RenderSystem::Create(engine::GraphicsDevice::CreateOffscreen(width, height));
  if (!renderer) return state.SkipWithError("no OpenGL ES 3.0 offscreen context");
  engine::RenderSystem* render = world.AddSystem(std::move(renderer));
  if (!StartLevel(world)) return state.SkipWithError("map 10 is missing");
  TimeDrawnFrames(state, world, *render);
}

// The screen a player sees: the same level under the game's HUD, with everything else the game
// runs beside it. Its saves go to the program's own data folder (see main).
void BM_GameLevelRender(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  engine::Screen::SetSize(width, height);
  engine::World world{std::make_unique<engine::SimulatedClock>(kFrame)};
  auto renderer = engine::RenderSystem::Create(engine::GraphicsDevice::CreateOffscreen(width, height));
  if (!renderer) return state.SkipWithError("no OpenGL 3.3 offscreen context");
  engine::RenderSystem* render = world.AddSystem(std::move(renderer));
  if (!StartGameAtLevel(world, *render)) return state.SkipWithError("the game does not reach map 10");
  TimeDrawnFrames(state, world, *render);
}

BENCHMARK(BM_LevelLogic)->Iterations(kFrames)->Repetitions(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulletAlone)->Iterations(kFrames)->Repetitions(9)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_LevelRender)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(120)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GameLevelRender)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(120)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // The two figures set side by side take turns, so that a busy spell of the machine falls on both.
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  argc = static_cast<int>(args.size());
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The game saves progress as it plays: never into the user's own.
  char folder[] = "/tmp/petrun-bench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  engine::paths::SetUserDataDir(folder);
  SideBySide reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto ours = reporter.times.find("BM_LevelLogic/"), bullet = reporter.times.find("BM_BulletAlone/");
  if (ours != reporter.times.end() && bullet != reporter.times.end())
    std::printf("map %d per frame: level logic + physics %.4f ms, Bullet alone %.4f ms, ratio %.2f\n", kMap,
                ours->second, bullet->second, ours->second / bullet->second);
  for (const char* size : {"540/960", "1080/1920"}) {
    const auto bare = reporter.times.find(std::string("BM_LevelRender/") + size);
    const auto game = reporter.times.find(std::string("BM_GameLevelRender/") + size);
    if (bare != reporter.times.end() && game != reporter.times.end())
      std::printf("map %d drawn at %s: bare level %.3f ms, game screen %.3f ms, ratio %.2f\n", kMap, size, bare->second,
                  game->second, game->second / bare->second);
  }
  benchmark::Shutdown();
  engine::prefs::ResetDefault();
  std::filesystem::remove_all(folder);
  return 0;
}
