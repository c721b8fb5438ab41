/*
 * Turns a collision with the pet into a change of its fever, then throws the obstacle out of the
 * way.
 */
#include "RunnerGame/TripEntity.h"

#include "RunnerGame/PlayerEntity.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(TripEntity) { ENGINE_FIELD(value); }

namespace {

// The knock: up, sideways away from the pet, and forward well ahead of its run.
constexpr float kKnockUp = 3.0f;
constexpr float kKnockSide = 2.5f;
constexpr float kAheadOfRun = 2.0f;  // times the run speed

}  // namespace

void TripEntity::OnCollisionEnter(const engine::Collision& collision) {
  const float now = engine::Time::time();
  if (now - m_LastHitTime < hitInterval || !collision.node) return;
  if (const LevelContext* lv = level(); !lv || collision.node->layer() != lv->layers.player) return;
  PlayerEntity* player = collision.node->GetComponent<PlayerEntity>();
  if (!player) return;
  // Stamped only after every check has passed, so touching anything but the pet does not use up
  // the interval.
  m_LastHitTime = now;
  // UpdateFever is given the new total, not the change: a gauge at 0.5 with a value of -0.1 passes
  // 0.4.
  player->UpdateFever(value + player->feverProgress());
  KnockAway(*player);
}

void TripEntity::KnockAway(PlayerEntity& player) {
  engine::RigidBody* body = node()->GetComponent<engine::RigidBody>();
  if (!body || body->isKinematic()) return;
  // An obstacle at x 1 hit by a pet at x 2 flies towards negative x; equal x goes positive.
  const float side = transform()->position().x < player.transform()->position().x ? -1.0f : 1.0f;
  const float ahead = std::max(player.speed(), 0.0f) * kAheadOfRun;
  body->SetVelocity({side * kKnockSide, kKnockUp, ahead});
}
