#pragma once
// The loading bar of the transition cover: a slider and a percentage text that fill over a time.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <functional>

class SliderAnim : public engine::Component {
  ENGINE_COMPONENT(SliderAnim, engine::Component)
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::Slider> loadingSlider;
  engine::Ref<engine::Text> loadingProgressText;

  // Never below 0.07, so an empty bar still shows a sliver.
  void SetSliderValue(float value);
  void ResetAnim() { SetSliderValue(0.0f); }
  // onEnd runs after `time` real seconds whether or not the bar got to 1.
  void PlaySlider(float time, Action onEnd);

 private:
  engine::Sequence Fill(float time);
};
