#include "Common/ColorPingPongAnim.h"
#include "Common/UILightEffect.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class LoopingUIEffects : public ::testing::Test {
 protected:
  engine::Image* AddImage(const char* name) { return world.CreateUINode(name)->AddComponent<engine::Image>(); }
  engine::World world{std::make_unique<engine::SimulatedClock>(1.0 / 60.0)};
};

TEST_F(LoopingUIEffects, LightEffectGivesItsImageItsOwnHighlightMaterialSetFromItsFields) {
  engine::Image* a = AddImage("A");
  engine::Image* b = AddImage("B");
  engine::Image* plain = AddImage("Plain");
  auto* effect = a->node()->AddComponent<UILightEffect>();
  b->node()->AddComponent<UILightEffect>();

  ASSERT_TRUE(effect->material);
  EXPECT_EQ(effect->material, a->material());
  EXPECT_EQ(effect->material->shaderName(), "UI/Custom/HighlightShader");
  EXPECT_NE(a->material(), b->material());
  EXPECT_EQ(plain->material(), engine::Graphic::defaultMaterial());
  EXPECT_FLOAT_EQ(effect->material->GetFloat("_Angle"), 45.0f);
  EXPECT_FLOAT_EQ(effect->material->GetFloat("_Range"), 0.2f);
  EXPECT_FLOAT_EQ(effect->material->GetFloat("_Soft"), 0.1f);
}

// Period 2 at 60 frames a second: a sweep every 240 frames, each crossing from -1 to 1 in
// flashTime (12 frames of 0.2 s).
TEST_F(LoopingUIEffects, LightSweepsStartEvery240FramesAndCrossInFlashTime) {
  auto* effect = AddImage("Button")->node()->AddComponent<UILightEffect>();
  std::vector<long> starts;
  float previous = 1.0f;
  int framesMoving = 0;
  for (int i = 0; i < 800; ++i) {
    world.Frame();
    const engine::Material& m = *effect->material;
    const float offset = m.HasProperty("_CenterOffset") ? m.GetFloat("_CenterOffset") : 1.0f;
    if (offset < previous) {
      starts.push_back(engine::Time::frameCount());
      EXPECT_NEAR(offset, -1.0f + 2.0f / 12.0f, 1e-4f);  // the first step is taken in the frame it starts
    }
    if (offset < 1.0f) ++framesMoving;
    previous = offset;
  }
  EXPECT_EQ(starts, (std::vector<long>{240, 480, 720}));
  EXPECT_EQ(framesMoving, 11 * static_cast<int>(starts.size()));  // the 12th step lands on 1
}

TEST_F(LoopingUIEffects, APeriodBelowOneFrameTestIsReportedOnceAndSweepsNothing) {
  testing_support::LogCapture log;
  auto* effect = AddImage("Button")->node()->AddComponent<UILightEffect>();
  effect->period = 1.0f / 240.0f;
  world.RunFrames(5);
  EXPECT_FALSE(effect->material->HasProperty("_CenterOffset"));
  EXPECT_EQ(log.texts().size(), 1u);

  // Without an image there is no material, and nothing to sweep.
  auto* bare = world.CreateUINode("Bare")->AddComponent<UILightEffect>();
  world.RunFrames(300);
  EXPECT_FALSE(bare->material);
}

// The ping-pong tints the image's own copy of its material along with the image, never the
// material every other image shares.
TEST_F(LoopingUIEffects, ImageColorPingPongTintsItsOwnMaterialCopyAndTheImage) {
  engine::Image* image = AddImage("Button");
  engine::Image* other = AddImage("Other");
  auto* anim = image->node()->AddComponent<UIImageColorPingPong>();
  world.Frame();
  ASSERT_NE(image->material(), engine::Graphic::defaultMaterial());
  EXPECT_EQ(image->material()->shaderName(), "UI/Default");

  // The material's colour follows the image's every frame; the colour comes within reach of
  // toColor half a period (0.5 s) after starting and of fromColor again a period after.
  auto distance = [](engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
  };
  float closestTo = 10.0f, closestFrom = 10.0f;
  for (int frame = 1; frame <= 70; ++frame) {
    world.Frame();
    ASSERT_EQ(image->material()->color(), image->color()) << frame;
    if (frame <= 40) closestTo = std::min(closestTo, distance(image->color(), anim->toColor));
    if (frame > 40) closestFrom = std::min(closestFrom, distance(image->color(), anim->fromColor));
  }
  EXPECT_LT(closestTo, 0.01f);
  EXPECT_LT(closestFrom, 0.01f);
  EXPECT_EQ(other->material(), engine::Graphic::defaultMaterial());
  EXPECT_FALSE(engine::Graphic::defaultMaterial()->HasProperty("_Color"));

  anim->Stop();
  const engine::Color stopped = image->color();
  world.RunFrames(60);
  EXPECT_EQ(image->color(), stopped);
}

}  // namespace
