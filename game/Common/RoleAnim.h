#pragma once
// The one way game code talks to a role model's animator: action types become the integer
// parameter "State", triggers or states played by name; it also plays states at a given progress
// and turns the model towards points. Every animator call is skipped while there is no animator.
#include "Common/ActionType.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

#include <functional>
#include <string>

class RoleAnim : public engine::Component {
  ENGINE_COMPONENT(RoleAnim, engine::Component)
 public:
  // Animator parameter names shared with the authored controllers.
  static constexpr const char* State_Name = "State";
  static constexpr const char* Anim_RunSpeed = "RunSpeed";
  static constexpr const char* CatchBySkill_Type = "ByHitSkill";
  static constexpr const char* Trigger_Hurt = "Hurt";
  static constexpr const char* Trigger_LightAttack = "LightAttack";
  static constexpr const char* Trigger_Leisure = "Leisure";
  static constexpr const char* Trigger_Jump = "Jump";

  engine::Ref<engine::Animator> m_Animator;
  float defaultRunSpeed = 1;
  // What a model viewer plays when the model is tapped.
  ActionType defaultShowAnim = ActionType::HeavyAttack;
  // Told the name of the action type curState leaves.
  std::function<void(const std::string&)> onAnimChangeExit;
  ActionType m_PreState = ActionType::Idle;
  int AnimState_Idle = 1;
  int AnimState_Run = 2;
  int AnimState_Die = 14;
  int AnimState_Defense = 18;
  int AnimState_HitBySkill01 = 19;
  int AnimState_Angry = 26;
  int AnimState_Sad = 27;
  int AnimState_Wound = 28;
  int AnimState_Win = 16;
  ActionType _mActionType = ActionType::None;
  float AnimSpeedMax = 1.5f;

  // The stored animator; without one, the first animator on this node or below is looked up and kept.
  engine::Animator* animator();
  void set_animator(engine::Animator* value) { m_Animator = value; }
  // The model of the nearest RoleCtrl on this node or above, or null.
  engine::Node* Model() const;

  // A flag for callers; the driver itself does not read it.
  bool LocalMove() const { return m_LocalMove; }
  void set_LocalMove(bool value) { m_LocalMove = value; }

  ActionType curState() const { return m_PreState; }
  void set_curState(ActionType value);

  void PlayAnim(ActionType state);
  // The state named like the action type, on layer 0 at normalised time `progress`.
  void PlayAnim(ActionType state, float progress);
  void PlayAnim(int state, float progress);
  // A state by name; nothing for an empty name.
  void PlayAnim(const std::string& anim);
  void PlayAnim(const std::string& anim, int layer, float time);
  void PlayAnim(const std::string& anim, int layer, float time, bool _playbackMode);
  void PlayAnim(const std::string& state, float progress);

  void AnimatorPlay(const std::string& anim);
  void AnimatorPlay(int animhash);
  void AnimatorPlay(const std::string& anim, int layer, float normalizeTime);
  void AnimatorPlay(int animhash, int layer, float normalizeTime);
  // `normalizeTransit` is a duration in seconds.
  void AnimatorCrossFade(const std::string& anim, float normalizeTransit);

  void SetAnimatorTrigger(const std::string& paramName);
  void ResetAnimatorTrigger(const std::string& paramName);
  void SetAnimatorBool(const std::string& paramName, bool value);
  void SetAnimatorInteger(const std::string& paramName, int value);
  // Only when the controller declares a parameter of that name; otherwise nothing, silently.
  void SetAnimatorFloat(const std::string& paramName, float value);
  void SetFloat(const std::string& param, float f) { SetAnimatorFloat(param, f); }

  void SetAnimatorSpeed(float speed);
  // 1 without an animator.
  float speed();
  void set_speed(float value) { SetAnimatorSpeed(value); }
  void Pause() { SetAnimatorSpeed(0); }
  void Resume() { SetAnimatorSpeed(1); }
  // Holds the model at `normalizeTime` of its current state until the speed is restored.
  void PlayerSliderValue(float normalizeTime);

  void Idle();
  void Move(float velocity);
  void Move(engine::Vector2 dir);

  static ActionType StringToMotionType(const std::string& _value);
  // Heading in degrees of a direction whose y is forward, clockwise seen from above.
  static float DirToRotateAngle(engine::Vector2 dir);
  static float AnimatorSpeedToMoveSpeed(float animatorSpeed) { return animatorSpeed * 2.6f; }

  // Turns the model about the vertical towards a point; returns its new Euler angles, or zero
  // (changing nothing) when the point is straight above or below it.
  engine::Vector3 FocusTo(engine::Vector3 targetPos);
  static engine::Vector3 FocusTo(engine::Transform* Model, engine::Vector3 targetPos);

  void AttachToTransform(engine::Transform* parent, engine::Vector3 localPosition, engine::Vector3 localRotation);
  void ResetAllTrigger() {}

 private:
  bool m_LocalMove = false;
};
