#pragma once
// A trip obstacle: running into it changes the pet's fever gauge, at most once per 0.3 s.
#include "SingleGame/ViewEntity.h"

class TripEntity : public ViewEntity {
  ENGINE_COMPONENT(TripEntity, ViewEntity)
 public:
  static constexpr float hitInterval = 0.3f;

  void OnCollisionEnter(const engine::Collision& collision) override;

  // Added to the pet's fever gauge per hit.
  float value = -0.1f;

 private:
  float m_LastHitTime = -hitInterval;
};
