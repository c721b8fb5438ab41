/*
 * Queues key and pointer events on an input system, steps the world one frame at a time, and reads
 * the result through the static Input calls. Queued events change nothing until the next Frame(),
 * so each check follows the frame that applied them. States such as down, up, Began and Ended last
 * a single frame, which makes the number of Frame() calls between checks part of each test.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A new world is built for each test, so no key or touch carries over. The world has to be
// declared before `in`, because members are initialised in order and the reference is obtained
// from it.
class InputState : public ::testing::Test {
 protected:
  World world;
  InputSystem& in = InputSystem::Of(world);
};

TEST_F(InputState, KeysAreDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
  in.KeyDown(KeyCode::Space);
  world.Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  // A frame with nothing queued ends the down state but leaves the key held.
  world.Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  in.KeyUp(KeyCode::Space);
  world.Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_EQ(KeyCodeFromName("LeftArrow"), KeyCode::LeftArrow);
  EXPECT_STREQ(KeyCodeName(KeyCode::F12), "F12");
  EXPECT_EQ(KeyCodeFromName("Nope"), KeyCode::None);
}

TEST_F(InputState, TouchesGoThroughTheirPhasesWithDeltasAndTheMouseIsSeparate) {
  in.PointerDown(0, {100, 200});
  // Pointer -1 acts as the mouse: it shows up as mouse button 0 and is left out of touchCount,
  // which stays at 1.
  in.PointerDown(-1, {5, 5});
  world.Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  world.Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  in.PointerMove(0, {130, 180});
  in.PointerDown(1, {900, 900});
  world.Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta is the move since the last frame: 130 - 100 = 30 and 180 - 200 = -20.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -20));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  Vector2 at;
  ASSERT_TRUE(in.PointerPosition(0, at));
  EXPECT_EQ(at, Vector2(130, 180));
  ASSERT_TRUE(in.PointerPosition(-1, at));
  EXPECT_EQ(at, Vector2(5, 5));
  EXPECT_FALSE(in.PointerPosition(7, at));
  in.PointerUp(0, {130, 180});
  world.Frame();
  // A lifted finger stays listed for the frame in which it ended. One frame later it is gone, and
  // finger 1 moves down to index 0.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  world.Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(5, 5));
}

TEST_F(InputState, EventsTakeEffectAtTheNextFrameAndATapWithinOneFrameIsStillSeen) {
  std::vector<std::pair<long, InputEvent::Type>> seen;
  in.SetObserver([&](long frame, const InputEvent& e) { seen.push_back({frame, e.type}); });
  world.Frame();
  in.PointerDown(3, {1, 1});
  in.PointerUp(3, {1, 1});
  EXPECT_EQ(Input::touchCount(), 0);  // not before the frame starts
  world.Frame();
  ASSERT_EQ(in.frameEvents().size(), 2u);
  // Down and up were both applied in this frame, so the touch is already Ended, yet it is still
  // listed for code that polls once per frame. The observer gets both events with frame 2, as one
  // frame ran before they were queued.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(seen, (std::vector<std::pair<long, InputEvent::Type>>{{2, InputEvent::Type::PointerDown},
                                                                  {2, InputEvent::Type::PointerUp}}));
  in.PointerMove(7, {0, 0});  // a finger never seen down is ignored
  world.Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
