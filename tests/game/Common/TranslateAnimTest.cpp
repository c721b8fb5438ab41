/*
 * Runs TranslateAnim inside a simulated world and checks where its forces leave the node or its
 * rigid body. A test adds the component, runs a frame so that the 1/60 s physics step is in place,
 * adds forces or a timed move, and then advances by frames or by counted physics steps. Momentary
 * forces sit in one velocity list and lose speed step by step, while lasting ones sit in another.
 * Without a body the summed velocity moves the transform, and in rigid-body mode it goes into the
 * body's velocity.
 */
#include "Common/TranslateAnim.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "support/AllocationCounter.h"
#include "support/LogCapture.h"
#include "support/MathExpect.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

class ForceMovement : public ::testing::Test {
 protected:
  // A frame is as long as the physics step TranslateAnim sets, but rounding can still leave a
  // frame without a step, so the tests count steps where exact distances matter.
  engine::World world{std::make_unique<engine::SimulatedClock>(1.0 / 60.0)};
  engine::Node* node = world.CreateNode("Enemy");

  // Frames until `steps` more physics steps have run.
  void Steps(int steps) {
    // The target is taken from the running count, since earlier frames have already used up steps.
    // The cast keeps the sum unsigned like the counter.
    const auto until = world.fixedStepCount() + static_cast<std::uint64_t>(steps);
    while (world.fixedStepCount() < until) world.Frame();
  }
};

TEST_F(ForceMovement, AMomentaryForceMovesByEachStepsAttenuatedSpeedUntilItRunsOut) {
  auto* anim = node->AddComponent<TranslateAnim>();
  world.Frame();
  EXPECT_FALSE(anim->isRigidBody());
  EXPECT_FLOAT_EQ(world.time().fixedDeltaTime, TranslateAnim::UseFixedDeltaTime);
  // The direction has length 2, yet the expected distances are not doubled: only its direction
  // counts, and the speed comes from the power.
  anim->AddMomentaryForce(Force(Vector3(0, 0, 2), 10.0f, 2.0f));
  const float step = TranslateAnim::UseFixedDeltaTime;
  // Running totals of the speeds 10, 8, 6, 4, 2 and then 0, indexed by steps done. Entry 0 covers
  // a frame that ran no physics step.
  const float sums[] = {0, 10, 18, 24, 28, 30, 30, 30};
  const auto first = world.fixedStepCount();
  while (world.fixedStepCount() - first < 7) {
    world.Frame();
    const auto done = world.fixedStepCount() - first;
    EXPECT_TRUE(testing_math::Near(node->transform()->position(), Vector3(0, 0, sums[done] * step), 1e-5f)) << done;
  }
  EXPECT_TRUE(anim->velocityList().empty());
}

TEST_F(ForceMovement, LastingVelocitiesAddToMomentaryOnesAndAnExtraValueLastsOneStep) {
  auto* anim = node->AddComponent<TranslateAnim>();
  anim->m = 2.0f;  // powers are divided by the mass
  world.Frame();
  anim->AddContinuesForce(Force(Vector3(3, 0, 0), 4.0f));
  TranslateAnim::AddVelValueForOneFrame(anim->continuesVelocityList(), 100.0f);  // lasting ones ignore it
  // Power 2 over mass 2 gives 1 in the first step. The attenuation of 0.5 is not divided by the
  // mass, so 0.5 remains for the second step and 0 for the third.
  anim->AddMomentaryForce(Force(Vector3(0, 5, 0), 2.0f, 0.5f));
  TranslateAnim::AddVelValueForOneFrame(anim->velocityList(), 3.0f);
  Steps(3);
  const float step = TranslateAnim::UseFixedDeltaTime;
  // x: 2 per step; y: (1 + 3) + 0.5, then gone.
  EXPECT_TRUE(testing_math::Near(node->transform()->position(), Vector3(6 * step, 4.5f * step, 0), 1e-5f));
  // Stop has to end the lasting velocity too. Otherwise two more steps would add another 4 * step
  // to x.
  anim->Stop();
  Steps(2);
  EXPECT_TRUE(testing_math::Near(node->transform()->position(), Vector3(6 * step, 4.5f * step, 0), 1e-5f));
}

TEST_F(ForceMovement, ThroughTheRigidBodySidewaysPushesKeepTheFallSpeedAndUpwardOnesReplaceIt) {
  // The body goes on before TranslateAnim, which then reports rigid-body mode without being told
  // and before its first frame.
  auto* body = node->AddComponent<engine::RigidBody>();
  body->SetUseGravity(false);
  auto* anim = node->AddComponent<TranslateAnim>();
  EXPECT_TRUE(anim->isRigidBody());
  world.Frame();
  body->SetVelocity(Vector3(0, -3, 0));
  // Attenuation equal to the power makes the push last a single step, so nothing of it is left in
  // x when the upward push is checked.
  anim->AddMomentaryForce(Force(Vector3(1, 0, 0), 5.0f, 5.0f));
  Steps(1);
  EXPECT_TRUE(testing_math::Near(body->velocity(), Vector3(5, -3, 0), 1e-4f));
  anim->AddMomentaryForce(Force(Vector3(0, 1, 0), 4.0f, 4.0f));
  Steps(1);
  EXPECT_TRUE(testing_math::Near(body->velocity(), Vector3(0, 4, 0), 1e-4f));
  Steps(2);  // nothing left to push: the body keeps its velocity
  EXPECT_TRUE(testing_math::Near(body->velocity(), Vector3(0, 4, 0), 1e-4f));
}

TEST_F(ForceMovement, RigidBodyModeWithoutABodyReportsAndMovesNothing) {
  testing_support::LogCapture log;
  auto* anim = node->AddComponent<TranslateAnim>();
  // Forces the mode by hand on a node with no body. The push is then neither applied to the
  // transform instead nor kept quiet: one step gives one message, ending in the node's name.
  anim->set_isRigidBody(true);
  world.Frame();
  anim->AddMomentaryForce(Force(Vector3(1, 0, 0), 1.0f));
  Steps(1);
  EXPECT_EQ(node->transform()->position(), Vector3(0.0f));
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"rigidbody null :Enemy"}));
}

TEST_F(ForceMovement, MoveToArrivesExactlyOnTimeAndDropsTheVelocities) {
  auto* anim = node->AddComponent<TranslateAnim>();
  world.Frame();
  // Zero power adds no movement that could spoil the position checks, but it still puts an entry
  // in the list for MoveTo to drop.
  anim->AddContinuesForce(Force(Vector3(0, 0, 1), 0.0f));
  anim->MoveTo(Vector3(3, 0, 0), 0.5f);
  world.RunFrames(15);
  EXPECT_TRUE(anim->moveToTargetRunning());
  // Halfway through, 15 frames of 1/60 s are 0.25 s of 0.5 s, so x is near 1.5. A frame covers
  // about 0.1, and the tolerance allows one and a half frames.
  EXPECT_NEAR(node->transform()->position().x, 1.5f, 0.15f);
  world.RunFrames(20);
  EXPECT_FALSE(anim->moveToTargetRunning());
  EXPECT_EQ(node->transform()->position(), Vector3(3, 0, 0));
  EXPECT_TRUE(anim->continuesVelocityList().empty());
  EXPECT_NEAR(anim->lastMoveRealTime(), 0.5f, 2.0f / 60.0f);
}

TEST_F(ForceMovement, ThePhysicsStepIsSetOnTheFirstFrameAndPutBackOnDestruction) {
  world.time().fixedDeltaTime = 0.02f;
  auto* anim = node->AddComponent<TranslateAnim>();
  world.Frame();
  EXPECT_FLOAT_EQ(world.time().fixedDeltaTime, 1.0f / 60.0f);
  world.DestroyImmediate(anim);
  EXPECT_FLOAT_EQ(world.time().fixedDeltaTime, 0.02f);

  // While the step is longer than 1/60 s nothing moves.
  auto* late = node->AddComponent<TranslateAnim>();
  world.Frame();
  // The step is lengthened after the component's first frame, because that frame would set it back
  // to 1/60 s.
  world.time().fixedDeltaTime = 0.02f;
  late->AddContinuesForce(Force(Vector3(1, 0, 0), 1.0f));
  Steps(3);
  EXPECT_EQ(node->transform()->position(), Vector3(0.0f));
}

TEST_F(ForceMovement, PhysicsStepsAllocateNothingOnceMoving) {
  auto* anim = node->AddComponent<TranslateAnim>();
  world.Frame();
  anim->AddContinuesForce(Force(Vector3(0, 0, 1), 2.0f));
  // Large powers with a small attenuation keep all three forces alive: after about 32 steps the
  // weakest still has a speed near 84. The lists are filled before counting begins, so their
  // growth is not measured.
  for (int i = 0; i < 3; ++i) anim->AddMomentaryForce(Force(Vector3(1, 0, 0), 100.0f + i, 0.5f));
  world.RunFrames(2);
  testing_support::AllocationCounter counter;
  Steps(30);
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_EQ(anim->velocityList().size(), 3u);
}

}  // namespace
