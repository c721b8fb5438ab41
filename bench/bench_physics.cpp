// One physics frame of N kinematic trigger bodies sweeping past one dynamic body, through the
// engine (components, transforms, contact hooks) and through Bullet alone (the same objects moved
// and stepped by hand, touching pairs counted from the manifolds). Prints both and their ratio.
// Bullet alone counts manifolds as they stand, cached points included, so now and then it still
// counts a pair a step after the boxes parted: its contacts/frame run a little higher.
#include "SideBySide.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr float kSpacing = 2.0f;
constexpr float kSpeed = 0.1f;  // per frame along z

// A square grid of trigger boxes centred on the origin; the dynamic body sits at the origin, so
// the column through it sweeps past it.
struct Grid {
  explicit Grid(int n) : side(static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))))) {}
  Vector3 Start(int i) const {
    const float half = 0.5f * kSpacing * static_cast<float>(side - 1);
    return {kSpacing * static_cast<float>(i % side) - half, 0.0f, kSpacing * static_cast<float>(i / side) - half};
  }
  // z wraps round the grid's depth.
  float Advance(float z) const {
    const float half = 0.5f * kSpacing * static_cast<float>(side);
    z += kSpeed;
    return z > half ? z - 2.0f * half : z;
  }
  int side;
};

class ContactCounter : public Component {
  ENGINE_COMPONENT(ContactCounter, Component)
 public:
  long contacts = 0;
  void OnTriggerEnter(Collider*) override { ++contacts; }
  void OnTriggerStay(Collider*) override { ++contacts; }
};
ENGINE_REGISTER_COMPONENT(ContactCounter) {}

void BM_EngineFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Grid grid(n);
  World world{std::make_unique<SimulatedClock>(kStep)};
  std::vector<Transform*> movers;
  for (int i = 0; i < n; ++i) {
    Node* node = world.CreateNode("mover");
    node->transform()->SetPosition(grid.Start(i));
    node->AddComponent<RigidBody>()->SetIsKinematic(true);
    node->AddComponent<BoxCollider>()->SetIsTrigger(true);
    movers.push_back(node->transform());
  }
  Node* target = world.CreateNode("target");
  target->AddComponent<RigidBody>()->SetUseGravity(false);
  target->AddComponent<BoxCollider>()->SetSize(Vector3(2.0f));
  auto* counter = target->AddComponent<ContactCounter>();
  world.Frame();  // builds everything

  counter->contacts = 0;
  for (auto _ : state) {
    for (Transform* t : movers) {
      Vector3 p = t->position();
      p.z = grid.Advance(p.z);
      t->SetPosition(p);
    }
    world.Frame();
  }
  state.counters["contacts/frame"] = static_cast<double>(counter->contacts) / static_cast<double>(state.iterations());
}

void BM_BulletAlone(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Grid grid(n);
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, 0, 0));

  btBoxShape moverShape(btVector3(0.5f, 0.5f, 0.5f));
  std::vector<std::unique_ptr<btCollisionObject>> movers;
  for (int i = 0; i < n; ++i) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&moverShape);
    o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    o->setActivationState(DISABLE_DEACTIVATION);
    const Vector3 p = grid.Start(i);
    o->getWorldTransform().setOrigin(btVector3(p.x, p.y, p.z));
    world.addCollisionObject(o.get());
    movers.push_back(std::move(o));
  }
  btBoxShape targetShape(btVector3(1.0f, 1.0f, 1.0f));
  btVector3 inertia;
  targetShape.calculateLocalInertia(1.0f, inertia);
  btRigidBody target(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &targetShape, inertia));
  world.addRigidBody(&target);
  world.stepSimulation(kStep, 0, kStep);

  long contacts = 0;
  for (auto _ : state) {
    for (auto& o : movers) {
      btVector3& p = o->getWorldTransform().getOrigin();
      p.setZ(grid.Advance(p.z()));
    }
    world.stepSimulation(kStep, 0, kStep);
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      for (int j = 0; j < m->getNumContacts(); ++j)
        if (m->getContactPoint(j).getDistance() < 0.0f) {
          ++contacts;
          break;
        }
    }
  }
  for (auto& o : movers) world.removeCollisionObject(o.get());
  world.removeRigidBody(&target);
  state.counters["contacts/frame"] = static_cast<double>(contacts) / static_cast<double>(state.iterations());
}

// 640 frames: the grid comes round once, so both ways see the same contacts.
BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(10000)->Iterations(640)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulletAlone)->Arg(1000)->Arg(10000)->Iterations(640)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SideBySide reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* n : {"1000", "10000"}) {
    const auto ours = reporter.times.find(std::string("BM_EngineFrame/") + n);
    const auto bullet = reporter.times.find(std::string("BM_BulletAlone/") + n);
    if (ours == reporter.times.end() || bullet == reporter.times.end()) continue;
    std::printf("%6s trigger bodies: engine %.3f ms, Bullet alone %.3f ms, ratio %.2f\n", n, ours->second,
                bullet->second, ours->second / bullet->second);
  }
  benchmark::Shutdown();
  return 0;
}
