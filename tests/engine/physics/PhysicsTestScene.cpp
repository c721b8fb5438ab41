/*
 * Builds the boxes that the physics tests place in their world and turns the contact hooks a
 * recorder receives into strings that tests can compare.
 */
#include "PhysicsTestScene.h"
#include "engine/core/ReflectionJson.h"

#include <algorithm>

namespace physics_testing {

using namespace engine;

ENGINE_REGISTER_COMPONENT(ContactRecorder) {}

int ContactRecorder::Count(const std::string& event) const {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

// The event is stored before the callback runs, so it is on record even if the callback throws. A
// missing collider or node is written as "?".
void ContactRecorder::Note(const std::string& hook, Collider* other) {
  events.push_back(hook + ":" + (other && other->node() ? other->node()->name() : std::string("?")));
  if (onContact) onContact(hook, other);
}

const char* Name(Motion m) {
  switch (m) {
    case Motion::Static: return "static";
    case Motion::Kinematic: return "kinematic";
    case Motion::Dynamic: return "dynamic";
  }
  return "?";
}

// A static box gets no rigid body at all, so the gravity argument has no effect on it.
BoxCollider* PhysicsTest::Box(const std::string& name, const Vector3& position, Motion motion, bool trigger,
                              const Vector3& size, bool gravity) {
  Node* n = world.CreateNode(name);
  n->transform()->SetPosition(position);
  if (motion != Motion::Static) {
    auto* body = n->AddComponent<RigidBody>();
    body->SetIsKinematic(motion == Motion::Kinematic);
    body->SetUseGravity(gravity);
  }
  auto* box = n->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return box;
}

}  // namespace physics_testing
