/*
 * Builds a role with two models of the same shape, a plain one and a ragdoll, and checks how
 * RagdollCtrl swaps them. The first frame moves the ragdoll from the role to the role's parent,
 * and it then tracks the role. ShowRagdoll copies pose and velocity across and hides the plain
 * model; from then on the role follows the ragdoll until ShowNormal swaps back.
 */
#include "SingleGame/RagdollCtrl.h"

#include "support/LogCapture.h"

#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

class RagdollCtrlTest : public ::testing::Test {
 protected:
  // model/hips/leg, built twice; the ragdoll's parts each carry a body.
  engine::Node* Model(const std::string& name, engine::Node* parent, bool ragdoll) {
    engine::Node* root = world.CreateNode(name, parent);
    engine::Node* hips = world.CreateNode("hips", root);
    engine::Node* leg = world.CreateNode("leg", hips);
    // The plain model has a body on its root only, the ragdoll one on every part. Gravity is off
    // so that nothing but the copied velocity moves them.
    for (engine::Node* n : {root, hips, leg})
      if (ragdoll || n == root) n->AddComponent<engine::RigidBody>()->SetUseGravity(false);
    return root;
  }

  RagdollCtrlTest() {
    level = world.CreateNode("level");
    role = world.CreateNode("role", level);
    role->transform()->SetPosition({2, 0, 10});
    normal = Model("model", role, false);
    ragdoll = Model("ragdoll", role, true);
    ctrl = role->AddComponent<RagdollCtrl>();
    ctrl->normalGo = normal;
    ctrl->ragdollGo = ragdoll;
    // The hips, not the ragdoll's root, give the role's reported position while the ragdoll shows.
    ctrl->ragdollTrans = ragdoll->Find("hips")->transform();
  }

  engine::World world{std::make_unique<engine::SimulatedClock>(0.02)};
  engine::Node *level, *role, *normal, *ragdoll;
  RagdollCtrl* ctrl;
};

TEST_F(RagdollCtrlTest, RagdollLeavesTheRoleOnTheFirstFrameAndFollowsTheModel) {
  world.Frame();
  EXPECT_EQ(ragdoll->parent(), level);
  EXPECT_EQ(ragdoll->transform()->position(), Vector3(2, 0, 10));
  role->transform()->SetPosition({3, 0, 20});
  world.Frame();
  EXPECT_EQ(ragdoll->transform()->position(), Vector3(3, 0, 20));
  EXPECT_FALSE(ctrl->showingRagdoll());
  EXPECT_EQ(ctrl->position(), Vector3(3, 0, 20));
}

TEST_F(RagdollCtrlTest, ShowRagdollCopiesThePoseAndTheVelocity) {
  world.Frame();
  // Each of these values differs from the pose the models were built with, so a part or a rotation
  // left out of the copy would show.
  role->transform()->SetEulerAngles({0, 30, 0});
  normal->Find("hips")->transform()->SetLocalPosition({0, 1, 0.5f});
  normal->Find("hips")->transform()->SetLocalEulerAngles({0, 90, 0});
  normal->Find("hips/leg")->transform()->SetLocalPosition({0.2f, -0.5f, 0});
  normal->GetComponent<engine::RigidBody>()->SetVelocity({0, 3, 6});

  ctrl->ShowRagdoll();
  EXPECT_TRUE(ctrl->showingRagdoll());
  EXPECT_FALSE(normal->activeSelf());
  EXPECT_TRUE(ragdoll->activeSelf());
  // The argument includes inactive nodes; the plain model has just been hidden and would otherwise
  // list nothing.
  const auto normals = normal->GetComponentsInChildren<engine::Transform>(true);
  const auto ragdolls = ragdoll->GetComponentsInChildren<engine::Transform>(true);
  ASSERT_EQ(normals.size(), ragdolls.size());
  // The root keeps the model's place in the world (it hangs off the level now), the parts their local pose.
  EXPECT_EQ(ragdoll->transform()->position(), normal->transform()->position());
  // Index 0 is the root. Its parent differs between the two models, so only its world position can
  // be compared.
  for (std::size_t i = 1; i < normals.size(); ++i) {
    EXPECT_EQ(ragdolls[i]->localPosition(), normals[i]->localPosition()) << i;
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(ragdolls[i]->localRotation(), normals[i]->localRotation())), 1.0f, 1e-5f) << i;
  }
  for (auto* body : ragdoll->GetComponentsInChildren<engine::RigidBody>(true))
    EXPECT_EQ(body->velocity(), Vector3(0, 3, 6)) << body->node()->name();

  // The role follows its ragdoll, and its position is the ragdoll part's.
  world.RunFrames(10);
  // Ten frames of 0.02 s at 6 m/s cover about 1.2 m from z 10, so 10.5 leaves a margin.
  EXPECT_GT(ragdoll->transform()->position().z, 10.5f);
  EXPECT_EQ(role->transform()->position(), ragdoll->transform()->position());
  EXPECT_EQ(ctrl->position(), ragdoll->Find("hips")->transform()->position());

  ctrl->ShowNormal();
  EXPECT_FALSE(ctrl->showingRagdoll());
  EXPECT_TRUE(normal->activeSelf());
  EXPECT_FALSE(ragdoll->activeSelf());
}

TEST_F(RagdollCtrlTest, MissingModelsAreToleratedOrRefused) {
  ctrl->ragdollGo = nullptr;
  ctrl->ShowNormal();
  EXPECT_TRUE(normal->activeSelf());
  testing_support::LogCapture log;
  // Without a ragdoll the request is logged once and refused, and the plain model stays visible,
  // so the role never vanishes.
  ctrl->ShowRagdoll();
  EXPECT_EQ(log.texts().size(), 1u);
  EXPECT_FALSE(ctrl->showingRagdoll());
  EXPECT_TRUE(normal->activeSelf());
}

TEST_F(RagdollCtrlTest, ShorterRagdollTakesThePoseOfThePartsItHas) {
  // The ragdoll now has two transforms against the model's three. The mismatch is logged once, and
  // the hips still get their pose.
  world.DestroyImmediate(ragdoll->Find("hips/leg"));
  normal->Find("hips")->transform()->SetLocalPosition({0, 1, 0});
  testing_support::LogCapture log;
  ctrl->ShowRagdoll();
  EXPECT_EQ(log.texts().size(), 1u);
  EXPECT_EQ(ragdoll->Find("hips")->transform()->localPosition(), Vector3(0, 1, 0));
}

}  // namespace
