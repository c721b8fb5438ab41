/*
 * Maintains a list of the colliders now inside the trigger, filled on enter and trimmed on exit.
 * Entries that have become null still count in overlapCollidersCount.
 */
#include "RunnerGame/ColliderOverlapChecker.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(ColliderOverlapChecker) { ENGINE_FIELD(checkLayer); }

void ColliderOverlapChecker::Awake() {
  engine::Component::Awake();
  m_OverlapColliders.clear();
  // A trigger reports contacts only with a rigid body on one side.
  if (!node()->GetComponent<engine::RigidBody>()) node()->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
}

void ColliderOverlapChecker::OnTriggerEnter(engine::Collider* other) {
  // Bit n of checkLayer admits layer n: a value of 4 admits layer 2 only, and 0 admits none.
  if (!other || ((static_cast<unsigned>(checkLayer) >> other->node()->layer()) & 1u) == 0) return;
  // One entry per collider, so that a single exit removes it completely.
  if (std::find(m_OverlapColliders.begin(), m_OverlapColliders.end(), other) != m_OverlapColliders.end()) return;
  m_OverlapColliders.emplace_back(other);
}

void ColliderOverlapChecker::OnTriggerExit(engine::Collider* other) {
  auto listed = std::find(m_OverlapColliders.begin(), m_OverlapColliders.end(), other);
  if (listed != m_OverlapColliders.end()) m_OverlapColliders.erase(listed);
}
