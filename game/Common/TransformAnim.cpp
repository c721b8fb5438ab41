/*
 * Each public tween picks a blend function, a setter, a getter and a fallback start value, and
 * TweenTransform binds them to one transform and passes them to AnimBase::PlayAnim, whose handle
 * goes back to the caller. The tweens differ in the property they read and write; the check for a
 * transform that has gone is made in one place.
 */
#include "Common/TransformAnim.h"

#include "engine/core/ReflectionJson.h"

#include <cmath>
#include <functional>

ENGINE_REGISTER_COMPONENT(TransformAnim) {}

namespace {

// A tween of one value of a transform: steps on a transform that is gone are skipped, and the
// start value of a missing one is `ifGone`.
template <class V>
AnimBase::TweenHandle TweenTransform(AnimBase& anim, engine::Transform* trans, V target, float time,
                                     AnimBase::LerpFunction<V> lerp, std::function<void(engine::Transform&, V)> set,
                                     std::function<V(const engine::Transform&)> get, V ifGone, AnimBase::Action onEnd) {
  // The lambdas below are handed to PlayAnim and can run after this function returns, so they hold
  // a copy of this Ref and not the raw pointer. Testing the Ref before each use is what lets a
  // transform be destroyed in the middle of a tween.
  engine::Ref<engine::Transform> t(trans);
  return anim.PlayAnim<V>(
      target, time, std::move(lerp),
      [t, set = std::move(set)](V v) {
        if (t) set(*t, v);
      },
      [t, get = std::move(get), ifGone] { return t ? get(*t) : ifGone; }, std::move(onEnd));
}

}  // namespace

engine::Vector3 TransformAnim::LerpFunc(engine::Vector3 a, engine::Vector3 b, float value) {
  return engine::vec::LerpUnclamped(a, b, value);
}

engine::Quaternion TransformAnim::QuaLerpFunc(engine::Quaternion a, engine::Quaternion b, float value) {
  return engine::quat::Lerp(a, b, value);
}

AnimBase::TweenHandle TransformAnim::MoveTo(engine::Transform* trans, engine::Vector3 targetPosition, float time,
                                            Action onEnd, bool localPos) {
  // localPos is captured by value in both lambdas, so the start is read in the same space that the
  // steps write; mixing the two would make the transform jump under a moved parent.
  return TweenTransform<engine::Vector3>(
      *this, trans, targetPosition, time, LerpFunc,
      [localPos](engine::Transform& t, engine::Vector3 v) {
        // One NaN component drops the whole step, and the transform keeps its last position.
        if (std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z)) return;
        if (localPos)
          t.SetLocalPosition(v);
        else
          t.SetPosition(v);
      },
      [localPos](const engine::Transform& t) { return localPos ? t.localPosition() : t.position(); },
      engine::Vector3(0.0f), std::move(onEnd));
}

AnimBase::TweenHandle TransformAnim::RotateTo(engine::Transform* trans, engine::Vector3 targetRotation, float time,
                                              Action onEnd) {
  // The angles blend as plain numbers, with no wrap at 360: from a y of 350 to a target of 10 the
  // turn runs down through 180, while a target of 370 takes the short 20 degrees.
  return TweenTransform<engine::Vector3>(
      *this, trans, targetRotation, time, LerpFunc,
      [](engine::Transform& t, engine::Vector3 euler) { t.SetRotation(engine::quat::Euler(euler)); },
      [](const engine::Transform& t) { return t.eulerAngles(); }, engine::Vector3(0.0f), std::move(onEnd));
}

AnimBase::TweenHandle TransformAnim::RotateTo(engine::Transform* trans, engine::Quaternion targetRotation, float time,
                                              Action onEnd) {
  // Blends the rotations themselves, not their angles, so the 0/360 seam of the Euler overload
  // plays no part here.
  return TweenTransform<engine::Quaternion>(
      *this, trans, targetRotation, time, QuaLerpFunc,
      [](engine::Transform& t, engine::Quaternion q) { t.SetRotation(q); },
      [](const engine::Transform& t) { return t.rotation(); }, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
      std::move(onEnd));
}

AnimBase::TweenHandle TransformAnim::ScaleTo(engine::Transform* trans, engine::Vector3 targetScale, float time,
                                             Action onEnd) {
  return TweenTransform<engine::Vector3>(
      *this, trans, targetScale, time, LerpFunc, [](engine::Transform& t, engine::Vector3 s) { t.SetLocalScale(s); },
      [](const engine::Transform& t) { return t.localScale(); }, engine::Vector3(1.0f), std::move(onEnd));
}
