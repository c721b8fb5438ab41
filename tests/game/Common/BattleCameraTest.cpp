/*
 * Checks a camera rig that eases towards a target position and shakes through an animator below
 * it. A target far enough away sets inMoving, and each frame then covers a fixed share of the
 * remaining gap. Shaking sets an integer animator parameter and puts it back when the time is up.
 */
#include "Common/BattleCamera.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

class BattleCameraTest : public ::testing::Test {
 protected:
  engine::World world{std::make_unique<engine::SimulatedClock>(0.1)};
  BattleCamera* rig = world.CreateNode("CameraRig")->AddComponent<BattleCamera>();
};

TEST_F(BattleCameraTest, EasesFivePercentOfTheGapPerFrame) {
  EXPECT_TRUE(rig->inMoving);
  rig->SetTargetPos({2, 0, 0});
  world.Frame();
  // 5% of 2 is 0.1; the next frame adds 5% of the remaining 1.9, giving 0.195. The steps shrink as
  // the rig approaches.
  EXPECT_NEAR(rig->transform()->position().x, 0.1f, 1e-6f);
  world.Frame();
  EXPECT_NEAR(rig->transform()->position().x, 0.195f, 1e-6f);
}

TEST_F(BattleCameraTest, TinyTargetChangesAreIgnored) {
  rig->inMoving = false;
  rig->SetTargetPos({0.02f, 0, 0.02f});  // 0.0008 squared: too small to start a move
  EXPECT_FALSE(rig->inMoving);
  rig->SetTargetPos({0, 0, 1});
  EXPECT_TRUE(rig->inMoving);
}

TEST_F(BattleCameraTest, ShakeSetsTheAnimatorStateUntilItsTimeIsUp) {
  auto* animator = world.CreateNode("Shaker", rig->node())->AddComponent<engine::Animator>();
  const char* controller = R"({"parameters": [{"name": "CameraState", "type": "Int"}],
    "layers": [{"states": [{"name": "Idle", "clip": {"length": 1, "loop": true, "curves": []}}]}]})";
  animator->SetController(engine::AnimatorController::Parse(controller, "camera"));
  // The camera sits two levels below the rig, under the animator's node, so the rig has to search
  // its descendants for both.
  auto* camera = world.CreateNode("Camera", animator->node())->AddComponent<engine::Camera>();
  EXPECT_EQ(rig->Camera(), camera);
  EXPECT_EQ(rig->animator(), animator);

  rig->Shake(0.5f);
  EXPECT_EQ(animator->GetInteger(BattleCamera::CameraState), BattleCamera::State_Shake);
  // Frames last 0.1 s: after four the shake has run 0.4 of its 0.5 s, after six 0.6 s. The test
  // skips the fifth, where rounding could decide.
  world.RunFrames(4);
  EXPECT_EQ(animator->GetInteger(BattleCamera::CameraState), BattleCamera::State_Shake);
  world.RunFrames(2);
  EXPECT_EQ(animator->GetInteger(BattleCamera::CameraState), BattleCamera::State_Normal);
}

}  // namespace
