/*
 * Drives toggles, sliders and buttons with pointer input and checks their values, their visuals
 * and the events they send. Input is queued first and takes effect when the world runs a frame, so
 * each test presses or moves, runs a frame and then looks. The fixtures put the widgets at known
 * places on a canvas whose units are screen pixels, and record each change event in order, which
 * lets a test check what was announced as well as the final state.
 */
#include "UIFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/LogCapture.h"

using namespace engine;
using testing_support::LogCapture;
using ui_testing::UIFixture;

namespace {

class Widgets : public UIFixture {
 protected:
  Widgets() {
    canvas = MakeCanvas("Canvas");
    MakeEventSystem();
  }
  // Press and release are both queued before the one frame, so a tap that begins and ends within a
  // frame must still count.
  void Tap(int id, Vector2 p) {
    input().PointerDown(id, p);
    input().PointerUp(id, p);
    world.Frame();
  }
  Canvas* canvas;
};

// Three toggles, 200 wide and 300 apart, in a group with the first one on.
class ToggleGroups : public Widgets {
 protected:
  ToggleGroups() {
    group = Box(canvas->node(), "Group", {0, 0, 1080, 200})->node()->AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      const std::string name = "T" + std::to_string(i);
      Image* bg = ImageBox(group->node(), name, {i * 300.0f, 0, 200, 200});
      auto* t = bg->node()->AddComponent<Toggle>();
      t->graphic = ImageBox(bg->node(), "Check", {50, 50, 100, 100});
      // The state is set before the toggle joins and the listener is added last, so the setup
      // leaves no entries in changes. With T0 already on, the group has nothing to switch on in
      // the first frame either.
      t->SetIsOnWithoutNotify(i == 0);
      t->SetGroup(group);
      t->onValueChanged.AddListener([this, name](bool on) { changes.push_back(name + (on ? ":on" : ":off")); });
      toggles.push_back(t);
    }
    world.Frame();
  }
  Vector2 Centre(int i) const { return {i * 300.0f + 100, 100}; }

  ToggleGroup* group;
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
};

TEST_F(ToggleGroups, ClickingOneTurnsTheOthersOffAndTheLastOneCannotBeSwitchedOff) {
  Tap(0, Centre(1));
  // The toggle that goes off reports before the one that comes on.
  EXPECT_EQ(changes, (std::vector<std::string>{"T0:off", "T1:on"}));
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
  EXPECT_EQ(toggles[0]->graphic->crossFadeColor().a, 0.0f);  // the check mark shows only while on
  EXPECT_EQ(toggles[1]->graphic->crossFadeColor().a, 1.0f);

  changes.clear();
  // Tapping the toggle that is on would leave the group empty, so nothing changes and nobody is
  // notified.
  Tap(-1, Centre(1));
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_TRUE(changes.empty());

  group->allowSwitchOff = true;
  Tap(-1, Centre(1));
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"T1:off"}));
}

// Silent setting skips the events but not the group's rule: T0 goes off as well, without an entry
// of its own.
TEST_F(ToggleGroups, SettingWithoutNotifyStillKeepsTheGroupExclusive) {
  toggles[2]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
  toggles[0]->SetIsOn(true);
  EXPECT_EQ(changes, (std::vector<std::string>{"T2:off", "T0:on"}));
  // Clears the group even though it does not allow switching off, and leaves that flag as it was.
  group->SetAllTogglesOff(false);
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_FALSE(group->allowSwitchOff);
}

TEST_F(Widgets, AGroupThatStartsWithNothingOnTurnsItsFirstToggleOn) {
  auto* group = world.CreateUINode("Group", canvas->node())->AddComponent<ToggleGroup>();
  std::vector<Toggle*> ts;
  for (int i = 0; i < 2; ++i) {
    auto* t = world.CreateUINode("T", group->node())->AddComponent<Toggle>();
    // Both are off before they join, so only the group itself can be what turns the first one on.
    t->SetIsOnWithoutNotify(false);
    t->SetGroup(group);
    ts.push_back(t);
  }
  world.Frame();
  EXPECT_TRUE(ts[0]->isOn());
  EXPECT_FALSE(ts[1]->isOn());
}

// A horizontal slider over x 100..500 at y 100..140: fill and handle each inside an area that
// spans the slider.
class Sliders : public Widgets {
 protected:
  Sliders() {
    Image* bg = ImageBox(canvas->node(), "Slider", {100, 100, 400, 40});
    slider = bg->node()->AddComponent<Slider>();
    RectTransform* fillArea = Stretch(bg->node(), "Fill Area");
    fill = Stretch(fillArea->node(), "Fill");
    fill->node()->AddComponent<Image>();
    RectTransform* handleArea = Stretch(bg->node(), "Handle Area");
    handle = Stretch(handleArea->node(), "Handle");
    // The anchors carry the position along the slider; this adds a fixed 20 units of width around
    // it.
    handle->SetSizeDelta({20, 0});
    handle->node()->AddComponent<Image>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    world.Frame();
  }
  // Anchors at opposite corners and no extra size make the child as large as its parent.
  RectTransform* Stretch(Node* parent, const std::string& name) {
    RectTransform* rt = world.CreateUINode(name, parent)->rectTransform();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    return rt;
  }
  // A fraction of 0.25 gives x 200; y 120 is the middle of the slider's height.
  static Vector2 At(float fraction) { return {100 + 400 * fraction, 120}; }

  Slider* slider;
  RectTransform* fill;
  RectTransform* handle;
  std::vector<float> values;
};

TEST_F(Sliders, PressingSetsTheValueAndDraggingFollowsFromTheFirstPixel) {
  input().PointerDown(0, At(0.25f));
  world.Frame();
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
  EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.25f);
  EXPECT_FLOAT_EQ(handle->anchorMax().x, 0.25f);

  input().PointerMove(0, At(0.25f) + Vector2(4, 0));  // below the drag threshold, still followed
  world.Frame();
  // 4 pixels of 400 add 0.01.
  EXPECT_FLOAT_EQ(slider->value(), 0.26f);
  input().PointerMove(0, At(0.75f) + Vector2(0, 300));  // off the slider: only x counts
  input().PointerMove(0, {2000, 120});                  // past the end: clamped
  input().PointerUp(0, {2000, 120});
  world.Frame();
  // The two moves queued in one frame are both announced, not merged into the last, and the
  // release at the same spot adds nothing.
  EXPECT_EQ(values, (std::vector<float>{0.25f, 0.26f, 0.75f, 1.0f}));
}

// The handle is 20 wide around x 400, so a press at 405 lands on it. Taken as a plain press it
// would set 305 / 400 = 0.7625; instead the offset of 5 is kept, and moving to 305 gives 0.5.
TEST_F(Sliders, GrabbingTheHandleKeepsTheGrabPointUnderThePointer) {
  slider->SetValueWithoutNotify(0.75f);
  EXPECT_TRUE(values.empty());
  input().PointerDown(0, At(0.75f) + Vector2(5, 0));
  world.Frame();
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  input().PointerMove(0, At(0.5f) + Vector2(5, 0));
  world.Frame();
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

TEST_F(Sliders, RangesWholeNumbersAndDirection) {
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  // 0.33 of 10 is 3.3, rounded to 3, and the normalized value follows the rounded one.
  Tap(-1, At(0.33f));
  EXPECT_FLOAT_EQ(slider->value(), 3.0f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);

  slider->SetDirection(SliderDirection::RightToLeft);
  // Counted from the right, a tap at 0.2 is 0.8 of the way, which gives 8.
  Tap(-1, At(0.2f));
  EXPECT_FLOAT_EQ(slider->value(), 8.0f);
  EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.2f);  // filled from the right
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);

  slider->SetValue(-5);
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  // Only input is blocked; a tap in the middle would otherwise give 5.
  slider->interactable = false;
  Tap(-1, At(0.5f));
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(Sliders, ASliderDragAndAButtonTapByAnotherFingerDoNotDisturbEachOther) {
  Image* img = ImageBox(canvas->node(), "Button", {700, 100, 200, 100});
  auto* button = img->node()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  world.Frame();
  input().PointerDown(0, At(0.1f));
  world.Frame();
  // The button is pressed while the first finger is in the middle of its drag, and the release
  // shares a frame with the next move, so the two pointers need separate state.
  input().PointerMove(0, At(0.6f));
  input().PointerDown(1, {750, 150});
  world.Frame();
  input().PointerUp(1, {750, 150});
  input().PointerMove(0, At(0.9f));
  world.Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(slider->value(), 0.9f);
  // Finger 0 was never lifted, so it must still be dragging the slider after the other finger's
  // click.
  EXPECT_EQ(EventSystem::current()->pointer(0)->pointerDrag.get(), slider->node());
}

// The 20 shows that the third listener ran after the second threw. That exception ends up in the
// log under the name given to Invoke() and does not reach the caller.
TEST(UIEvents, ListenersRunInOrderAndOneThatThrowsDoesNotStopTheRest) {
  LogCapture log;
  UIEvent<int> event;
  std::vector<int> seen;
  event.AddListener([&](int v) { seen.push_back(v); });
  event.AddListener([](int) { throw std::runtime_error("boom"); });
  event.AddListener([&](int v) {
    seen.push_back(v * 10);
    event.AddListener([&](int) { seen.push_back(-1); });  // joins from the next call
  });
  event.Invoke(nullptr, "onTest", 2);
  EXPECT_EQ(seen, (std::vector<int>{2, 20}));
  EXPECT_EQ(log.texts(), std::vector<std::string>{"engine: error: onTest failed: boom"});
  event.RemoveAllListeners();
  // The listener added during the first call is removed along with the others, so nothing new is
  // recorded.
  event.Invoke(nullptr, "onTest", 3);
  EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
