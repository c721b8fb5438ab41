/*
 * Holds the label, colours, path and duration that Show reads afresh on each call, so they may
 * change between calls; the curve is handed over only when the tween tool is created.
 */
#pragma once
// A "+n" or "-n" label that slides along a short path.
#include "Common/UIAnimTools.h"
#include "engine/ui/Text.h"

class AddNumAnim : public engine::Component {
  ENGINE_COMPONENT(AddNumAnim, engine::Component)
 public:
  engine::Ref<engine::Text> addNumText;
  engine::Color addColor = engine::color::Green;
  engine::Color minusColor = engine::color::Red;
  float animTime = 0.2f;
  engine::AnimationCurve animCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::Vector2 beginPos{0.0f};
  engine::Vector2 endPos{0.0f};

  void Show(int num);

 private:
  engine::Ref<UIAnimTools> m_UIAnim;
};
