#pragma once
// A benchmark's frames split by stage: each stage of World::Frame as a counter, in milliseconds
// per frame, over the frames since the world's timings were last reset.
#include "engine/core/FrameTimings.h"

#include <benchmark/benchmark.h>

#include <string>

inline void AddStageCounters(benchmark::State& state, const engine::FrameTimings& t) {
  for (std::size_t i = 0; i < engine::kFrameStageCount; ++i) {
    const auto stage = static_cast<engine::FrameStage>(i);
    std::string name = engine::FrameStageName(stage);
    for (char& c : name)
      if (c == ' ') c = '_';
    state.counters[name + "_ms"] = t.Mean(stage) * 1e3;
  }
}
