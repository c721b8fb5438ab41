/*
 * Checks the UI fades, colour changes and slides of UIAnimTools, the show effect of
 * AlphaShowHideUI, and the curve-fitting helpers of InterpolationCalculate. The UI tests start an
 * effect, advance quarter-second frames and read the graphic or rectangle back, with `ends`
 * counting completions. A fade takes its first step on the next frame, while a slide steps inside
 * the call. The interpolation test needs no world and compares fitted functions with values known
 * from simple parabolas.
 */
#include "Common/AlphaShowHideUI.h"
#include "Common/InterpolationCalculate.h"
#include "Common/UIAnimTools.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using Ease = UIAnimTools::EaseType;

class UIAnim : public ::testing::Test {
 protected:
  UIAnim() { world.Frame(); }  // so that frames have a length

  // The three colour channels differ from one another, so an effect that is meant to change alpha
  // alone would show if it touched them.
  engine::Image* AddImage(engine::Node* parent, float alpha) {
    auto* img = world.CreateUINode("Image", parent)->AddComponent<engine::Image>();
    img->SetColor({1.0f, 0.5f, 0.25f, alpha});
    return img;
  }

  engine::World world{std::make_unique<engine::SimulatedClock>(0.25)};
  engine::Node* toolNode = world.CreateUINode("Tool");
  // The tool lives on its own node beside the panel, so a test can deactivate or destroy it
  // without affecting the graphics it animates.
  UIAnimTools* tools = toolNode->AddComponent<UIAnimTools>();
  engine::Node* panel = world.CreateUINode("Panel");
  int ends = 0;
  UIAnimTools::Action countEnd = [this] { ++ends; };
};

TEST_F(UIAnim, EachEaseTypeAtTheEndsAndTheMiddle) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Covers the ends, the middle and values outside 0 to 1, because a last frame can overshoot the
  // duration. Curve and OutSine hold at 1 there, and OutSine also holds at 0 below the range. Its
  // middle value is sin(pi/4) = 0.70710677.
  const Case cases[] = {
      {Ease::Curve, 0.0f, 0.0f},      {Ease::Curve, 0.5f, 0.5f},
      {Ease::Curve, 1.0f, 1.0f},      {Ease::Curve, 1.5f, 1.0f},
      {Ease::Curve, 0.25f, 0.15625f},  // 3t^2 - 2t^3
      {Ease::Line, 0.0f, 0.0f},       {Ease::Line, 0.5f, 0.5f},
      {Ease::Line, 1.0f, 1.0f},       {Ease::Line, 1.5f, 1.5f},  // not clamped
      {Ease::OutSine, 0.0f, 0.0f},    {Ease::OutSine, 0.5f, 0.70710677f},
      {Ease::OutSine, 1.0f, 1.0f},    {Ease::OutSine, 1.5f, 1.0f},
      {Ease::OutSine, -0.5f, 0.0f},   {static_cast<Ease>(7), 0.5f, 0.70710677f},  // an unknown type eases as OutSine
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.ease) << " at " << c.t);
    EXPECT_NEAR(tools->Evaluate(c.ease, c.t), c.expected, 1e-6f);
  }
}

TEST_F(UIAnim, FadeStepsEachFrameEndsOnTheTargetAndCompletesOnceAfterItsTime) {
  engine::Image* img = AddImage(panel, 1.0f);
  auto* txt = world.CreateUINode("Text", panel)->AddComponent<engine::Text>();
  // No ease is given, and the first step of 0.15625 at a quarter of the time shows that the
  // default is the Curve type.
  EXPECT_TRUE(tools->UIAlpha(panel, 0.0f, 1.0f, countEnd));
  EXPECT_FLOAT_EQ(img->color().a, 1.0f);  // nothing changes inside the call
  world.Frame();
  EXPECT_FLOAT_EQ(img->color().a, 1.0f - 0.15625f);
  EXPECT_FLOAT_EQ(img->color().r, 1.0f);  // the colour stays
  world.RunFrames(2);
  EXPECT_EQ(ends, 0);
  world.Frame();
  EXPECT_EQ(ends, 1);
  // Running past the end shows that the target is held and the completion is not repeated.
  world.RunFrames(4);
  EXPECT_FLOAT_EQ(img->color().a, 0.0f);
  EXPECT_FLOAT_EQ(txt->color().a, 0.0f);
  EXPECT_EQ(ends, 1);
}

TEST_F(UIAnim, GraphicsUnderHiddenNodesTakeTheirTargetWhenTheFadeStartsAndAreLeftAlone) {
  engine::Image* shown = AddImage(panel, 1.0f);
  engine::Image* hidden = AddImage(panel, 1.0f);
  hidden->node()->SetActive(false);
  int colourCalls = 0;
  tools->UIAlpha(panel, 0.2f, 1.0f, {}, Ease::Line, [&](engine::Color, engine::RectTransform*) { ++colourCalls; });
  EXPECT_FLOAT_EQ(hidden->color().a, 0.2f);
  EXPECT_FLOAT_EQ(shown->color().a, 1.0f);
  // Counted before any frame has run: the single call belongs to the hidden image, which got its
  // target at once.
  EXPECT_EQ(colourCalls, 1);
  world.Frame();
  // Activated after the fade has begun, so it must not be picked up by the remaining steps.
  hidden->node()->SetActive(true);  // shown mid-fade: at the target, not stepped back
  world.Frame();
  EXPECT_FLOAT_EQ(hidden->color().a, 0.2f);
  // Two frames are half of the second on a straight line, so 0.4 of the distance of 0.8 is gone
  // and 0.6 is left.
  EXPECT_FLOAT_EQ(shown->color().a, 1.0f - 0.8f * 0.5f);
}

TEST_F(UIAnim, PerElementTargetsFallBackToTheFirstListedValue) {
  engine::Image* a = AddImage(panel, 0.0f);
  engine::Image* b = AddImage(panel, 0.0f);
  // One target for two images: the second has no entry of its own and takes 0.5 too. With a
  // duration of zero the targets are in place after one frame.
  tools->UIAlpha(panel, {0.5f}, {}, {}, 0.0f);
  world.Frame();
  EXPECT_FLOAT_EQ(a->color().a, 0.5f);
  EXPECT_FLOAT_EQ(b->color().a, 0.5f);
  // With enough entries the targets are paired in child order, so `a` takes the first and `b` the
  // second.
  tools->UIAlpha(panel, {0.2f, 0.8f}, {}, {}, 0.0f);
  world.Frame();
  EXPECT_FLOAT_EQ(a->color().a, 0.2f);
  EXPECT_FLOAT_EQ(b->color().a, 0.8f);
}

TEST_F(UIAnim, CompletionsRunWithoutGraphicsOrAfterStopButNeverAfterTheToolIsDestroyed) {
  tools->UIAlpha(panel, 0.0f, 0.5f, countEnd);  // no graphics: still completes after its time
  // Added after the first call, so that fade has no graphic to work on and has only its completion
  // left to deliver.
  engine::Image* img = AddImage(panel, 1.0f);
  tools->UIAlpha(panel, 0.0f, 0.5f, countEnd);
  world.Frame();
  tools->StopAllAnim();
  // Read after stopping, because the frame before it has already moved the alpha part of the way.
  const float stoppedAt = img->color().a;
  world.RunFrames(3);
  EXPECT_EQ(ends, 2);
  EXPECT_FLOAT_EQ(img->color().a, stoppedAt);

  tools->UIAlpha(panel, 0.0f, 0.5f, countEnd);
  tools->RectMove(panel->rectTransform(), {10.0f, 0.0f}, 0.5f, countEnd);
  // Destroying the tool drops the pending completions of both the fade and the slide. This differs
  // from TransformAnim, whose completions outlive their component, so callers must not rely on a
  // callback here.
  world.DestroyImmediate(toolNode);
  world.RunFrames(4);
  EXPECT_EQ(ends, 2);
}

TEST_F(UIAnim, NullElementsAndInactiveToolsCompleteAtOnce) {
  // False tells the caller that no fade was started. The completion has already run by the time
  // the call returns, so code waiting for it is not left hanging.
  EXPECT_FALSE(tools->UIAlpha(nullptr, 0.0f, 1.0f, countEnd));
  EXPECT_EQ(ends, 1);
  toolNode->SetActive(false);
  EXPECT_FALSE(tools->UIAlpha(panel, 0.0f, 1.0f, countEnd));
  EXPECT_EQ(ends, 2);
}

TEST_F(UIAnim, SlideTakesItsFirstStepInsideTheCallAndLandsExactly) {
  engine::RectTransform* rect = panel->rectTransform();
  tools->RectMove(rect, {100.0f, 0.0f}, 1.0f, countEnd, Ease::OutSine);
  // A quarter of the time on the sine curve is sin(pi/8), about 0.383, so x is already near 38.3
  // before any frame runs.
  EXPECT_NEAR(rect->anchoredPosition().x, 100.0f * std::sin(3.1415927f / 2.0f * 0.25f), 1e-3f);
  world.RunFrames(6);
  EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(100.0f, 0.0f));
  EXPECT_EQ(ends, 1);
}

TEST_F(UIAnim, ColourChangeEndsOnTheTargetAndRunsItsOwnCompletion) {
  engine::Image* img = AddImage(panel, 1.0f);
  engine::Image* child = AddImage(img->node(), 1.0f);
  // The last argument leaves the children out, which is why a child image is added under the
  // animated one.
  tools->UIColor(img->node(), engine::color::Black, 0.5f, countEnd, Ease::Line, false);
  world.RunFrames(3);
  EXPECT_EQ(img->color(), engine::color::Black);
  EXPECT_NE(child->color(), engine::color::Black);  // only the element's own node without children
  EXPECT_EQ(ends, 1);
}

TEST_F(UIAnim, AlphaShowHideFadesBackToTheAuthoredAlphasOnlyWhenActive) {
  engine::Image* img = AddImage(panel, 0.6f);
  // Added after the image has its alpha of 0.6, the value Show has to find again once it has set
  // the image to 0.
  auto* sh = panel->AddComponent<AlphaShowHideUI>();
  sh->Show(countEnd);
  EXPECT_TRUE(sh->isShowing());
  EXPECT_FLOAT_EQ(img->color().a, 0.0f);
  world.RunFrames(2);
  EXPECT_FLOAT_EQ(img->color().a, 0.6f);
  EXPECT_EQ(ends, 1);

  panel->SetActive(false);
  // Show on an inactive panel still sets the alpha to 0 but starts no fade, and activating the
  // panel later does not make up for it. UIAnimTools behaves differently and completes at once
  // when it is inactive.
  sh->Show(countEnd);
  panel->SetActive(true);
  world.RunFrames(3);
  EXPECT_FLOAT_EQ(img->color().a, 0.0f);  // an inactive node stays hidden and never completes
  EXPECT_EQ(ends, 1);
}

TEST(Interpolation, NewtonParabolaAndDividedDifferences) {
  using V = engine::Vector2;
  // The divided differences are 1 and -1, then -1 for all three points, so at 0.5 the sum is 0 +
  // 0.5 + 0.25 = 0.75.
  auto newton = InterpolationCalculate::NewtonInterpolation({V(0, 0), V(1, 1), V(2, 0)});
  EXPECT_FLOAT_EQ(newton(0.5f), 0.75f);
  auto parabola = InterpolationCalculate::QuadraticFunction(V(0, 1), V(1, 2), V(2, 5));
  EXPECT_FLOAT_EQ(parabola(3.0f), 10.0f);
  // The fit is y = x^2 + 1. Its coefficients are static members, shared by all callers, so they
  // are read before another parabola is fitted.
  EXPECT_FLOAT_EQ(InterpolationCalculate::aT, 1.0f);
  EXPECT_FLOAT_EQ(InterpolationCalculate::bT, 0.0f);
  EXPECT_FLOAT_EQ(InterpolationCalculate::cT, 1.0f);
  // Two points at x and -x share a square; the parabola still comes out (y = x^2).
  EXPECT_FLOAT_EQ(InterpolationCalculate::QuadraticFunction(V(-1, 1), V(1, 1), V(2, 4))(3.0f), 9.0f);
  // Both points have the same x, so the quotient would divide by zero. The result is 0 instead.
  const V same[] = {V(1, 5), V(1, 7)};
  EXPECT_FLOAT_EQ(InterpolationCalculate::DifferenceQuotient(same), 0.0f);
  // No parabola passes through three points above one another. The returned function is empty and
  // has to be tested before it is called.
  EXPECT_FALSE(InterpolationCalculate::QuadraticFunction(V(1, 0), V(1, 1), V(1, 2)));
  // Straight below the origin turns the right way.
  const V below = InterpolationCalculate::RotatePoint(V(0, -1), V(0, 0), {0, 0, 1}, 3.1415927f / 2.0f);
  // A quarter turn about +z is counter-clockwise and takes (0, -1) to (1, 0). The point has x = 0,
  // where a slope y/x does not exist.
  EXPECT_NEAR(below.x, 1.0f, 1e-5f);
  EXPECT_NEAR(below.y, 0.0f, 1e-5f);
}

}  // namespace
