/*
 * Handles the completion side of tweens: the owesCallback flag, shared by the tween and its
 * delayed check, decides whether the callback runs, and lets it run at most once.
 */
#include "Common/AnimBase.h"

#include "EngineUtilities/DoActionDelay.h"
#include "engine/core/ReflectionJson.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(AnimBase) { ENGINE_FIELD(m_Curve); }

void AnimBase::ScheduleCallback(const TweenHandle& tween, float time, Action callback) {
  tween->owesCallback = true;
  m_CallBackTweens.push_back(tween);
  // The check lives on the shared runner, so it also fires after this component is gone.
  engine::Ref<AnimBase> self(this);
  DoActionDelay::DelayAction(time, [self, tween, callback = std::move(callback)] {
    if (!tween->owesCallback) return;
    tween->owesCallback = false;
    if (self) std::erase(self->m_CallBackTweens, tween);
    callback();
  });
}

void AnimBase::StopAnim(const TweenHandle& tween) {
  if (!tween) return;
  StopSequence(tween->sequence);
  // Clearing the flag is what cancels: the delayed check still fires at its time, sees false and
  // returns.
  tween->owesCallback = false;
  std::erase(m_CallBackTweens, tween);
}

void AnimBase::StopAllAnim() { StopAllSequences(); }
