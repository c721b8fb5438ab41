#pragma once
// The boss at the end of the track: once the pet has met it, it strikes every attackInterval
// seconds while the pet is in front of it, and its death wins the level.
#include "RunnerGame/EnemyEntity.h"

class BossEntity : public EnemyEntity {
  ENGINE_COMPONENT(BossEntity, EnemyEntity)
 public:
  BossEntity();

  // The role's damage rule, then the hit-taken sign while the boss still stands.
  void ReceiveDamage(RoleEntity* attacker, int damage) override;
  using EnemyEntity::ReceiveDamage;
  void Update() override;

  float attackInterval = 1.5f;

 protected:
  void ReceiveDamage(BattleBuffDamage* lifeTimeDamage) override;

  float m_Timer = 0.0f;

 public:
  int attackForce = 50;
};
