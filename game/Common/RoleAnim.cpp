/*
 * Turns requests for a role's motion into calls on its animator. The PlayAnim overloads either
 * change a controller parameter, leaving the transition to the controller, or jump straight to a
 * named state through AnimatorPlay. Each of these paths fetches the animator through animator() at
 * the moment of the call, so a model swap needs no more than set_animator. The facing helpers work
 * on the model's transform instead, which is reached through RoleCtrl.
 */
#include "Common/RoleAnim.h"

#include "Common/RoleCtrl.h"
#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/math/Quaternion.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(RoleAnim) {
  ENGINE_FIELD(m_Animator);
  ENGINE_FIELD(defaultRunSpeed);
  ENGINE_FIELD(defaultShowAnim);
  ENGINE_FIELD(AnimState_Idle);
  ENGINE_FIELD(AnimState_Run);
  ENGINE_FIELD(AnimState_Die);
  ENGINE_FIELD(AnimState_Defense);
  ENGINE_FIELD(AnimState_HitBySkill01);
  ENGINE_FIELD(AnimState_Angry);
  ENGINE_FIELD(AnimState_Sad);
  ENGINE_FIELD(AnimState_Wound);
  ENGINE_FIELD(AnimState_Win);
  ENGINE_FIELD(AnimSpeedMax);
}

// While nothing is found the lookup runs again on the next call, so an animator that appears later
// is still picked up. After set_animator(nullptr) the next use searches again too.
engine::Animator* RoleAnim::animator() {
  if (!m_Animator) m_Animator = node()->GetComponentInChildren<engine::Animator>();
  return m_Animator.get();
}

engine::Node* RoleAnim::Model() const {
  RoleCtrl* rc = node()->GetComponentInParent<RoleCtrl>();
  return rc ? rc->Model() : nullptr;
}

// Records the type and reports the change but plays nothing. The callback runs before m_PreState
// is overwritten, so curState() read inside it still gives the type being left. Setting the same
// type again is silent.
void RoleAnim::set_curState(ActionType value) {
  if (value == m_PreState) return;
  if (onAnimChangeExit) onAnimChangeExit(ActionTypeName(m_PreState));
  m_PreState = value;
}

// Lasting poses go through the integer parameter, which holds until another value is written;
// one-shot motions such as Jump or Hurt fire a trigger. Other types need a state in the controller
// named exactly like ActionTypeName gives it.
void RoleAnim::PlayAnim(ActionType state) {
  _mActionType = state;
  switch (state) {
    case ActionType::Idle: SetAnimatorInteger(State_Name, AnimState_Idle); break;
    case ActionType::Run: SetAnimatorInteger(State_Name, AnimState_Run); break;
    case ActionType::Die: SetAnimatorInteger(State_Name, AnimState_Die); break;
    case ActionType::Win: SetAnimatorInteger(State_Name, AnimState_Win); break;
    case ActionType::Defense: SetAnimatorInteger(State_Name, AnimState_Defense); break;
    case ActionType::HitBySkill01: SetAnimatorInteger(State_Name, AnimState_HitBySkill01); break;
    case ActionType::Sad: SetAnimatorInteger(State_Name, AnimState_Sad); break;
    case ActionType::Wound: SetAnimatorInteger(State_Name, AnimState_Wound); break;
    case ActionType::LightAttack: SetAnimatorTrigger(Trigger_LightAttack); break;
    case ActionType::Jump: SetAnimatorTrigger(Trigger_Jump); break;
    case ActionType::Hurt: SetAnimatorTrigger(Trigger_Hurt); break;
    case ActionType::Leisure: SetAnimatorTrigger(Trigger_Leisure); break;
    // Angry has a state number too, but is played as a state of its own.
    default: AnimatorPlay(ActionTypeName(state), 0, 0); break;
  }
}

// Jumps to the named state for every type, even those the overload above drives by parameter. The
// "State" integer keeps its old value here.
void RoleAnim::PlayAnim(ActionType state, float progress) {
  _mActionType = state;
  AnimatorPlay(ActionTypeName(state), 0, progress);
}

void RoleAnim::PlayAnim(int state, float progress) { PlayAnim(static_cast<ActionType>(state), progress); }

void RoleAnim::PlayAnim(const std::string& anim) { PlayAnim(anim, 0, 0); }

// Playing by name leaves _mActionType as it was, since a free name need not match an action type.
void RoleAnim::PlayAnim(const std::string& anim, int layer, float time) {
  if (anim.empty()) return;
  AnimatorPlay(anim, layer, time);
}

void RoleAnim::PlayAnim(const std::string& anim, int layer, float time, bool _playbackMode) {
  (void)_playbackMode;
  PlayAnim(anim, layer, time);
}

void RoleAnim::PlayAnim(const std::string& state, float progress) { PlayAnim(state, 0, progress); }

void RoleAnim::AnimatorPlay(const std::string& anim) { AnimatorPlay(anim, 0, 0); }

void RoleAnim::AnimatorPlay(int animhash) { AnimatorPlay(animhash, 0, 0); }

void RoleAnim::AnimatorPlay(const std::string& anim, int layer, float normalizeTime) {
  if (auto* a = animator()) a->Play(anim, layer, normalizeTime);
}

void RoleAnim::AnimatorPlay(int animhash, int layer, float normalizeTime) {
  if (auto* a = animator()) a->Play(animhash, layer, normalizeTime);
}

void RoleAnim::AnimatorCrossFade(const std::string& anim, float normalizeTransit) {
  if (auto* a = animator()) a->CrossFade(anim, normalizeTransit);
}

void RoleAnim::SetAnimatorTrigger(const std::string& paramName) {
  if (auto* a = animator()) a->SetTrigger(paramName);
}

void RoleAnim::ResetAnimatorTrigger(const std::string& paramName) {
  if (auto* a = animator()) a->ResetTrigger(paramName);
}

void RoleAnim::SetAnimatorBool(const std::string& paramName, bool value) {
  if (auto* a = animator()) a->SetBool(paramName, value);
}

void RoleAnim::SetAnimatorInteger(const std::string& paramName, int value) {
  if (auto* a = animator()) a->SetInteger(paramName, value);
}

// The declared parameters are searched first, so a controller without this one is left alone. The
// other setters pass their name on unchecked.
void RoleAnim::SetAnimatorFloat(const std::string& paramName, float value) {
  auto* a = animator();
  if (!a) return;
  for (const auto& p : a->parameters())
    if (p.name == paramName) {
      a->SetFloat(paramName, value);
      return;
    }
}

void RoleAnim::SetAnimatorSpeed(float speed) {
  if (auto* a = animator()) a->SetSpeed(speed);
}

float RoleAnim::speed() {
  auto* a = animator();
  return a ? a->speed() : 1.0f;
}

void RoleAnim::PlayerSliderValue(float normalizeTime) {
  auto* a = animator();
  if (!a) return;
  // Speed 0 keeps the pose from running on after the jump. Replaying the current state's own hash
  // moves the time within that state, so 0.5 shows its middle.
  a->SetSpeed(0);
  a->Play(a->GetCurrentAnimatorStateInfo(0).fullPathHash, 0, normalizeTime);
}

// Writes the same parameter as PlayAnim(ActionType::Idle) but does not update _mActionType.
void RoleAnim::Idle() { SetAnimatorInteger(State_Name, AnimState_Idle); }

// The velocity just picks between idle and run; its size does not change the playback speed.
void RoleAnim::Move(float velocity) {
  if (velocity <= 0) {
    Idle();
    return;
  }
  SetAnimatorInteger(State_Name, AnimState_Run);
}

// A length is never negative, so idle comes from a zero vector: (0, 0) idles, while (0.3, 0.4) has
// length 0.5 and runs.
void RoleAnim::Move(engine::Vector2 dir) { Move(glm::length(dir)); }

ActionType RoleAnim::StringToMotionType(const std::string& _value) {
  ActionType type = ActionType::Idle;
  if (ActionTypeFromName(_value, type)) return type;
  engine::log::Write(engine::LogLevel::Error, "StringToMotionType fail!  value:" + _value);
  // The constant is returned rather than type, so whatever a failed lookup left in type does not
  // matter.
  return ActionType::Idle;
}

float RoleAnim::DirToRotateAngle(engine::Vector2 dir) {
  // No direction has no heading; 0/0 would make every later rotation NaN.
  if (dir.x == 0 && dir.y == 0) return 0;
  // dir.x == 0 gives ±infinity to atan, which lands on 0 or 180 as it should.
  float a = std::atan(dir.y / dir.x) * (-180.0f / engine::mathf::PI) + 90.0f;
  // atan sees just the ratio, so opposite directions give the same angle and the sign of x must
  // tell them apart: (1, 1) gives 45, and (-1, -1) gives 45 + 180 = 225.
  if (dir.x < 0)
    a += 180;
  else if (dir.y < 0)
    a += 360;
  // Brings the result back below 360: (1, -1) gives 135, then 495 after the addition, and 135
  // again here.
  return std::fmod(a, 360.0f);
}

engine::Vector3 RoleAnim::FocusTo(engine::Vector3 targetPos) {
  engine::Node* model = Model();
  return FocusTo(model ? model->transform() : nullptr, targetPos);
}

engine::Vector3 RoleAnim::FocusTo(engine::Transform* Model, engine::Vector3 targetPos) {
  if (!Model) return engine::Vector3(0.0f);
  engine::Vector3 d = targetPos - Model->position();
  // Dropping the height difference keeps the model upright when the target is higher or lower.
  d.y = 0;
  // A vector this short has no usable direction to look along.
  if (glm::length(d) < 0.001f) return engine::Vector3(0.0f);
  Model->SetRotation(engine::quat::LookRotation(d, engine::vec::Up));
  return Model->eulerAngles();
}

void RoleAnim::AttachToTransform(engine::Transform* parent, engine::Vector3 localPosition,
                                 engine::Vector3 localRotation) {
  // The parent comes first because the local position and angles set next are measured against it.
  transform()->SetParent(parent, false);
  transform()->SetLocalPosition(localPosition);
  transform()->SetLocalEulerAngles(localRotation);
  // Clears any turn FocusTo left on the model, which would otherwise add to localRotation.
  if (engine::Node* model = Model()) model->transform()->SetLocalRotation(engine::quat::Identity());
}
