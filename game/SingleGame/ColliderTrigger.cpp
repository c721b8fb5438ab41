/*
 * Forwards engine contact callbacks to the std::function members of the same event. Trigger and
 * collision events end in one helper, and a collision passes on only its collider, not the rest of
 * the contact data.
 */
#include "SingleGame/ColliderTrigger.h"

#include "engine/core/ReflectionJson.h"
#include "engine/physics/Collision.h"

ENGINE_REGISTER_COMPONENT(ColliderTrigger) {}

namespace {

void Relay(const ColliderTrigger::ColliderAction& action, engine::Collider* other) {
  // An unassigned callback is skipped, since calling an empty std::function is an error.
  if (action) action(other);
}

}  // namespace

void ColliderTrigger::OnTriggerEnter(engine::Collider* other) { Relay(onTriggerEnter, other); }
void ColliderTrigger::OnTriggerStay(engine::Collider* other) { Relay(onTriggerStay, other); }
void ColliderTrigger::OnTriggerExit(engine::Collider* other) { Relay(onTriggerExit, other); }
void ColliderTrigger::OnCollisionEnter(const engine::Collision& collision) {
  Relay(onCollisionEnter, collision.collider);
}
void ColliderTrigger::OnCollisionStay(const engine::Collision& collision) {
  Relay(onCollisionStay, collision.collider);
}
void ColliderTrigger::OnCollisionExit(const engine::Collision& collision) {
  Relay(onCollisionExit, collision.collider);
}
