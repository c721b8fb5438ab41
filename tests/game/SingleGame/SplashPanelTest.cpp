/*
 * Steps a splash panel through its picture sequence on a simulated clock and checks when each
 * stage happens. The fixture builds a canvas node with one image child and hands that image to the
 * panel. A test then fills launchImages, calls Init with a completion and runs world frames,
 * reading progress from curIndex and from the image's alpha and scale. Init has to come last,
 * since it is what receives the pictures already set.
 */
#include "SingleGame/SplashPanel.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A panel with one image under a canvas, on a clock of 0.05 s frames.
class Splash : public ::testing::Test {
 protected:
  Splash() {
    auto* root = engine::World::current().CreateUINode("LaunchPanel");
    root->AddComponent<engine::Canvas>();
    image = engine::World::current().CreateUINode("SplashImage", root)->AddComponent<engine::Image>();
    panel = root->AddComponent<SplashPanel>();
    panel->splashImg = image;
  }
  // Runs frames until the completion has run (or `limit` seconds), noting the real time it ran at.
  void RunUntilDone(float limit) {
    while (!doneAt && engine::Time::realtimeSinceStartup() < limit) world.Frame();
  }
  float alpha() const { return image->color().a; }
  float scale() const { return image->node()->transform()->localScale().x; }

  // Constructed before the fixture's constructor body, which reaches it through World::current().
  // The raw pointers below refer to components created in it.
  engine::World world{std::make_unique<engine::SimulatedClock>(0.05)};
  engine::Image* image = nullptr;
  SplashPanel* panel = nullptr;
  std::optional<float> doneAt;
  int calls = 0;
};

TEST_F(Splash, EachPictureFadesInGrowsStaysAndFadesOutInRealTime) {
  panel->launchImages = {LaunchImage{nullptr, 0.5f}, LaunchImage{nullptr, 0.3f}};
  panel->Init([&] {
    ++calls;
    doneAt = engine::Time::realtimeSinceStartup();
  });
  world.Frame();  // hides the image and begins picture 0
  ASSERT_EQ(panel->curIndex(), 0);
  EXPECT_LT(alpha(), 0.3f) << "the fade-in starts from transparent";
  const float begin = engine::Time::realtimeSinceStartup();
  while (engine::Time::realtimeSinceStartup() < begin + 0.45f) world.Frame();
  EXPECT_FLOAT_EQ(alpha(), 1.0f) << "faded in over 0.2 s";
  // At about 0.45 s of a 0.5 s show, growth from 1 to 1.2 has reached roughly 1 + 0.2 * 0.9 =
  // 1.18.
  EXPECT_GT(scale(), 1.15f) << "growing linearly towards 1.2 over its show time";
  EXPECT_LE(scale(), 1.2f);
  while (engine::Time::realtimeSinceStartup() < begin + 0.64f) world.Frame();
  EXPECT_EQ(panel->curIndex(), 0);
  // Some 0.14 s of the 0.2 s fade have passed, so the bound leaves room for whole-frame steps.
  EXPECT_LT(alpha(), 0.75f) << "fading out once its time is up";
  while (panel->curIndex() == 0) world.Frame();
  const float next = engine::Time::realtimeSinceStartup();
  // 0.5 s shown plus 0.2 s fading is 0.7 s, and one more frame makes 0.75 s; the tolerance is just
  // over a frame.
  EXPECT_NEAR(next - begin, 0.75f, 0.051f) << "the next picture follows once the 0.2 s fade-out is over";
  EXPECT_LT(scale(), 1.05f) << "each picture grows from its own size";
  EXPECT_EQ(calls, 0);

  RunUntilDone(5.0f);
  ASSERT_TRUE(doneAt);
  // Picture 1 shows 0.3 s and fades 0.2 s; the first frame past that ends the splash.
  EXPECT_NEAR(*doneAt - next, 0.55f, 0.051f);
  world.RunFrames(20);
  EXPECT_EQ(calls, 1) << "the completion runs once";
}

TEST_F(Splash, WithoutPicturesTheCompletionRunsAtOnce) {
  panel->Init([&] { ++calls; });
  EXPECT_EQ(calls, 1);
  world.RunFrames(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(Splash, WithoutAnAssignedImageThePanelTakesTheFirstAmongItsChildren) {
  // Clears the image the fixture assigned, so the panel has to search its children.
  panel->splashImg = nullptr;
  panel->launchImages = {LaunchImage{nullptr, 0.2f}};
  panel->Init([&] { ++calls; });
  world.Frame();
  EXPECT_EQ(panel->splashImg.get(), image);
  RunUntilDone(2.0f);
  EXPECT_EQ(calls, 1);
}

}  // namespace
