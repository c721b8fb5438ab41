/*
 * Adds a hit reaction, a timed attack and the winning of the level to the common enemy. Update
 * does nothing until curTargetPlayer is set and while that pet is dead; after that it either
 * counts towards the next attack or, once the boss is dead, passes the win to the pet.
 */
#include "RunnerGame/BossEntity.h"

#include "RunnerGame/PlayerEntity.h"
#include "SingleGame/ActionState.h"
#include "SingleGame/ActionStateType.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(BossEntity) {
  ENGINE_FIELD(attackInterval);
  ENGINE_FIELD(attackForce);
}

BossEntity::BossEntity() {
  // These values equal EnemyEntity's defaults, so changing a default there does not reach the
  // boss.
  moveHorSpeed = 2.0f;
  isCanAttack = true;
  checkPlayerRange = 2.0f;
  fatAffectScale = 1.0f;
  fatAffectColSize = 1.0f;
}

void BossEntity::ReceiveDamage(RoleEntity* attacker, int damage) {
  EnemyEntity::ReceiveDamage(attacker, damage);
  // The base call must come first, since this tests the health left after the damage.
  if (m_Hp > 0) InputActionSign(ActionStateType::byHit);
}

void BossEntity::ReceiveDamage(BattleBuffDamage* lifeTimeDamage) {
  EnemyEntity::ReceiveDamage(lifeTimeDamage);
  if (m_Hp > 0) InputActionSign(ActionStateType::byHit);
}

void BossEntity::Update() {
  EnemyEntity::Update();
  PlayerEntity* pet = curTargetPlayer.get();
  if (!pet || pet->dead()) return;
  if (!dead()) {
    m_Timer += engine::Time::deltaTime();
    if (m_Timer < attackInterval) return;
    // Asked for again every frame until the attack begins (a hit taken may hold it up); the
    // timer restarts once it runs.
    ActionState* current = curAction();
    if (!current || current->stateId() != ActionStateType::attack)
      InputActionSign(ActionStateType::attack);
    else
      m_Timer = 0.0f;
  } else if (!pet->win()) {
    // Repeats each frame until the pet reports its win.
    pet->OnWinStep(1);
  }
}
