/*
 * Finds the entity's collider by searching its node's subtree, giving null when there is no node.
 */
#include "SingleGame/ColliderEntity.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/physics/Collider.h"

ENGINE_REGISTER_COMPONENT(ColliderEntity) {}

engine::Collider* ColliderEntity::Collider() const {
  return node() ? node()->GetComponentInChildren<engine::Collider>() : nullptr;
}
