#pragma once
// Flies an object to a target point along a bent path (the reward effect).
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"

#include <functional>

class RewardAnim : public engine::Component {
  ENGINE_COMPONENT(RewardAnim, engine::Component)
 public:
  using Action = std::function<void()>;

  // "type" in templates (components already answer their registered type by that name):
  // 0 flies through a random point, 1 is pulled toward the target.
  int rewardType = 1;
  engine::AnimationCurve m_CurveToTransit = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve m_CurveToTarget = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  // Authored settings the flight does not read: it uses its own fixed pulls.
  float forceToTargetBegin = 0.1f;
  float forceToTargetMul = 1.1f;
  float forceToTransitBegin = 0.1f;
  float forceToTransitMul = 0.9f;

  // OnEnd runs after the computed flight time in real seconds; another type does nothing.
  void PlayFlyToAnim(engine::Transform* rect, engine::Vector3 targetPos, engine::Vector3 roundDir,
                     float transitPosRange, float time, Action OnEnd);

 private:
  engine::Sequence FlyThrough(engine::Ref<engine::Transform> rect, engine::Vector3 from, engine::Vector3 transit,
                              engine::Vector3 target, float flightTime);
  engine::Sequence FlyPulled(engine::Ref<engine::Transform> rect, engine::Vector3 from, engine::Vector3 transit,
                             std::function<engine::Vector3()> getTargetPosFunc, float flightTime);
};
