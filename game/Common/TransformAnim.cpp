#include "Common/TransformAnim.h"

#include "engine/core/ReflectionJson.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(TransformAnim) {}

engine::Vector3 TransformAnim::LerpFunc(engine::Vector3 a, engine::Vector3 b, float value) {
  return engine::vec::LerpUnclamped(a, b, value);
}

engine::Quaternion TransformAnim::QuaLerpFunc(engine::Quaternion a, engine::Quaternion b, float value) {
  return engine::quat::Lerp(a, b, value);
}

AnimBase::TweenHandle TransformAnim::MoveTo(engine::Transform* trans, engine::Vector3 targetPosition, float time,
                                            Action onEnd, bool localPos) {
  engine::Ref<engine::Transform> t(trans);
  return PlayAnim<engine::Vector3>(
      targetPosition, time, LerpFunc,
      [t, localPos](engine::Vector3 v) {
        if (!t || std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z)) return;
        if (localPos)
          t->SetLocalPosition(v);
        else
          t->SetPosition(v);
      },
      [t, localPos] {
        if (!t) return engine::Vector3(0.0f);
        return localPos ? t->localPosition() : t->position();
      },
      std::move(onEnd));
}

AnimBase::TweenHandle TransformAnim::RotateTo(engine::Transform* trans, engine::Vector3 targetRotation, float time,
                                              Action onEnd) {
  engine::Ref<engine::Transform> t(trans);
  return PlayAnim<engine::Vector3>(
      targetRotation, time, LerpFunc,
      [t](engine::Vector3 euler) {
        if (t) t->SetRotation(engine::quat::Euler(euler));
      },
      [t] { return t ? t->eulerAngles() : engine::Vector3(0.0f); }, std::move(onEnd));
}

AnimBase::TweenHandle TransformAnim::RotateTo(engine::Transform* trans, engine::Quaternion targetRotation, float time,
                                              Action onEnd) {
  engine::Ref<engine::Transform> t(trans);
  return PlayAnim<engine::Quaternion>(
      targetRotation, time, QuaLerpFunc,
      [t](engine::Quaternion q) {
        if (t) t->SetRotation(q);
      },
      [t] { return t ? t->rotation() : engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }, std::move(onEnd));
}

AnimBase::TweenHandle TransformAnim::ScaleTo(engine::Transform* trans, engine::Vector3 targetScale, float time,
                                             Action onEnd) {
  engine::Ref<engine::Transform> t(trans);
  return PlayAnim<engine::Vector3>(
      targetScale, time, LerpFunc,
      [t](engine::Vector3 s) {
        if (t) t->SetLocalScale(s);
      },
      [t] { return t ? t->localScale() : engine::Vector3(1.0f); }, std::move(onEnd));
}
