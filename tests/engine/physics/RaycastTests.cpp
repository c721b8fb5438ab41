/*
 * Casts rays at boxes, spheres and capsules and checks which collider is hit, how far away, and
 * with which body. Distances are worked out by hand from the position, size and scale of the
 * shapes. The first tests cast without stepping the world, so queries must see colliders that were
 * just placed. The last test steps before and after each change, to show that a change to a node
 * or its ancestor still reaches a shape that has already been built.
 */
#include "PhysicsTestScene.h"

#include "support/MathExpect.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <functional>
#include <string>

using namespace engine;
using namespace physics_testing;
using testing_math::Near;

namespace {

TEST_F(PhysicsTest, ARayHitsTheNearestColliderOnTheMaskedLayers) {
  auto* near = Box("near", {0, 0, 5}, Motion::Static);
  auto* far = Box("far", {0, 0, 10}, Motion::Dynamic);
  far->node()->SetLayer(8);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(vec::Zero, vec::Forward * 3.0f, hit));  // the direction's length does not matter
  EXPECT_EQ(hit.collider, near);
  EXPECT_TRUE(Near(hit.point, {0, 0, 4.5f}, 1e-4f));
  EXPECT_TRUE(Near(hit.normal, vec::Back, 1e-4f));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_EQ(hit.rigidbody(), nullptr);

  // The mask leaves out the nearer box on the default layer, so the ray goes through it to the far
  // one's face at 10 - 0.5 = 9.5.
  ASSERT_TRUE(Physics::Raycast(vec::Zero, vec::Forward, hit, Physics::kInfinity, 1 << 8));
  EXPECT_EQ(hit.collider, far);
  EXPECT_EQ(hit.rigidbody(), far->GetComponent<RigidBody>());
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast(vec::Zero, vec::Forward, hit, Physics::kInfinity, 1 << 9));
  // The range of 4 ends short of the first face at 4.5.
  EXPECT_FALSE(Physics::Raycast(vec::Zero, vec::Forward, hit, 4.0f));
  EXPECT_FALSE(Physics::Raycast(vec::Zero, vec::Back, hit));

  const auto all = Physics::RaycastAll(vec::Zero, vec::Forward);
  // Both boxes are returned, and the checks below expect them ordered by distance.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider, near);
  EXPECT_EQ(all[1].collider, far);
}

TEST_F(PhysicsTest, RaysPassTriggersWhenAskedAndTheIgnoreRaycastLayerByDefault) {
  Box("trigger", {0, 0, 3}, Motion::Static, true);
  // Layer 2 is "Ignore Raycast", which the default mask leaves out.
  Box("hidden", {0, 0, 6}, Motion::Static)->node()->SetLayer(2);
  auto* wall = Box("wall", {0, 0, 9}, Motion::Static);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(vec::Zero, vec::Forward, hit));
  EXPECT_EQ(hit.collider->node()->name(), "trigger");
  // Two filters work together here: the trigger at 3 is skipped by the query option and the box at
  // 6 by its layer, which leaves the wall.
  ASSERT_TRUE(Physics::Raycast(vec::Zero, vec::Forward, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                               QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider, wall);
  ASSERT_TRUE(
      Physics::Raycast(vec::Zero, vec::Forward, hit, Physics::kInfinity, Physics::kAllLayers, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider->node()->name(), "hidden");
}

TEST_F(PhysicsTest, ShapesTakeTheirNodesScaleAndRotation) {
  struct Case {
    const char* what;
    Vector3 origin, direction;
    float distance;
  };
  Node* ball = world.CreateNode("ball");
  ball->transform()->SetPosition({0, 0, 10});
  ball->transform()->SetLocalScale({2, 1, 1});  // the largest axis scales the radius
  // The radius becomes 0.5 * 2 = 1, so the ray along z meets the ball at 10 - 1 = 9.
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);

  Node* pill = world.CreateNode("pill");
  pill->transform()->SetPosition({20, 0, 0});
  auto* capsule = pill->AddComponent<CapsuleCollider>();
  capsule->SetDirection(0);
  // The height includes the round ends: the capsule reaches 2 either side of x = 20, so a ray from
  // x = 30 hits at 22, after 8.
  capsule->SetHeight(4);
  capsule->SetRadius(0.5f);

  Node* crate = world.CreateNode("crate");
  crate->transform()->SetPosition({-20, 0, 0});
  crate->transform()->SetLocalScale(Vector3(2.0f));
  crate->transform()->SetEulerAngles({0, 90, 0});
  auto* box = crate->AddComponent<BoxCollider>();
  box->SetSize({1, 2, 3});
  box->SetCenter({0, 1, 0});

  const Case cases[] = {
      {"scaled ball", {0, 0, 0}, vec::Forward, 9.0f},
      {"capsule along x, from its end", {30, 0, 0}, vec::Left, 8.0f},
      {"capsule along x, from above", {20, 10, 0}, vec::Down, 9.5f},
      // 3 deep along z becomes 6 wide along x once scaled and turned; 2 tall becomes 4, centred 2 up.
      {"turned box, side", {-30, 2, 0}, vec::Right, 7.0f},
      {"turned box, top", {-20, 10, 0}, vec::Down, 6.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  }
  // Extents are half sizes. The box of 1 x 2 x 3 is 2 x 4 x 6 once scaled, and the quarter turn
  // swaps x and z, giving 6 x 4 x 2 and extents of 3, 2 and 1.
  const Bounds b = box->bounds();
  EXPECT_TRUE(Near(b.center, {-20, 2, 0}, 1e-4f));
  EXPECT_TRUE(Near(b.extents, {3, 2, 1}, 1e-4f));
  // A disabled collider has no shape to measure, so its extents are zero.
  box->SetEnabled(false);
  EXPECT_EQ(box->bounds().extents, vec::Zero);
}

TEST_F(PhysicsTest, ARayNamesTheChildColliderItHitsAndItsBody) {
  Node* body = world.CreateNode("body");
  body->transform()->SetPosition({0, 0, 5});
  auto* rb = body->AddComponent<RigidBody>();
  rb->SetUseGravity(false);
  Node* left = world.CreateNode("left", body);
  left->transform()->SetLocalPosition({-2, 0, 0});
  left->AddComponent<BoxCollider>();
  Node* right = world.CreateNode("right", body);
  right->transform()->SetLocalPosition({2, 0, 0});
  auto* rightBox = right->AddComponent<BoxCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({2, 0, 0}, vec::Forward, hit));
  EXPECT_EQ(hit.collider, rightBox);
  EXPECT_EQ(hit.rigidbody(), rb);
  // The transform is that of the child with the collider, although the body belongs to the parent.
  EXPECT_EQ(hit.transform(), right->transform());
}

// After the first step only what changed is looked at again: each change below must still reach
// the simulation, through the node that changed or one of its ancestors.
TEST_F(PhysicsTest, ChangesAfterBuildingReachTheShapesThroughTheNodesThatChanged) {
  struct Case {
    const char* what;
    std::function<void(Node* holder, Node* shape)> change;
    Vector3 origin, direction;
    float distance;  // < 0: no hit
  };
  const Case cases[] = {
      {"holder moved twice, nothing read between",
       [](Node* h, Node*) {
         // Both moves must count: 10 + 2 + 2 - 0.5 = 13.5, whereas losing one would give 11.5.
         h->transform()->Translate({0, 0, 2});
         h->transform()->Translate({0, 0, 2});
       },
       {0, 0, 0},
       vec::Forward,
       13.5f},
      {"holder scaled",
       [](Node* h, Node*) { h->transform()->SetLocalScale(Vector3(3.0f)); },
       {0, 0, 0},
       vec::Forward,
       8.5f},
      {"shape moved inside its body",
       [](Node*, Node* s) {
         // The shape's centre moves to 10 - 4 = 6 and its face to 5.5.
         s->transform()->SetLocalPosition({0, 0, -4});
       },
       {0, 0, 0},
       vec::Forward,
       5.5f},
      {"shape's layer ignored by the ray", [](Node*, Node* s) { s->SetLayer(2); }, {0, 0, 0}, vec::Forward, -1.0f},
  };
  for (const bool withBody : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (withBody ? ", kinematic body" : ", static"));
      Node* holder = world.CreateNode("holder");
      holder->transform()->SetPosition({0, 0, 10});
      if (withBody) holder->AddComponent<RigidBody>()->SetIsKinematic(true);
      // An empty node in between makes a change to the holder travel through a node that has no
      // component of its own.
      Node* middle = world.CreateNode("middle", holder);
      Node* shape = world.CreateNode("shape", middle);
      shape->AddComponent<BoxCollider>();
      // Builds the shape at its first position, so that the change below has to update something
      // that already exists.
      Step();
      c.change(holder, shape);
      Step();
      RaycastHit hit;
      const bool hits = Physics::Raycast(c.origin, c.direction, hit);
      EXPECT_EQ(hits, c.distance >= 0.0f);
      if (hits) {
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
      }
      // Takes the children along, so the next case's ray meets just its own shape.
      world.DestroyImmediate(holder);
    }
  }
}

}  // namespace
