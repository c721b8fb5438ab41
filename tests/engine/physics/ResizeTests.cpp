// Colliders that change size while the game runs (a pet growing as it eats): the shape is remade
// where it stands, so a growing body neither allocates nor leaves the world, and what it touches
// and what a ray finds follow the new size at once.
#include "PhysicsTestScene.h"

#include "support/AllocationCounter.h"
#include "support/MathExpect.h"

#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using namespace physics_testing;
using testing_math::Near;

namespace {

class Resize : public PhysicsTest {
 protected:
  // A dynamic body without gravity: a solid ball and a trigger box on one node.
  void MakePet() {
    trigger = Box("pet", {0, 0, 0}, Motion::Dynamic, true);
    ball = trigger->node()->AddComponent<SphereCollider>();
    ball->SetRadius(0.5f);
    pet = trigger->node();
  }
  // The trigger lengthens forward and the node grows, as the pet's fatness does.
  void Grow(float by) {
    trigger->SetSize(trigger->size() + Vector3(0, 0, by));
    pet->transform()->SetLocalScale(pet->transform()->localScale() + Vector3(by * 0.1f));
  }

  Node* pet = nullptr;
  BoxCollider* trigger = nullptr;
  SphereCollider* ball = nullptr;
};

TEST_F(Resize, AGrowingBodyAllocatesNothingAndItsBoundsBuildNoShape) {
  MakePet();
  Box("wall", {0, 0, 30}, Motion::Static);
  Step(5);
  Grow(0.05f);  // the first growth sizes the system's list of resized colliders
  Step();
  float reach = 0.0f;
  {
    testing_support::AllocationCounter counter;
    for (int i = 0; i < 59; ++i) {
      Grow(0.05f);
      Step();
      reach += trigger->bounds().max().z + ball->bounds().max().x;
    }
    EXPECT_EQ(counter.count(), 0u);
  }
  // 60 growths: the box 1 + 3 long at scale 1.3, centred on the node.
  EXPECT_NEAR(trigger->bounds().max().z, 4.0f * 1.3f * 0.5f, 1e-4f);
  EXPECT_NEAR(ball->bounds().max().x, 0.5f * 1.3f, 1e-4f);
  EXPECT_GT(reach, 0.0f);
}

TEST_F(Resize, WhatAGrownBodyTouchesAndWhatARayFindsFollowTheNewSize) {
  MakePet();
  Box("food", {0, 0, 2}, Motion::Static, true, Vector3(0.5f));
  ContactRecorder* seen = Record(pet);
  Step(3);
  EXPECT_EQ(seen->Take(), std::vector<std::string>{});  // 1.25 apart: out of reach

  for (int i = 0; i < 20; ++i) {
    Grow(0.1f);
    Step();
  }
  // Reached on the way and kept: one enter, then stays, however often the shape was remade.
  const std::vector<std::string> events = seen->Take();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "TriggerEnter:food");
  EXPECT_EQ(seen->Count("TriggerExit:food"), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "TriggerEnter:food"), 1);

  RaycastHit hit;
  ASSERT_TRUE(
      Physics::Raycast({10, 0, 0}, vec::Left, hit, Physics::kInfinity, Physics::kAllLayers, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider, ball);
  EXPECT_NEAR(hit.distance, 10.0f - 0.5f * 1.2f, 1e-3f);  // the ball at scale 1.2

  // Shrinking back takes it out of reach again.
  trigger->SetSize(Vector3(1.0f));
  pet->transform()->SetLocalScale(Vector3(1.0f));
  Step();
  EXPECT_EQ(seen->Take(), std::vector<std::string>{"TriggerExit:food"});
}

}  // namespace
