#pragma once
// One hit on a role, kept for its presentation: the damage processor shows the number and plays
// the hit sound when the buff is first routed.
#include "SingleGame/BattleBuffLifeTime.h"
#include "engine/math/Vector.h"

class BattleBuffDamage : public BattleBuffLifeTime {
 public:
  BattleBuffDamage(BattleController* controller, RoleEntity* role, float lifeTime, RoleEntity* attacker,
                   RoleEntity* receiver, int damage, engine::Vector3 pos);

  int damage;
  // None for damage without an attacker.
  engine::Ref<RoleEntity> attacker;
  engine::Ref<RoleEntity> receiver;
  // Where the receiver stood.
  engine::Vector3 position;
};
