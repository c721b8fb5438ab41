#pragma once
// Colour tweens of a renderer's material property, or of any colour behind a getter and a setter.
#include "Common/AnimBase.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

#include <functional>

class RendererAnim : public AnimBase {
  ENGINE_COMPONENT(RendererAnim, AnimBase)
 public:
  // Component-wise blend, value clamped to [0, 1].
  static engine::Color ColorLerpFunc(engine::Color a, engine::Color b, float value);

  // The property of the renderer's own material copy; a material without it starts from white
  // (with an error line). Steps on a destroyed renderer are skipped.
  TweenHandle ColorAnim(engine::Renderer* renderer, int propertyID, engine::Color targetColor, float time,
                        Action onEnd);
  // A missing getter reads white; a missing setter makes the steps do nothing.
  TweenHandle ColorAnim(std::function<void(engine::Color)> setColorFunc, std::function<engine::Color()> getColorFunc,
                        engine::Color targetColor, float time, Action onEnd);
  using AnimBase::StopAnim;
  // Every tween of this component, as StopAllAnim.
  void StopAnim() { StopAllAnim(); }
};
