#pragma once
// What a solid contact tells each side (Component::OnCollisionEnter/Stay/Exit).
#include "engine/math/Vector.h"

#include <vector>

namespace engine {

class Collider;
class Node;
class RigidBody;

struct ContactPoint {
  Vector3 point{0.0f};
  // Points from the other collider towards this one (the way this side is pushed).
  Vector3 normal{0.0f};
  // Negative while the shapes overlap.
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;    // the other collider
  Node* node = nullptr;            // its node
  RigidBody* rigidbody = nullptr;  // its rigid body; null for a static collider
  // Empty on exit.
  std::vector<ContactPoint> contacts;
  // The other side's velocity minus this side's, going into the step.
  Vector3 relativeVelocity{0.0f};
};

}  // namespace engine
