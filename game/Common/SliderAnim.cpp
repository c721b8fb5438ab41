/*
 * Fills the bar frame by frame from where it stands to full, while a separate delay carries the
 * end callback. Both the fill and a reset go through SetSliderValue.
 */
#include "Common/SliderAnim.h"

#include "EngineUtilities/DoActionDelay.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <algorithm>

ENGINE_REGISTER_COMPONENT(SliderAnim) {
  ENGINE_FIELD(loadingSlider);
  ENGINE_FIELD(loadingProgressText);
}

void SliderAnim::SetSliderValue(float value) {
  const float v = std::max(value, 0.07f);
  if (loadingSlider) loadingSlider->SetValue(v);
  if (loadingProgressText) loadingProgressText->SetText(fmt::format("{:.1f}%", v * 100.0f));
}

void SliderAnim::PlaySlider(float time, Action onEnd) {
  // Started before the active check, because an inactive node runs no fill but its caller still
  // waits for onEnd.
  DoActionDelay::DelayAction(time, std::move(onEnd));
  if (node()->activeInHierarchy()) StartSequence(Fill(time));
}

engine::Sequence SliderAnim::Fill(float time) {
  const float start = loadingSlider ? loadingSlider->value() : 0.0f;
  float timer = 0.0f;
  while (timer < time) {
    timer += engine::Time::deltaTime();
    // From 0.07, halfway through the time gives 0.07 + 0.93 * 0.5 = 0.535, shown as 53.5%.
    SetSliderValue(start + (1.0f - start) * std::clamp(timer / time, 0.0f, 1.0f));
    co_await engine::WaitNextFrame{};
  }
}
