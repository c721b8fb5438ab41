// One engine frame over many nodes that each carry one per-frame component.
#include "StageCounters.h"

#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

class Spinner : public engine::Component {
  ENGINE_COMPONENT(Spinner, engine::Component)
 public:
  float angle = 0;
  void Update() override { angle += 90.0f * engine::Time::deltaTime(); }
};
ENGINE_REGISTER_COMPONENT(Spinner, "BenchSpinner") {}

// The same, but moving its node every frame (transform writes and world-matrix reads).
class Mover : public engine::Component {
  ENGINE_COMPONENT(Mover, engine::Component)
 public:
  void Update() override {
    engine::Transform* t = transform();
    t->SetLocalPosition(t->localPosition() + engine::Vector3(0, 0, engine::Time::deltaTime()));
    sink += t->position().z;
  }
  float sink = 0;
};
ENGINE_REGISTER_COMPONENT(Mover, "BenchMover") {}

template <class C>
engine::Node* Build(engine::World& world, std::int64_t count) {
  engine::Node* root = world.CreateNode("root");
  for (std::int64_t i = 0; i < count; ++i) world.CreateNode("n", root)->AddComponent<C>();
  world.Frame();  // starts
  return root;
}

// reload: the scene is built, torn down and built again, on the slots the first one freed.
template <class C, bool reload = false>
void Frame(benchmark::State& state) {
  engine::World world(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
  engine::Node* root = Build<C>(world, state.range(0));
  if (reload) {
    world.DestroyImmediate(root);
    world.Frame();
    Build<C>(world, state.range(0));
  }
  world.ResetFrameTimings();
  for (auto _ : state) world.Frame();
  AddStageCounters(state, world.frameTimings());
  state.counters["nodes"] = static_cast<double>(state.range(0));
  state.counters["ns_per_node"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The cost per node should not grow with the node count.
BENCHMARK(Frame<Spinner>)->Name("Frame/Update")->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Frame<Mover>)->Name("Frame/MoveTransform")->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Frame<Mover, true>)
    ->Name("Frame/MoveTransformAfterReload")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
