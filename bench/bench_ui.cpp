// UI frames: a HUD-sized canvas of images and texts, steady (nothing changes, so nothing should
// be rebuilt) and with one text changing every frame (a counter), plus laying out a paragraph.
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Utf8.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;

// `count` image+text pairs on one scaled canvas; returns the first text.
Text* BuildHud(World& world, int count) {
  Node* root = world.CreateUINode("Canvas");
  root->AddComponent<Canvas>();
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Text* first = nullptr;
  for (int i = 0; i < count; ++i) {
    Node* item = world.CreateUINode("Item", root);
    item->rectTransform()->SetSizeDelta({300, 60});
    // Three columns at x = -320, 0 and 320, with rows 70 apart starting at y = -900. Item 4 is in
    // column 1 of row 1, so it lands at (0, -830).
    item->rectTransform()->SetAnchoredPosition(
        {static_cast<float>(i % 3) * 320 - 320, static_cast<float>(i / 3) * 70 - 900});
    item->AddComponent<Image>();
    Text* text = world.CreateUINode("Label", item)->AddComponent<Text>();
    text->rectTransform()->SetSizeDelta({300, 60});
    text->SetFontSize(32);
    text->SetText("Level " + std::to_string(i) + " weight 112.3 Kg");
    // Kept for the caller that changes one text per frame; stays null when count is 0.
    if (!first) first = text;
  }
  return first;
}

void SteadyFrame(benchmark::State& state) {
  World world(std::make_unique<SimulatedClock>(1.0 / 60.0));
  BuildHud(world, static_cast<int>(state.range(0)));
  // An untimed frame takes the first-time work of the new canvas, leaving the loop with unchanged
  // frames only.
  world.Frame();
  for (auto _ : state) world.Frame();
  // A total read after the loop, not a per-frame rate: if steady frames rebuild nothing, it stays
  // the same however many iterations run.
  state.counters["rebuilds"] = static_cast<double>(UISystem::Of(world).listRebuildCount());
}
BENCHMARK(SteadyFrame)->Arg(30)->Arg(150);

void OneTextChangingPerFrame(benchmark::State& state) {
  World world(std::make_unique<SimulatedClock>(1.0 / 60.0));
  Text* counter = BuildHud(world, static_cast<int>(state.range(0)));
  world.Frame();
  int n = 0;
  for (auto _ : state) {
    // Cycles through 0 to 99, so consecutive frames always get different strings and the text is
    // never set to what it already shows. The length changes too, as from 9 to 10 and from 99 back
    // to 0.
    counter->SetText(std::to_string(n++ % 100));
    world.Frame();
  }
}
BENCHMARK(OneTextChangingPerFrame)->Arg(30)->Arg(150);

void LayoutParagraph(benchmark::State& state) {
  const std::shared_ptr<Font> font = Font::Default();
  if (!font) return state.SkipWithError("no default font");
  // Decoded once before the loop, so the timing covers layout and not UTF-8 decoding.
  const std::u32string text = DecodeUtf8(
      "Drag to steer your pet through the level, eat to grow heavier and reach the boss before the time "
      "runs out. Heavier pets push harder; touch the attack button when you meet the boss.");
  TextLayoutSettings settings;
  settings.fontSize = 40;
  for (auto _ : state) benchmark::DoNotOptimize(LayoutText(*font, text, settings, Rect(0, 0, 900, 600)));
}
BENCHMARK(LayoutParagraph);

}  // namespace
BENCHMARK_MAIN();
