/*
 * Common behaviour of a role: movement, hit points, buffs and the ticking of its action state
 * machine. Move only stores a velocity, which FixedUpdate hands to the rigid body. Update runs the
 * state machine, then the buffs, then keeps the role in bounds; LateUpdate passes the remaining
 * buffs to the dispatcher and recentres the model. The dispatcher exists only after Init, and the
 * state machine is not created here, so both are tested for null before they are used.
 */
#include "SingleGame/RoleEntity.h"

#include "Common/ResourceManager.h"
#include "Common/RoleAnim.h"
#include "Common/RoleCtrl.h"
#include "SingleGame/ActionState.h"
#include "SingleGame/BattleBuffDamage.h"
#include "SingleGame/BattleController.h"
#include "SingleGame/RagdollCtrl.h"
#include "UtilityShared/GameDebug.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

ENGINE_REGISTER_COMPONENT(RoleEntity) {
  ENGINE_FIELD(m_Speed);
  ENGINE_FIELD(maxHp);
  ENGINE_FIELD(m_rc);
  ENGINE_FIELD(m_RagdollCtrl);
}

RoleCtrl* RoleEntity::rc() const { return m_rc.get(); }

engine::RigidBody* RoleEntity::Rigidbody() const { return m_Rigidbody.get(); }

engine::Animator* RoleEntity::Animator() const { return m_Animator.get(); }

RagdollCtrl* RoleEntity::ragdollCtrl() const { return m_RagdollCtrl.get(); }

engine::Vector3 RoleEntity::roleOrientation() const { return transform()->forward(); }

ActionState* RoleEntity::curAction() const {
  return m_ActionFSMSystem ? dynamic_cast<ActionState*>(m_ActionFSMSystem->curState()) : nullptr;
}

bool RoleEntity::inStay() const { return !transform()->hasChanged(); }

void RoleEntity::Awake() {
  ColliderEntity::Awake();
  m_Animator = node()->GetComponentInChildren<engine::Animator>();
  m_Rigidbody = node()->GetComponentInChildren<engine::RigidBody>();
  // A model driver or ragdoll control assigned beforehand is kept; the search only fills a gap.
  // The ragdoll control has to be known before ShowNormalGo, which does nothing without it.
  if (!m_rc) m_rc = node()->GetComponentInChildren<RoleCtrl>();
  if (!m_RagdollCtrl) m_RagdollCtrl = node()->GetComponent<RagdollCtrl>();
  ShowNormalGo();
}

void RoleEntity::Init(int roleId, int skinIndex, float colRadius, float colHeight, float rigidBodyMass,
                      bool useGravity) {
  (void)colRadius;  // for derived roles that size their collider
  m_RoleId = roleId;
  m_SkinIndex = skinIndex;
  InitView(roleId, skinIndex, rigidBodyMass, colHeight, useGravity);
}

void RoleEntity::InitView(int roleId, int skinIndex, float rigidBodyMass, float height, bool useGravity) {
  InitModel(roleId, skinIndex);
  // From here on m_Rigidbody is this body on the role's own node, in place of any that Awake found
  // among the children.
  auto* body = node()->AddComponent<engine::RigidBody>();
  body->SetUseGravity(useGravity);
  body->SetMass(rigidBodyMass);
  // TurnTo sets the heading directly, so the simulation must not turn the role or tip it over on
  // contact.
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  // The centre of mass goes half the height below the node's origin: a height of 2 puts it at y =
  // -1.
  body->SetCenterOfMass({0.0f, -0.5f * height, 0.0f});
  m_Rigidbody = body;
  m_BuffDispacher = std::make_unique<MultiStateRouting<BattleBuff>>();
  // The hook gets a finished dispatcher, so an override can register its processors before any
  // buff is processed.
  RegisterBuffProcessor(m_BuffDispacher.get());
}

void RoleEntity::RegisterBuffProcessor(MultiStateRouting<BattleBuff>* dispacher) { (void)dispacher; }

void RoleEntity::InitModel(int roleId, int skinIndex) {
  // Id 0 loads nothing and leaves whatever model the role already has.
  if (roleId == 0) return;
  // The old model goes before the new one is loaded, so a failed load leaves the role without a
  // model. ViewUpdate allows for that.
  if (m_rc) world().Destroy(m_rc->node());
  m_rc = ResourceManager::LoadRoleTemplate(roleId).Instantiate(node());
  if (!m_rc) {
    GameDebug::LogError("role model not found: " + ResourceManager::GetRoleTemplatePath(roleId));
    return;
  }
  m_rc->InitSkin(skinIndex);
}

void RoleEntity::StopMove() { m_MoveVec = engine::Vector3(0.0f); }

// Restores the collider and the hit points only. Buffs, the stored velocity and the choice between
// model and ragdoll stay as they were.
void RoleEntity::Revive(engine::Vector3 pos) {
  (void)pos;  // the base keeps the role where it is
  if (engine::Collider* col = Collider()) col->SetEnabled(true);
  m_Hp = maxHp;
}

// The hit is put in the buff list, where the dispatcher sees it in ViewUpdate, and its hit points
// are taken at once, without waiting for that.
void RoleEntity::ReceiveDamage(RoleEntity* attacker, int damage) {
  auto buff = std::make_shared<BattleBuffDamage>(battleController(), this, 1.0f, attacker, this, damage,
                                                 transform()->position());
  AddBuff(buff);
  ReceiveDamage(buff.get());
}

void RoleEntity::ReceiveDamage(int damage) { ReceiveDamage(nullptr, damage); }

void RoleEntity::ReceiveDamage(BattleBuffDamage* lifeTimeDamage) {
  // Wide arithmetic: no damage, however large or negative, can overflow the hit points.
  const std::int64_t left = static_cast<std::int64_t>(m_Hp) - lifeTimeDamage->damage;
  // Keeps the result within 0 and maxHp. With 30 points left, damage 50 gives -20 and so 0; damage
  // -100 gives 130, which a maxHp of 100 cuts to 100, so negative damage heals up to the maximum.
  m_Hp = static_cast<int>(std::max<std::int64_t>(0, std::min<std::int64_t>(left, maxHp)));
  GameDebug::LogError(fmt::format("damage:{}  m_Hp:{}", lifeTimeDamage->damage, m_Hp));
}

// Deals exactly the points that are left, for instance 40 - 40, so the result is 0 whatever the
// role had.
void RoleEntity::ReceiveDeadlyDamage(RoleEntity* attacker) { ReceiveDamage(attacker, m_Hp); }

void RoleEntity::Update() {
  ColliderEntity::Update();
  if (m_ActionFSMSystem) m_ActionFSMSystem->Update(engine::Time::deltaTime());
  // An expired buff leaves the list at its index, and the next one is handled at the same index.
  std::size_t i = 0;
  while (i < m_Buffs.size()) {
    // The copied pointer keeps the buff alive for OnExpired after the erase, and the list no
    // longer holds it when that call runs. The size is read again each round, so a buff added by a
    // callback is handled in the same pass.
    std::shared_ptr<BattleBuff> buff = m_Buffs[i];
    if (buff->expired()) {
      m_Buffs.erase(m_Buffs.begin() + static_cast<std::ptrdiff_t>(i));
      buff->OnExpired();
    } else {
      buff->Update();
      ++i;
    }
  }
  // Comes after the state machine and the buffs, so a position they changed is brought into bounds
  // in the same frame.
  ClampPos();
  // The movement is sampled every fifth frame, so m_RealMoveVec is the distance covered between
  // samples, not a speed, and holds its value in between. Shifts up to about 3e-7 units (the root
  // of 1e-13) count as standing still.
  if (engine::Time::frameCount() % 5 == 0) {
    const engine::Vector3 pos = transform()->position();
    const engine::Vector3 d = pos - m_PrePos;
    m_RealMoveVec = engine::vec::SqrMagnitude(d) > 1e-13f ? d : engine::Vector3(0.0f);
    m_PrePos = pos;
  }
}

// The bounds apply to the local position, so they are measured in the parent's space, and the
// height stays free. With maxX at 5, an x of 7 becomes 5. Without a battle controller there are no
// bounds.
void RoleEntity::ClampPos() {
  BattleController* bc = battleController();
  if (!bc) return;
  const engine::Vector3 lp = transform()->localPosition();
  engine::Vector3 clamped = lp;
  clamped.x = std::min(std::max(clamped.x, bc->minX()), bc->maxX());
  clamped.z = std::min(std::max(clamped.z, bc->minZ()), bc->maxZ());
  // Only a real correction touches the transform, so a role at rest keeps reading as unchanged.
  if (clamped != lp) transform()->SetLocalPosition(clamped);
}

// The length of vec does not matter: (3, 0, 4) at speed 10 is stored as (6, 0, 8). That velocity
// lasts until the next Move or StopMove, while the turn advances by one eased step per call, so a
// full turn takes repeated calls.
void RoleEntity::Move(engine::Vector3 vec, float moveSpeed) {
  const engine::Vector3 n = engine::vec::Normalized(vec);
  const engine::Vector2 h(n.x, n.z);
  if (glm::dot(h, h) > 0.0f) TurnTo(DirToRotateAngle(h), true);
  m_CurMoveSpeed = moveSpeed;
  m_MoveVec = n * moveSpeed;
}

void RoleEntity::FixedUpdate() {
  ColliderEntity::FixedUpdate();
  engine::RigidBody* body = m_Rigidbody.get();
  if (!body) return;
  // The vertical speed stays the simulation's: gravity and jumps go on.
  body->SetVelocity({m_MoveVec.x, body->velocity().y, m_MoveVec.z});
}

void RoleEntity::LateUpdate() {
  ColliderEntity::LateUpdate();
  ViewUpdate();
}

void RoleEntity::ViewUpdate() {
  // Update has already taken out the buffs it found expired, so they do not reach the processors.
  if (m_BuffDispacher) m_BuffDispacher->Process(m_Buffs);
  // Animation never carries the model away from the role's node.
  if (RoleCtrl* model = m_rc.get(); model && model->transform()->localPosition() != engine::Vector3(0.0f))
    model->transform()->SetLocalPosition(engine::Vector3(0.0f));
}

std::string RoleEntity::ToString() const { return fmt::format("[playerId:{}  {}]", m_PlayerId, node()->name()); }

void RoleEntity::AddBuff(std::shared_ptr<BattleBuff> buff) {
  if (buff) m_Buffs.push_back(std::move(buff));
}

void RoleEntity::InputActionSign(int sign) {
  if (m_ActionFSMSystem) m_ActionFSMSystem->InputSign(sign, "RoleEntity");
}

float RoleEntity::DirToRotateAngle(engine::Vector2 dir) {
  // On (or within a hair of) the forward axis only the sign of y decides; no direction reads as
  // backwards. Elsewhere the heading is the model driver's.
  if (std::fabs(dir.x) <= 1e-7f) return dir.y > 0 ? 0.0f : 180.0f;
  return RoleAnim::DirToRotateAngle(dir);
}

// Measures along the ground: from the origin to (3, 9, 4) is 5, since the height difference is
// dropped.
float RoleEntity::GetDistance(engine::Vector3 pos) const {
  engine::Vector3 d = pos - transform()->position();
  d.y = 0.0f;
  return engine::vec::Magnitude(d);
}

void RoleEntity::FocusTo(engine::Vector3 pos, bool lerp) {
  const engine::Vector3 d = pos - transform()->position();
  const engine::Vector2 h(d.x, d.z);
  // A point straight above, below or at the role gives no heading. Without this return
  // DirToRotateAngle would answer 180 and turn the role backwards.
  if (glm::dot(h, h) == 0.0f) return;
  TurnTo(DirToRotateAngle(h), lerp);
}

// The angle, in degrees about the up axis, becomes the whole local rotation, so it is relative to
// the parent and a full turn leaves no tilt.
void RoleEntity::TurnTo(float angle, bool lerp) {
  const engine::Quaternion target = engine::quat::AngleAxis(angle, engine::vec::Up);
  if (!lerp) {
    transform()->SetLocalRotation(target);
    return;
  }
  // The share of the remaining turn made in this call, capped at 1 so that a long frame ends on
  // the target. Were c_rotateSpeed 10, a frame of 0.02 s would cover 0.2 of the way and one of 0.5
  // s all of it.
  const float t = std::min(engine::Time::deltaTime() * c_rotateSpeed, 1.0f);
  transform()->SetLocalRotation(engine::quat::Lerp(transform()->localRotation(), target, t));
}

void RoleEntity::ShowNormalGo() {
  if (RagdollCtrl* ragdoll = m_RagdollCtrl.get()) ragdoll->ShowNormal();
}

// A role without a ragdoll control keeps showing its model.
void RoleEntity::ShowDieGo() {
  if (RagdollCtrl* ragdoll = m_RagdollCtrl.get()) ragdoll->ShowRagdoll();
}
