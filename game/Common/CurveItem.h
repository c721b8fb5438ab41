#pragma once
// A holder of four authored ease curves that effects read from a template.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/AnimationCurve.h"

class CurveItem : public engine::Component {
  ENGINE_COMPONENT(CurveItem, engine::Component)
 public:
  engine::AnimationCurve curveToTransit = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve curveToTarget = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve curveScaleFadeIn = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve curveScaleFadeOut = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
};
