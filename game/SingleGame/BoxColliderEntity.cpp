/*
 * Keeps one cached box collider for the entity, filled by whichever comes first: InitCol making a
 * new box, Start, or the first boxCollider() call. The base class's Collider() query is answered
 * from the same cache.
 */
#include "SingleGame/BoxColliderEntity.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/physics/BoxCollider.h"

ENGINE_REGISTER_COMPONENT(BoxColliderEntity) {}

engine::Collider* BoxColliderEntity::Collider() const { return boxCollider(); }

engine::BoxCollider* BoxColliderEntity::boxCollider() const {
  if (destroyed() || !node()) return nullptr;
  if (!m_BoxCollider) m_BoxCollider = node()->GetComponent<engine::BoxCollider>();
  return m_BoxCollider.get();
}

void BoxColliderEntity::Start() {
  ColliderEntity::Start();
  // A box that InitCol made before Start is kept.
  if (!m_BoxCollider) m_BoxCollider = node()->GetComponent<engine::BoxCollider>();
}

void BoxColliderEntity::InitCol(engine::Vector3 size) {
  auto* box = node()->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  // Half the height lifts the base to the origin: size.y 2 gives centre y 1.
  box->SetCenter({0.0f, size.y * 0.5f, 0.0f});
  box->SetIsTrigger(isTrigger());
  m_BoxCollider = box;
}
