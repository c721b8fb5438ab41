#pragma once
// Times fully drawn frames of a world that already has its offscreen renderer: the first frame
// (shader variants compiled, meshes and textures uploaded) is left out, every frame waits for the
// GPU, and the figures come out as frames per second (and draw calls and indices per frame) labelled with the
// renderer's name.
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>

inline void TimeDrawnFrames(benchmark::State& state, engine::World& world, engine::RenderSystem& render) {
  world.Frame();
  render.device().Finish();
  for (auto _ : state) {
    world.Frame();
    render.device().Finish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = render.drawCallCount();
  state.counters["indices"] = static_cast<double>(render.drawnIndexCount());
  state.SetLabel(render.device().rendererName());
}
