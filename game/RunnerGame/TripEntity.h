#pragma once
// A trip obstacle: running into it changes the pet's fever gauge, at most once per 0.3 s. The pet
// that trips over it knocks it off its path, so one obstacle is met once rather than shoved along
// in front of the pet and met again and again.
#include "RunnerGame/LevelContext.h"
#include "SingleGame/ViewEntity.h"

class PlayerEntity;

class TripEntity : public ViewEntity, public InLevel<TripEntity> {
  ENGINE_COMPONENT(TripEntity, ViewEntity)
 public:
  static constexpr float hitInterval = 0.3f;

  void OnCollisionEnter(const engine::Collision& collision) override;

  // Added to the pet's fever gauge per hit.
  float value = -0.1f;

 private:
  // Sends the obstacle's own body flying up, forward faster than the pet runs, and to the side.
  void KnockAway(PlayerEntity& player);

  float m_LastHitTime = -hitInterval;
};
