/*
 * Drives TransformAnim and RendererAnim with quarter-second frames and compares the tweened values
 * with results worked out by hand. Starting a tween applies its first step inside the call, and
 * later frames apply the rest. The value advances in scaled time while the completion waits in
 * real time, so the two can finish apart. The tests also cover what stopping, destruction,
 * inactive nodes and missing accessors do to each half.
 */
#include "Common/RendererAnim.h"
#include "Common/TransformAnim.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/LogCapture.h"
#include "support/MathExpect.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Vector3;

class Tweens : public ::testing::Test {
 protected:
  Tweens() { world.Frame(); }  // so that frames have a length

  // Quarter-second frames make the progress values exact binary fractions, so the expected numbers
  // can be worked out without rounding trouble.
  engine::World world{std::make_unique<engine::SimulatedClock>(0.25)};
  engine::Node* node = world.CreateNode("Panel");
  TransformAnim* anim = node->AddComponent<TransformAnim>();
  int ends = 0;
  // Captures the fixture rather than a node, so it can still be called after the animated node has
  // been destroyed.
  AnimBase::Action countEnd = [this] { ++ends; };
};

TEST_F(Tweens, MoveToStepsInsideTheCallEndsOnTheTargetAndCompletesAfterItsTimeInRealSeconds) {
  struct Case {
    float timeScale;
    float firstX;     // 8 x smoothstep(one frame's scaled time)
    float xAtTheEnd;  // where the node is when onEnd runs
  };
  // At full speed the first step is at 0.25, and 3t^2 - 2t^3 gives 0.15625, or 1.25 of 8. At half
  // speed the step is 0.125. The completion then comes after five steps at 0.625, where the curve
  // gives 0.68359375, so the node is still on its way.
  for (const Case& c : {Case{1.0f, 1.25f, 8.0f}, Case{0.5f, 0.34375f, 8.0f * 0.68359375f}}) {
    SCOPED_TRACE(c.timeScale);
    world.time().timeScale = c.timeScale;
    node->transform()->SetPosition(Vector3(0.0f));
    ends = 0;
    // One frame under the new time scale comes first, because the step inside MoveTo uses the
    // current frame's scaled length.
    world.Frame();
    anim->MoveTo(node->transform(), Vector3(8, 0, 0), 1.0f, countEnd);
    EXPECT_FLOAT_EQ(node->transform()->position().x, c.firstX);
    world.RunFrames(3);
    EXPECT_EQ(ends, 0);
    world.Frame();
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(node->transform()->position().x, c.xAtTheEnd);
    // At half speed eight steps are needed to reach progress 1, so the movement has to go on after
    // its completion has run.
    world.RunFrames(8);
    EXPECT_EQ(node->transform()->position(), Vector3(8, 0, 0));  // the last step's progress above 1 is clamped
    EXPECT_EQ(ends, 1);
  }
}

TEST_F(Tweens, StopAnimCancelsTheCompletionStopAllAnimAndDestructionLetItRun) {
  engine::Node* other = world.CreateNode("Tip");
  auto* otherAnim = other->AddComponent<TransformAnim>();
  int cancelled = 0;
  auto a = anim->ScaleTo(node->transform(), Vector3(2.0f), 1.0f, [&] { ++cancelled; });
  anim->MoveTo(node->transform(), Vector3(8, 0, 0), 1.0f, countEnd);
  otherAnim->MoveTo(other->transform(), Vector3(8, 0, 0), 1.0f, countEnd);
  // StopAnim takes the handle returned by ScaleTo and drops that tween's callback with it. The two
  // calls below halt the movement but leave the real-time completions pending.
  anim->StopAnim(a);
  world.Frame();
  anim->StopAllAnim();
  world.Destroy(other);
  const Vector3 frozenAt = node->transform()->position();
  world.RunFrames(6);
  EXPECT_EQ(node->transform()->position(), frozenAt);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(ends, 2);
}

TEST_F(Tweens, NothingRunsOnAnInactiveNodeAndAMissingAccessorLeavesTheValueButNotTheCompletion) {
  node->SetActive(false);
  // A null handle means that no tween was started. Its completion is not among the two counted at
  // the end.
  EXPECT_EQ(anim->MoveTo(node->transform(), Vector3(8, 0, 0), 0.5f, countEnd), nullptr);
  node->SetActive(true);
  // The null argument is the setter, so there is nowhere to write the value, yet the half second
  // is still waited out and reported.
  anim->PlayAnim<float>(
      1.0f, 0.5f, engine::mathf::LerpUnclamped, nullptr, [] { return 0.0f; }, countEnd);
  // A transform that goes away is skipped step by step.
  engine::Node* gone = world.CreateNode("Gone");
  anim->MoveTo(gone->transform(), Vector3(8, 0, 0), 0.5f, countEnd);
  world.DestroyImmediate(gone);
  world.RunFrames(4);
  EXPECT_EQ(ends, 2);
}

TEST_F(Tweens, EulerRotationsTurnComponentByComponentSo350To10GoesBackThrough180) {
  anim->SetCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
  node->transform()->SetEulerAngles(Vector3(0, 350, 0));
  anim->RotateTo(node->transform(), Vector3(0, 10, 0), 1.0f, nullptr);
  // The y angle runs through 340 degrees downwards: 350 - 85 = 265 after a quarter of the time.
  // The short way round would have been 20 degrees upwards.
  EXPECT_NEAR(node->transform()->eulerAngles().y, 265.0f, 1e-3f);
  world.Frame();
  EXPECT_NEAR(node->transform()->eulerAngles().y, 180.0f, 1e-3f);
  world.RunFrames(4);
  EXPECT_NEAR(node->transform()->eulerAngles().y, 10.0f, 1e-3f);

  const auto target = engine::quat::Euler(90, 0, 0);
  // The quaternion overload is compared as a rotation, since q and -q describe the same one and
  // Euler angles are ambiguous at 90 degrees about x.
  anim->RotateTo(node->transform(), target, 0.5f, nullptr);
  world.RunFrames(3);
  EXPECT_TRUE(testing_math::SameRotation(node->transform()->rotation(), target, 1e-4f));
}

TEST_F(Tweens, ColourTweensOfAMaterialPropertyAndOfAnyGetterAndSetter) {
  testing_support::LogCapture log;
  auto* colours = node->AddComponent<RendererAnim>();
  colours->SetCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
  auto* renderer = node->AddComponent<engine::MeshRenderer>();
  const int tint = engine::Material::PropertyToID("_TintColor");
  // Setting the colour first gives the material the property, so this tween starts from red and
  // logs nothing.
  renderer->material()->SetColor(tint, engine::color::Red);
  colours->ColorAnim(renderer, tint, engine::color::Blue, 0.5f, countEnd);
  // Without the property the tween starts from white, and says so.
  const int glow = engine::Material::PropertyToID("_GlowColor");
  colours->ColorAnim(renderer, glow, engine::color::Black, 1.0f, nullptr);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"hasProperty:False"}));
  EXPECT_TRUE(engine::color::Approximately(renderer->material()->GetColor(glow), Color(0.75f, 0.75f, 0.75f, 1.0f)));

  Color seen = engine::color::Clear;
  // With no getter the start is white as well, not the current value of `seen`: a quarter of the
  // way to black gives 0.75 with alpha 1.
  colours->ColorAnim([&](Color c) { seen = c; }, nullptr, engine::color::Black, 1.0f, nullptr);
  EXPECT_TRUE(engine::color::Approximately(seen, Color(0.75f, 0.75f, 0.75f, 1.0f)));
  world.RunFrames(5);
  // Both material tweens ran on one component and one renderer, and starting the second did not
  // stop the first.
  EXPECT_EQ(renderer->material()->GetColor(tint), engine::color::Blue);
  EXPECT_EQ(seen, engine::color::Black);
  EXPECT_EQ(ends, 1);
}

}  // namespace
