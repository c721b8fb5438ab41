/*
 * Checks three number displays: NumShow counting towards a target, SliderAnim filling a loading
 * bar and AddNumAnim showing a signed change. The fixture records each value reported through
 * onNumUpdate and counts the sound's starts and stops, so a test can judge the whole sequence and
 * not just the final text. The simulated clock runs at 60 frames a second.
 */
#include "Common/AddNumAnim.h"
#include "Common/IPlayLoopAudio.h"
#include "Common/NumShow.h"
#include "Common/SliderAnim.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

// Counts the looping sound's starts and stops instead of playing it.
class LoopCounter : public IPlayLoopAudio {
 public:
  int plays = 0, stops = 0;
  std::shared_ptr<engine::AudioClip> toPlayAudio() override { return nullptr; }
  void set_toPlayAudio(std::shared_ptr<engine::AudioClip>) override {}
  void PlayLoopAudio(const std::shared_ptr<engine::AudioClip>&) override { ++plays; }
  void StopLoopAudio(const std::shared_ptr<engine::AudioClip>&) override { ++stops; }
};

class Numbers : public ::testing::Test {
 protected:
  Numbers() {
    world.Frame();
    node->AddComponent<engine::Text>();
    num = node->AddComponent<NumShow>();
    num->set_audioPlay(loop);
    num->onNumUpdate = [this](float v) { shown.push_back(v); };
  }
  std::string text() const { return node->GetComponent<engine::Text>()->text(); }

  engine::World world{std::make_unique<engine::SimulatedClock>(1.0 / 60.0)};
  // Members initialise in declaration order, so world has to stand above node, which is created
  // from it.
  engine::Node* node = world.CreateUINode("Coins");
  NumShow* num = nullptr;
  std::shared_ptr<LoopCounter> loop = std::make_shared<LoopCounter>();
  std::vector<float> shown;
};

TEST_F(Numbers, CountsUpOneStepAFrameInAtMostThirtySteps) {
  struct Case {
    float from, to;
    std::size_t updates;  // steps, then the target once more
    float firstStep;
  };
  // From 0 to 10 takes ten steps of 1 plus the closing update, 11 in all. From 0 to 300 is capped
  // at thirty steps of 10, giving 31. Going down from 10 to 5 does not count at all: the target
  // appears in a single update.
  for (const Case& c : {Case{0, 10, 11, 1}, Case{0, 300, 31, 10}, Case{10, 5, 1, 5}}) {
    SCOPED_TRACE(c.to);
    num->Init(c.from, "", "", 0);
    // Drops anything Init reported, so the first entry is the step taken inside set_num.
    shown.clear();
    num->set_num(c.to);
    EXPECT_FLOAT_EQ(shown.at(0), c.firstStep);  // the first step happens inside the call
    world.RunFrames(40);
    EXPECT_EQ(shown.size(), c.updates);
    EXPECT_FLOAT_EQ(shown.back(), c.to);
    EXPECT_EQ(text(), std::to_string(static_cast<int>(c.to)));
  }
  // Every start of the sound over the three cases has been matched by a stop.
  EXPECT_EQ(loop->plays, loop->stops);
}

TEST_F(Numbers, ALastStepPastTheTargetIsNeverShown) {
  num->Init(0, "", "", 1);
  // Unit steps from 0 would go 1, 2, 3 and pass 2.5, so the last one has to give way to the target
  // itself.
  num->set_num(2.5f);
  world.RunFrames(5);
  for (float v : shown) EXPECT_LE(v, 2.5f);
  EXPECT_EQ(text(), "2.5");
}

TEST_F(Numbers, TextIsTruncatedToItsDecimalsBetweenPrefixAndSuffix) {
  struct Case {
    float value;
    int round;
    const char* text;
  };
  // 2.999 gives 2.99 rather than 3.00, and -7.9 gives -7, so digits are cut towards zero and not
  // rounded or floored. A negative number of decimals empties the text, prefix and suffix
  // included.
  for (const Case& c : {Case{3.14159f, 2, "x3.14kg"}, Case{2.999f, 2, "x2.99kg"}, Case{7.9f, 0, "x7kg"},
                        Case{-7.9f, 0, "x-7kg"}, Case{1.0f, -1, ""}}) {
    SCOPED_TRACE(c.text);
    num->SetText(c.value, "x", "kg", c.round);
    EXPECT_EQ(text(), c.text);
  }
}

TEST_F(Numbers, AnInactiveDisplayShowsTheValueAtOnce) {
  num->Init(0, "", "", 0);
  node->SetActive(false);
  num->set_num(50);
  // No frame has run since set_num, so the value was written inside the call.
  EXPECT_EQ(text(), "50");
  EXPECT_EQ(loop->plays, 0);
}

TEST_F(Numbers, SliderNeverShowsLessThanASliverAndFillsToOne) {
  engine::Node* bar = world.CreateUINode("Bar");
  auto* slider = bar->AddComponent<engine::Slider>();
  auto* label = world.CreateUINode("Label", bar)->AddComponent<engine::Text>();
  auto* anim = bar->AddComponent<SliderAnim>();
  anim->loadingSlider = slider;
  anim->loadingProgressText = label;
  anim->SetSliderValue(0.5f);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_EQ(label->text(), "50.0%");
  anim->ResetAnim();
  EXPECT_FLOAT_EQ(slider->value(), 0.07f);
  int ends = 0;
  anim->PlaySlider(0.5f, [&] { ++ends; });
  // 40 frames are about 0.67 s. The bar ends at 1, so the 0.5 passed in is not the value it stops
  // at.
  world.RunFrames(40);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  EXPECT_EQ(ends, 1);
}

TEST_F(Numbers, PlusAndMinusLabels) {
  auto* label = node->GetComponent<engine::Text>();
  auto* add = node->AddComponent<AddNumAnim>();
  add->addNumText = label;
  add->endPos = {0.0f, 50.0f};
  // Zero counts as a gain: it gets the plus sign and addColor. A negative number brings its own
  // minus sign.
  add->Show(0);
  EXPECT_EQ(label->text(), "+0");
  EXPECT_EQ(label->color(), add->addColor);
  add->Show(-3);
  EXPECT_EQ(label->text(), "-3");
  EXPECT_EQ(label->color(), add->minusColor);
  world.RunFrames(20);
  EXPECT_EQ(node->rectTransform()->anchoredPosition(), add->endPos);
}

}  // namespace
