/*
 * Only stores the facts of one hit; timing and expiry come from the lifetime base. The base takes
 * controller before role, the reverse of BattleBuff's own order.
 */
#include "SingleGame/BattleBuffDamage.h"

#include "SingleGame/RoleEntity.h"

BattleBuffDamage::BattleBuffDamage(BattleController* controller, RoleEntity* role, float lifeTime, RoleEntity* attacker,
                                   RoleEntity* receiver, int damage, engine::Vector3 pos)
    : BattleBuffLifeTime(controller, role, lifeTime),
      damage(damage),
      attacker(attacker),
      receiver(receiver),
      position(pos) {}
