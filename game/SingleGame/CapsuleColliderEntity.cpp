/*
 * Caches the entity's upright capsule and serves it as the entity's collider. InitCol replaces the
 * cached capsule with a new one.
 */
#include "SingleGame/CapsuleColliderEntity.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/physics/CapsuleCollider.h"

ENGINE_REGISTER_COMPONENT(CapsuleColliderEntity) {}

engine::Collider* CapsuleColliderEntity::Collider() const { return capsuleCollider(); }

engine::CapsuleCollider* CapsuleColliderEntity::capsuleCollider() const {
  if (!m_CapsuleCollider && node()) m_CapsuleCollider = node()->GetComponentInChildren<engine::CapsuleCollider>();
  return m_CapsuleCollider.get();
}

void CapsuleColliderEntity::Start() {
  ColliderEntity::Start();
  // Looks on this node only; a capsule on a child is picked up by the wider search in
  // capsuleCollider().
  if (!m_CapsuleCollider) m_CapsuleCollider = node()->GetComponent<engine::CapsuleCollider>();
}

void CapsuleColliderEntity::InitCol(float radius, float height) {
  auto* capsule = node()->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(radius);
  capsule->SetHeight(height);
  // The collider may raise the height to its diameter: centre on what it kept.
  capsule->SetCenter({0.0f, capsule->height() * 0.5f, 0.0f});
  // isTrigger() is virtual, so a derived entity's answer is applied here, once, when the capsule
  // is made.
  capsule->SetIsTrigger(isTrigger());
  m_CapsuleCollider = capsule;
}
