/*
 * Walks an enemy to and fro along x while it idles, if moveHorizontal is set. OnEnter picks the
 * first direction, Update moves the enemy and turns it near a bound, and OnExit puts the animation
 * back. The direction and the animator's walking state are changed together, so the model faces
 * the way it moves.
 */
#include "RunnerGame/ActionStateEnemyIdle.h"

#include "Common/RoleAnim.h"
#include "RunnerGame/EnemyEntity.h"
#include "RunnerGame/PlayerEntity.h"
#include "SingleGame/BattleController.h"
#include "engine/core/Transform.h"

namespace {

// The model animator's walking states.
constexpr int kWalkRight = 20;
constexpr int kWalkLeft = 21;

}  // namespace

void ActionStateEnemyIdle::OnEnter(FSMState* preState) {
  ActionStateIdle::OnEnter(preState);
  auto* enemy = dynamic_cast<EnemyEntity*>(role());
  // An enemy that only stands leaves here with the direction still 0, which makes Update do
  // nothing more than its base.
  if (!enemy || !enemy->moveHorizontal) return;
  m_MoveDir = MoveLeft;
  if (RoleAnim* anim = roleAnim()) anim->SetAnimatorInteger("State", kWalkLeft);
}

void ActionStateEnemyIdle::Update(float deltaTime) {
  ActionStateIdle::Update(deltaTime);
  auto* enemy = dynamic_cast<EnemyEntity*>(role());
  BattleController* bc = battleContoller();
  // A pet that made contact ends the patrol for good.
  if (!enemy || !bc || enemy->curTargetPlayer || m_MoveDir == 0) return;
  engine::Transform* t = enemy->transform();
  // The speed is per second: 2.0 over a frame of 0.02 s moves the enemy by 0.04.
  const float step = enemy->moveHorSpeed * deltaTime;
  if (m_MoveDir == MoveRight) {
    t->SetPosition(t->position() + engine::Vector3(step, 0.0f, 0.0f));
    // With maxX at 3.0 the turn comes once x is beyond 2.5. The position is not clamped, so it may
    // overshoot by up to one step. Only the bound ahead is tested, so the enemy does not turn
    // again on its way back.
    if (t->position().x > bc->maxX() - margin) Turn(MoveLeft, kWalkLeft);
  } else if (m_MoveDir == MoveLeft) {
    t->SetPosition(t->position() - engine::Vector3(step, 0.0f, 0.0f));
    if (t->position().x < bc->minX() + margin) Turn(MoveRight, kWalkRight);
  }
}

void ActionStateEnemyIdle::OnExit(FSMState* nextState) {
  ActionStateIdle::OnExit(nextState);
  auto* enemy = dynamic_cast<EnemyEntity*>(role());
  if (!enemy || !enemy->moveHorizontal) return;
  // Only a patrolling enemy was given a walking state, so only that one needs resetting.
  if (RoleAnim* anim = roleAnim()) anim->Idle();
}

void ActionStateEnemyIdle::Turn(int moveDir, int walkState) {
  m_MoveDir = moveDir;
  if (RoleAnim* anim = roleAnim()) anim->SetAnimatorInteger("State", walkState);
}
