// Per-frame cost of animators: N models of 12 bones, each bone moved and turned by every clip,
// with a cross-fade running on a quarter of the models.
#include "engine/anim/Animator.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

using namespace engine;
using Json = nlohmann::json;

constexpr int kBones = 12;

// Gives the path from the model down, so BonePath(2) is "Bone0/Bone1/Bone2". It must match the
// chain of nodes built below, where each bone is the child of the one before.
std::string BonePath(int i) { return i == 0 ? "Bone0" : BonePath(i - 1) + "/Bone" + std::to_string(i); }

// Each clip has 24 curves, two per bone. An amplitude of 0.1 lifts a bone by 0.1 at half a second
// and turns it 9 degrees by the end.
Json Clip(float amplitude) {
  Json curves = Json::array();
  for (int b = 0; b < kBones; ++b) {
    curves.push_back({{"path", BonePath(b)},
                      {"property", "localPosition"},
                      {"keys",
                       {{{"time", 0}, {"value", {0, 0, 0}}},
                        {{"time", 0.5}, {"value", {0, amplitude, 0}}},
                        {{"time", 1}, {"value", {0, 0, 0}}}}}});
    curves.push_back(
        {{"path", BonePath(b)},
         {"property", "localEulerAngles"},
         {"keys", {{{"time", 0}, {"value", {0, 0, 0}}}, {{"time", 1}, {"value", {0, 90 * amplitude, 0}}}}}});
  }
  return {{"length", 1}, {"loop", true}, {"curves", curves}};
}

void BM_AnimatorFrame(benchmark::State& state) {
  Json controller = {
      {"parameters", {{{"name", "State"}, {"type", "Int"}}}},
      {"layers", {{{"states", {{{"name", "Idle"}, {"clip", Clip(0.1f)}}, {{"name", "Run"}, {"clip", Clip(1.0f)}}}}}}}};
  auto shared = AnimatorController::Parse(controller.dump(), "bench");
  World world(std::make_unique<SimulatedClock>(1.0 / 60.0));
  std::vector<Animator*> animators;
  for (int m = 0; m < state.range(0); ++m) {
    Node* model = world.CreateNode("Model");
    Node* parent = model;
    for (int b = 0; b < kBones; ++b) parent = world.CreateNode("Bone" + std::to_string(b), parent);
    auto* a = model->AddComponent<Animator>();
    a->SetController(shared);
    animators.push_back(a);
  }
  long frame = 0;
  for (auto _ : state) {
    // A fade starts every 30 frames, half a simulated second, and its 0.25 s cover about 15 of
    // them. The counter is already incremented when the target is chosen: frame 0 picks Idle,
    // frame 30 Run.
    if (frame++ % 30 == 0)
      for (std::size_t i = 0; i < animators.size(); i += 4)
        animators[i]->CrossFade((frame / 30) % 2 ? "Run" : "Idle", 0.25f);
    world.Frame();
  }
  // Items are model frames, so rates compare across model counts.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Every fourth animator fades: 5 of 20 and 25 of 100, but with one model that is all of them.
BENCHMARK(BM_AnimatorFrame)->Arg(1)->Arg(20)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
