#pragma once
// A world on the simulated clock with helpers to place colliders, and a component that writes down
// every contact hook it receives.
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace physics_testing {

// "TriggerEnter:food", "CollisionExit:ground", ... with the other collider's node name.
class ContactRecorder : public engine::Component {
  ENGINE_COMPONENT(ContactRecorder, engine::Component)
 public:
  std::vector<std::string> events;
  std::vector<engine::Collision> collisions;  // every collision hook's argument, in order
  // Runs after noting a hook, for tests that change the world from inside one.
  std::function<void(const std::string& hook, engine::Collider* other)> onContact;

  void OnTriggerEnter(engine::Collider* other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(engine::Collider* other) override { Note("TriggerStay", other); }
  void OnTriggerExit(engine::Collider* other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const engine::Collision& c) override { NoteCollision("CollisionEnter", c); }
  void OnCollisionStay(const engine::Collision& c) override { NoteCollision("CollisionStay", c); }
  void OnCollisionExit(const engine::Collision& c) override { NoteCollision("CollisionExit", c); }

  std::vector<std::string> Take() { return std::exchange(events, {}); }
  int Count(const std::string& event) const;

 private:
  void Note(const std::string& hook, engine::Collider* other);
  void NoteCollision(const std::string& hook, const engine::Collision& c) {
    collisions.push_back(c);
    Note(hook, c.collider);
  }
};

enum class Motion { Static, Kinematic, Dynamic };
const char* Name(Motion m);

class PhysicsTest : public ::testing::Test {
 protected:
  // A box collider on a new root node; kinematic and dynamic ones get a rigid body (dynamic ones
  // without gravity unless asked for).
  engine::BoxCollider* Box(const std::string& name, const engine::Vector3& position, Motion motion,
                           bool trigger = false, const engine::Vector3& size = engine::Vector3(1.0f),
                           bool gravity = false);
  ContactRecorder* Record(engine::Node* n) { return n->AddComponent<ContactRecorder>(); }
  ContactRecorder* Record(engine::Component* c) { return Record(c->node()); }
  void Step(int frames = 1) { world.RunFrames(frames); }

  engine::World world{std::make_unique<engine::SimulatedClock>(0.02)};
};

}  // namespace physics_testing
