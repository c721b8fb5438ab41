// Per-frame costs of the render data the game leans on: re-blending a body mesh whose fat weight
// changes every frame, and stepping a busy particle effect.
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

void BM_BlendedVerticesAfterAWeightChange(benchmark::State& state) {
  World world(std::make_unique<SimulatedClock>(0.02));
  // The sphere primitive is copied first, so the two blend shapes go onto this benchmark's own
  // mesh.
  auto mesh = std::make_shared<Mesh>(*Mesh::Primitive(PrimitiveType::Sphere));
  for (const char* name : {"Fat", "VeryFat"}) mesh->AddBlendShape({name, 100.0f, mesh->vertices(), mesh->normals()});
  auto* r = world.CreateNode("body")->AddComponent<SkinnedMeshRenderer>();
  r->SetSharedMesh(mesh);
  float w = 0.0f;
  for (auto _ : state) {
    // Runs 1 to 100, then drops to 0 and starts again. The second weight is the complement (w = 1
    // sets 1 and 99), so both weights differ from the previous iteration's every time.
    w = w >= 100.0f ? 0.0f : w + 1.0f;
    r->SetBlendShapeWeight(0, w);
    r->SetBlendShapeWeight(1, 100.0f - w);
    benchmark::DoNotOptimize(r->BlendedVertices().positions.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(mesh->vertexCount()));
}
BENCHMARK(BM_BlendedVerticesAfterAWeightChange);

void BM_ParticleFrame(benchmark::State& state) {
  World world(std::make_unique<SimulatedClock>(1.0 / 60.0));
  Node* n = world.CreateNode("fx");
  n->SetActive(false);
  auto* ps = n->AddComponent<ParticleSystem>();
  ps->maxParticles = static_cast<int>(state.range(0));
  ps->startLifetime = 2.0f;
  // Births per second times the two-second lifetime equals the cap: for 1000 particles, 500 a
  // second for 2 s.
  ps->rateOverTime = static_cast<float>(state.range(0)) / 2.0f;
  ps->gravityModifier = 1.0f;
  ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
  ps->colorOverLifetime.alphaKeys = {{1.0f, 0.0f}, {0.0f, 1.0f}};
  n->SetActive(true);
  // 150 frames at 1/60 s are 2.5 s, longer than one lifetime, so particles are already expiring
  // when timing starts.
  world.RunFrames(150);  // reach a steady state
  for (auto _ : state) world.Frame();
  // The count is read once, after the loop, and stands for every iteration, which holds only at a
  // steady population.
  state.SetItemsProcessed(state.iterations() * ps->particleCount());
}
BENCHMARK(BM_ParticleFrame)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
