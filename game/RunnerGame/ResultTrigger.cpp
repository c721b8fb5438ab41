/*
 * Ends the run for a pet that enters, sending it the win sign or deadly damage depending on the
 * win flag.
 */
#include "RunnerGame/ResultTrigger.h"

#include "RunnerGame/MActionStateType.h"
#include "RunnerGame/PlayerEntity.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/physics/Collider.h"

ENGINE_REGISTER_COMPONENT(ResultTrigger) { ENGINE_FIELD(win); }

void ResultTrigger::OnTriggerEnter(engine::Collider* other) {
  if (const LevelContext* lv = level(); !lv || other->node()->layer() != lv->layers.player) return;
  // The search goes up through the parents, so a collider below the pet's node counts too.
  PlayerEntity* player = other->node()->GetComponentInParent<PlayerEntity>();
  if (!player) return;
  if (win)
    player->InputActionSign(MActionStateType::win);
  else
    player->ReceiveDeadlyDamage(nullptr);
}
