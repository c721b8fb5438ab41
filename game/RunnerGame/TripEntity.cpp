#include "RunnerGame/TripEntity.h"

#include "RunnerGame/MBattleController.h"
#include "RunnerGame/PlayerEntity.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"

ENGINE_REGISTER_COMPONENT(TripEntity) { f("value", &TripEntity::value); }

void TripEntity::OnCollisionEnter(const engine::Collision& collision) {
  const float now = engine::Time::time();
  if (now - m_LastHitTime < hitInterval || !collision.node) return;
  if (collision.node->layer() != MBattleController::layerPlayer()) return;
  PlayerEntity* player = collision.node->GetComponent<PlayerEntity>();
  if (!player) return;
  m_LastHitTime = now;
  player->UpdateFever(value + player->feverProgress());
}
