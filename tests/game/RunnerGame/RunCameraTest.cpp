/*
 * Steps the camera rig and the black mask through simulated time and compares positions and
 * colours with worked values. The fixture hangs the camera below the rig node and keeps the boss
 * view as a separate transform, so the rig's following and the camera's glide can be checked
 * apart. The rig tests call Init() before stepping frames, while the mask test needs just the
 * clock.
 */
#include "GameCommon/CameraBlackMask.h"
#include "RunnerGame/BossEntity.h"
#include "RunnerGame/WMBCamera.h"
#include "WorldLevelFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/MathExpect.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

class RunCamera : public WorldLevelTest {
 protected:
  RunCamera() {
    camera = world.CreateNode("Camera", rigNode)->AddComponent<engine::Camera>();
    camera->transform()->SetLocalPosition({0.0f, 6.0f, -8.0f});
    view2->SetPosition({0.0f, 3.0f, 40.0f});
    view2->SetEulerAngles({20.0f, 10.0f, 0.0f});
    rig->camPos2 = view2;
  }
  // Members are initialised in this order and before the constructor body, so `rig` can use
  // `rigNode`, and the body can use both as well as `view2`.
  engine::Node* rigNode = world.CreateNode("Rig", sceneNode);
  WMBCamera* rig = rigNode->AddComponent<WMBCamera>();
  engine::Camera* camera = nullptr;
  engine::Transform* view2 = world.CreateNode("BossView")->transform();
};

TEST_F(RunCamera, FollowsThePetsProgressExactlyAndItsSideStepsWithEasing) {
  Init();
  pet->transform()->SetPosition({2.0f, 0.5f, 7.0f});
  Frames(1);
  // Each frame closes 5% of the sideways gap: 0.05 * 2 = 0.1, then 0.1 + 0.05 * 1.9 = 0.195. The z
  // value is taken over whole, and the pet's height of 0.5 is ignored.
  EXPECT_NEAR(rig->transform()->position().x, 0.1f, 1e-6f);
  Frames(1);
  EXPECT_NEAR(rig->transform()->position().x, 0.195f, 1e-6f);
  EXPECT_EQ(rig->transform()->position().y, 0.0f);
  EXPECT_EQ(rig->transform()->position().z, 7.0f);
}

TEST_F(RunCamera, GlidesToTheBossViewOnceAndFreezesWhenThePetFails) {
  auto* boss = Add<BossEntity>("Boss", "Boss", {0.0f, 0.0f, 60.0f});
  Init();
  Frames(1);
  pet->curTargetBoss = boss;
  Seconds(1.1);
  EXPECT_TRUE(testing_math::Near(camera->transform()->position(), view2->position(), 1e-3f));
  EXPECT_TRUE(testing_math::SameRotation(camera->transform()->rotation(), view2->rotation(), 1e-3f));

  // Met again: the glide does not start over towards a moved view.
  view2->SetPosition({0.0f, 30.0f, 40.0f});
  pet->curTargetBoss = nullptr;
  Frames(1);
  pet->curTargetBoss = boss;
  Seconds(1.1);
  // A second glide would have ended near y = 30, while the first one ended at 3, so a height below
  // 10 tells them apart.
  EXPECT_LT(camera->transform()->position().y, 10.0f);

  pet->ReceiveDeadlyDamage(nullptr);
  Frames(2);
  const Vector3 frozen = rig->transform()->position();
  pet->transform()->SetPosition({1.0f, 0.0f, 20.0f});
  Frames(3);
  EXPECT_EQ(rig->transform()->position(), frozen);
}

TEST_F(RunCamera, BlackMaskFadesToHalfBlackAndBack) {
  engine::Node* n = world.CreateNode("Mask");
  auto* renderer = n->AddComponent<engine::MeshRenderer>();
  const int colorId = engine::Material::PropertyToID("_Color");
  renderer->material()->SetColor(colorId, engine::color::Clear);
  auto* mask = n->AddComponent<CameraBlackMask>();
  mask->fadeInCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  int shown = 0;
  int hidden = 0;
  mask->Show([&] { ++shown; });
  EXPECT_TRUE(mask->isShowing());
  Seconds(0.1);
  // Half of the final 0.5 after 0.1 s puts the whole linear fade at about 0.2 s. The tolerance
  // leaves room for frame steps, and the next wait runs past the end.
  EXPECT_NEAR(renderer->material()->GetColor(colorId).a, 0.25f, 0.03f);
  Seconds(0.2);
  EXPECT_TRUE(engine::color::Approximately(renderer->material()->GetColor(colorId), engine::Color(0, 0, 0, 0.5f)));
  EXPECT_EQ(shown, 1);
  mask->Hide([&] { ++hidden; });
  Seconds(0.3);
  EXPECT_TRUE(engine::color::Approximately(renderer->material()->GetColor(colorId), engine::Color(0, 0, 0, 0.0f)));
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(mask->isShowing());
}

}  // namespace
