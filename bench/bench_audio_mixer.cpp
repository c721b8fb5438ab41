// The mixer's two hot paths: rendering a device buffer on the SDL thread, and the null device's
// per-frame advance that headless runs pay for every playing source.
#include "engine/audio/Mixer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using engine::AudioClip;
using engine::audio::Mixer;

void AddVoices(Mixer& mixer, int count) {
  auto clip = AudioClip::Create("noise", std::vector<float>(2 * 44100, 0.1f), 2, 44100);
  for (int i = 0; i < count; ++i) {
    auto id = mixer.AddEmitter({.volume = 0.5f, .pitch = 0.75f + 0.01f * i, .loop = true});
    mixer.Play(id, clip, 0);
  }
}

void BM_MixBuffer(benchmark::State& state) {
  Mixer mixer;
  mixer.SetSampleRate(48000);
  AddVoices(mixer, static_cast<int>(state.range(0)));
  std::vector<float> out(2 * 1024);
  for (auto _ : state) {
    mixer.Mix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024 * state.range(0));
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(8)->Arg(32);

void BM_AdvanceFrame(benchmark::State& state) {
  Mixer mixer;
  AddVoices(mixer, static_cast<int>(state.range(0)));
  for (auto _ : state) mixer.Advance(735);  // one 60 Hz frame at 44.1 kHz
}
BENCHMARK(BM_AdvanceFrame)->Arg(8)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
