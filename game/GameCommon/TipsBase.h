#pragma once
// Base of the short text tips: a text and a fade tool.
#include "Common/UIAnimTools.h"
#include "engine/ui/Text.h"

class TipsBase : public engine::Component {
  ENGINE_COMPONENT(TipsBase, engine::Component)
 public:
  engine::Ref<engine::Text> contentText;  // the first text among the children when not set
  engine::Ref<UIAnimTools> MUiAnimTools;
  engine::AnimationCurve animCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  float showTime = 2.0f;

  void Awake() override;
};
