/*
 * Checks that a ColliderTrigger passes the physics engine's trigger and collision contacts on to
 * its optional callbacks, with the other collider as argument. Box builds the bodies, SetAll hooks
 * up counting callbacks, and the tests then run the world in simulated steps of 0.02 s and read
 * the counts.
 */
#include "SingleGame/ColliderTrigger.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using engine::Vector3;

class ColliderTriggerTest : public ::testing::Test {
 protected:
  // Without a body the box stays a fixed collider. With one, gravity is off, so the box moves just
  // by the velocity a test gives it.
  engine::BoxCollider* Box(const std::string& name, Vector3 position, bool trigger, bool body) {
    engine::Node* n = world.CreateNode(name);
    n->transform()->SetPosition(position);
    if (body) n->AddComponent<engine::RigidBody>()->SetUseGravity(false);
    auto* box = n->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(trigger);
    return box;
  }
  // Every callback counts its calls under its name, with the other collider's node name.
  void SetAll(ColliderTrigger* t) {
    // The name is captured by copy because the callbacks are called long after SetAll has
    // returned.
    auto note = [this](std::string what) {
      return [this, what](engine::Collider* other) { ++calls[what + ":" + other->node()->name()]; };
    };
    t->onTriggerEnter = note("TriggerEnter");
    t->onTriggerStay = note("TriggerStay");
    t->onTriggerExit = note("TriggerExit");
    t->onCollisionEnter = note("CollisionEnter");
    t->onCollisionStay = note("CollisionStay");
    t->onCollisionExit = note("CollisionExit");
  }

  engine::World world{std::make_unique<engine::SimulatedClock>(0.02)};
  std::map<std::string, int> calls;
};

TEST_F(ColliderTriggerTest, RelaysTriggerContactsAsTheyHappen) {
  auto* sensor = Box("sensor", {0, 0, 0}, true, false);
  SetAll(sensor->node()->AddComponent<ColliderTrigger>());
  auto* mover = Box("pet", {0, 0, -3}, false, true);
  // 5 units/s for 1.2 s is 6 units, from z = -3 to z = 3, with the sensor in the middle.
  mover->GetComponent<engine::RigidBody>()->SetVelocity({0, 0, 5});
  world.RunFrames(60);  // 1.2 s: through the sensor and well past it

  EXPECT_EQ(calls["TriggerEnter:pet"], 1);
  EXPECT_GT(calls["TriggerStay:pet"], 0);
  EXPECT_EQ(calls["TriggerExit:pet"], 1);
  // Uses count, since operator[] would insert the key it looks for.
  EXPECT_EQ(calls.count("CollisionEnter:pet"), 0u);
}

TEST_F(ColliderTriggerTest, SkipsCallbacksThatAreNotSet) {
  auto* sensor = Box("sensor", {0, 0, 0}, true, false);
  auto* trigger = sensor->node()->AddComponent<ColliderTrigger>();
  // Stay and exit also occur on this path with no callback set, and must pass without a call.
  int entered = 0;
  trigger->onTriggerEnter = [&](engine::Collider* other) {
    EXPECT_EQ(other->node()->name(), "pet");
    ++entered;
  };
  auto* mover = Box("pet", {0, 0, -3}, false, true);
  mover->GetComponent<engine::RigidBody>()->SetVelocity({0, 0, 5});
  world.RunFrames(60);
  EXPECT_EQ(entered, 1);
}

TEST_F(ColliderTriggerTest, RelaysSolidCollisionsWithTheOtherCollider) {
  auto* ground = Box("ground", {0, -0.5f, 0}, false, false);
  // Centred at y = -0.5 with height 1, so its top face lies at y = 0.
  ground->SetSize({10, 1, 10});
  SetAll(ground->node()->AddComponent<ColliderTrigger>());
  auto* crate = Box("crate", {0, 2, 0}, false, true);
  crate->GetComponent<engine::RigidBody>()->SetUseGravity(true);
  world.RunFrames(60);
  EXPECT_EQ(calls["CollisionEnter:crate"], 1);
  EXPECT_GT(calls["CollisionStay:crate"], 0);
  EXPECT_EQ(calls.count("CollisionExit:crate"), 0u);

  // Lifts the crate far off the ground. In the 3 frames (0.06 s) that follow it cannot fall back,
  // so a single exit is seen.
  crate->GetComponent<engine::RigidBody>()->SetPosition({0, 20, 0});
  world.RunFrames(3);
  EXPECT_EQ(calls["CollisionExit:crate"], 1);
  EXPECT_EQ(calls.count("TriggerEnter:crate"), 0u);
}

}  // namespace
