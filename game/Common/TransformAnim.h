#pragma once
// Position, rotation and scale tweens of a transform. Steps on a transform that is gone are skipped.
#include "Common/AnimBase.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

class TransformAnim : public AnimBase {
  ENGINE_COMPONENT(TransformAnim, AnimBase)
 public:
  // a + (b - a) * value, not clamped.
  static engine::Vector3 LerpFunc(engine::Vector3 a, engine::Vector3 b, float value);
  // The normalised linear blend, value clamped to [0, 1].
  static engine::Quaternion QuaLerpFunc(engine::Quaternion a, engine::Quaternion b, float value);

  // The world position (the local one with localPos); steps that would set a NaN are skipped.
  TweenHandle MoveTo(engine::Transform* trans, engine::Vector3 targetPosition, float time, Action onEnd,
                     bool localPos = false);
  // Euler angles in degrees, component by component from the current ones (each in [0, 360)).
  TweenHandle RotateTo(engine::Transform* trans, engine::Vector3 targetRotation, float time, Action onEnd);
  TweenHandle RotateTo(engine::Transform* trans, engine::Quaternion targetRotation, float time, Action onEnd);
  // The local scale; starts from (1, 1, 1) without a transform.
  TweenHandle ScaleTo(engine::Transform* trans, engine::Vector3 targetScale, float time, Action onEnd);
};
