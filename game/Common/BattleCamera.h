#pragma once
// The camera rig of a level: eases towards a target position and shakes through its animator.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

class BattleCamera : public engine::Component {
  ENGINE_COMPONENT(BattleCamera, engine::Component)
 public:
  static constexpr const char* CameraState = "CameraState";
  static constexpr int State_Normal = 0;
  static constexpr int State_Shake = 1;

  // The first animator on or below the rig, found on first use.
  engine::Animator* animator();
  // The camera on or below the rig.
  engine::Camera* Camera() const;

  void SetTargetPos(engine::Vector3 targetPos);
  void LerpToTargetPos();
  // Shakes for `time` seconds, then Reset.
  void Shake(float time);
  void Reset();

  void Awake() override;
  void Update() override;

 protected:
  engine::Ref<engine::Animator> m_Animator;
  engine::Vector3 m_TargetPos{0.0f};
  engine::Vector3 m_LerpBeginPos{0.0f};

 public:
  // The rig eases towards the target position.
  bool inMoving = false;

 protected:
  float m_CurrentTimeDuration = 0.2f;
  float m_LerpSpeed = 0.05f;
};
