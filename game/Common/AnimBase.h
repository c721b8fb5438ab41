#pragma once
// Value tweens: "from the current value to a target over a time" for any value type, through a
// shared ease curve and a lerp function. Each tween is a per-frame sequence on this component;
// its completion action runs `time` real seconds after the start on the shared delayed-action
// runner, whether or not the tween got there, unless StopAnim cancelled it.
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"
#include "engine/math/AnimationCurve.h"

#include <functional>
#include <memory>
#include <vector>

class AnimBase : public engine::Component {
  ENGINE_COMPONENT(AnimBase, engine::Component)
 public:
  using Action = std::function<void()>;
  template <class T>
  using LerpFunction = std::function<T(T from, T to, float k)>;
  template <class T>
  using Setter = std::function<void(T)>;
  template <class T>
  using Getter = std::function<T()>;

  struct Tween {
    engine::SequenceHandle sequence;
    bool owesCallback = false;  // until the completion ran or StopAnim cancelled it
  };
  using TweenHandle = std::shared_ptr<Tween>;

  // Null (and nothing runs, the callback neither) when this component or its node is gone or the
  // node is not active in the hierarchy. The first step happens inside the call.
  template <class T>
  TweenHandle PlayAnim(T targetValue, float time, LerpFunction<T> lerpFunc, Setter<T> setCurValueAction,
                       Getter<T> getCurValueFunc, Action callback);
  // Stops that tween and cancels its completion action.
  void StopAnim(const TweenHandle& tween);
  // Stops every tween; their completion actions still run at their time.
  void StopAllAnim();
  void SetCurve(engine::AnimationCurve _curve) { m_Curve = std::move(_curve); }

 private:
  bool CanPlay() const { return !destroyed() && node() && node()->activeInHierarchy(); }
  // Remembers the tween as owing `callback` and schedules the check `time` real seconds on.
  void ScheduleCallback(const TweenHandle& tween, float time, Action callback);

  template <class T>
  engine::Sequence Run(T target, float time, LerpFunction<T> lerp, Setter<T> set, Getter<T> get) {
    if (!set || !get || !lerp) co_return;
    float timer = 0.0f;
    const T start = get();
    for (;;) {
      if (timer > time) co_return;
      timer += engine::Time::deltaTime();
      // The curve is read at every step: SetCurve reaches running tweens too. A zero time goes
      // straight to the end rather than through 0 / 0.
      set(lerp(start, target, m_Curve.Evaluate(time > 0.0f ? timer / time : 1.0f)));
      co_await engine::WaitNextFrame{};
    }
  }

  engine::AnimationCurve m_Curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  std::vector<TweenHandle> m_CallBackTweens;
};

template <class T>
AnimBase::TweenHandle AnimBase::PlayAnim(T targetValue, float time, LerpFunction<T> lerpFunc,
                                         Setter<T> setCurValueAction, Getter<T> getCurValueFunc, Action callback) {
  if (!CanPlay()) return nullptr;
  auto tween = std::make_shared<Tween>();
  if (callback) ScheduleCallback(tween, time, std::move(callback));
  tween->sequence = StartSequence(Run<T>(std::move(targetValue), time, std::move(lerpFunc),
                                         std::move(setCurValueAction), std::move(getCurValueFunc)));
  return tween;
}
