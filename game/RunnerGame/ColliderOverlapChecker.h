#pragma once
// Keeps the colliders on the layers of checkLayer that are inside its trigger.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

#include <vector>

namespace engine {
class Collider;
}

class ColliderOverlapChecker : public engine::Component {
  ENGINE_COMPONENT(ColliderOverlapChecker, engine::Component)
 public:
  // Colliders that are gone read as null.
  const std::vector<engine::Ref<engine::Collider>>& overlapColliders() const { return m_OverlapColliders; }
  int overlapCollidersCount() const { return static_cast<int>(m_OverlapColliders.size()); }

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  std::vector<engine::Ref<engine::Collider>> m_OverlapColliders;

 public:
  int checkLayer = 0;
};
