#pragma once
// The base of every acting character: identity, a model (authored below the role or loaded by role
// id) with an optional ragdoll, a rigid body that carries its motion, an action state machine, hit
// points, and timed buffs with their dispatcher. Movement is a horizontal velocity handed to the
// rigid body in the physics step; turning is a smoothed rotation about the vertical axis; the role
// is held inside the battle's walkable rectangle.
#include "Common/MultiStateRouting.h"
#include "SingleGame/BattleBuff.h"
#include "SingleGame/ColliderEntity.h"
#include "SingleGame/PlayerActionFSM.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class RigidBody;
}  // namespace engine
class ActionState;
class BattleBuffDamage;
class RagdollCtrl;
class RoleCtrl;

class RoleEntity : public ColliderEntity {
  ENGINE_COMPONENT(RoleEntity, ColliderEntity)
 public:
  static constexpr float roleDefaultSpeed = 3.0f;
  static constexpr float c_rotateSpeed = 10.0f;  // turn rate factor
  static constexpr float c_checkArrivedDistance = 0.1f;

  std::int64_t playerId() const { return m_PlayerId; }
  void set_playerId(std::int64_t value) { m_PlayerId = value; }
  int roleId() const { return m_RoleId; }
  int skinIndex() const { return m_SkinIndex; }
  float speed() const { return m_Speed; }
  PlayerActionFSM* playerActionFSM() const { return m_ActionFSMSystem.get(); }
  const std::vector<std::shared_ptr<BattleBuff>>& buffs() const { return m_Buffs; }
  int hp() const { return m_Hp; }
  bool hasMoved() const { return m_HasMoved; }
  void set_hasMoved(bool value) { m_HasMoved = value; }
  // The displacement over the last 5 frames (not a per-frame velocity).
  const engine::Vector3& realMoveVec() const { return m_RealMoveVec; }
  float curMoveSpeed() const { return m_CurMoveSpeed; }
  // The wanted velocity; the physics step applies its x and z.
  const engine::Vector3& moveVec() const { return m_MoveVec; }
  RoleCtrl* rc() const;
  engine::RigidBody* Rigidbody() const;
  engine::Animator* Animator() const;
  RagdollCtrl* ragdollCtrl() const;

  engine::Vector3 roleOrientation() const;
  // The machine's current state when it is an action state.
  ActionState* curAction() const;
  bool dead() const { return m_Hp <= 0; }
  // The role's transform has not changed since its change flag was last cleared.
  virtual bool inStay() const;

  void Awake() override;
  virtual void Init(int roleId, int skinIndex, float colRadius, float colHeight, float rigidBodyMass, bool useGravity);
  virtual void StopMove();
  // Hit points back to full and the collider on; the role stays where it is.
  virtual void Revive(engine::Vector3 pos);
  // Damage arrives as a one-second damage buff, so its number and sound show in the late step.
  virtual void ReceiveDamage(RoleEntity* attacker, int damage);
  virtual void ReceiveDamage(int damage);
  void Update() override;
  virtual void ClampPos();
  // Turns towards the direction of travel and sets the wanted velocity; the role does not move here.
  virtual void Move(engine::Vector3 vec, float moveSpeed);
  void FixedUpdate() override;
  void LateUpdate() override;
  virtual void InitView(int roleId, int skinIndex, float rigidBodyMass, float height, bool useGravity);
  // A derived role registers a processor for every buff class it can receive.
  virtual void RegisterBuffProcessor(MultiStateRouting<BattleBuff>* dispacher);
  // Loads the model of the role id below the role (role id 0 keeps the model already there).
  virtual void InitModel(int roleId, int skinIndex);
  virtual void ViewUpdate();

  std::string ToString() const;

  void AddBuff(std::shared_ptr<BattleBuff> buff);
  // Becomes the machine's pending sign, overwriting any other.
  void InputActionSign(int sign);
  // The heading in degrees, clockwise seen from above, of a horizontal direction whose y is the
  // forward axis: 0 is +z, 90 is +x; in [0, 360).
  static float DirToRotateAngle(engine::Vector2 dir);
  bool ArrivedAt(engine::Vector3 pos, float distance) const { return GetDistance(pos) < distance; }
  // Horizontal distance; height differences are ignored.
  float GetDistance(engine::Vector3 pos) const;
  void FocusTo(engine::Vector3 pos, bool lerp);
  // Damage equal to the current hit points, through the same path as any hit.
  void ReceiveDeadlyDamage(RoleEntity* attacker);
  void ShowNormalGo();
  void ShowDieGo();

  int maxHp = 100;

 protected:
  virtual void ReceiveDamage(BattleBuffDamage* lifeTimeDamage);

  std::int64_t m_PlayerId = 0;
  int m_RoleId = 0;
  int m_SkinIndex = 0;
  float m_Speed = roleDefaultSpeed;
  std::unique_ptr<PlayerActionFSM> m_ActionFSMSystem;
  std::vector<std::shared_ptr<BattleBuff>> m_Buffs;
  int m_Hp = 0;

 private:
  bool m_HasMoved = false;
  engine::Vector3 m_RealMoveVec{0.0f};

 protected:
  // A derived role may set its velocity command without turning (see Move).
  float m_CurMoveSpeed = 0.0f;

 private:
  engine::Vector3 m_PrePos{0.0f};

 protected:
  engine::Vector3 m_MoveVec{0.0f};
  engine::Ref<RoleCtrl> m_rc;
  engine::Ref<engine::RigidBody> m_Rigidbody;
  engine::Ref<engine::Animator> m_Animator;
  std::unique_ptr<MultiStateRouting<BattleBuff>> m_BuffDispacher;
  engine::Ref<RagdollCtrl> m_RagdollCtrl;

 private:
  // Turns towards `angle` degrees about the vertical axis, smoothed or at once.
  void TurnTo(float angle, bool lerp);
};
