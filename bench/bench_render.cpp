// Draws the visual test's scene at full portrait size offscreen, one frame per iteration, each
// finished on the GL (glFinish) but never read back. On Mesa's llvmpipe this measures a software
// rasteriser, so the figure says more about fill rate on the CPU than about a real GPU.
#include "engine/core/World.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "support/RenderTestScene.h"

#include "TimeDrawnFrames.h"

#include <benchmark/benchmark.h>

namespace {

void DrawTestScene(benchmark::State& state) {
  engine::World world;
  auto renderer = engine::RenderSystem::Create(
      engine::GraphicsDevice::CreateOffscreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
  if (!renderer) {
    state.SkipWithError("no OpenGL ES 3.0 offscreen context");
    return;
  }
  engine::RenderSystem* render = world.AddSystem(std::move(renderer));
  testing_support::RenderTestScene scene(world);
  TimeDrawnFrames(state, world, *render);
}
BENCHMARK(DrawTestScene)->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
