/*
 * Feeds pointer input through the event system to the steering pad and the attack button, and
 * records what comes out. The touch area tracks a finger and passes it to the pad, which reports a
 * steering vector through onMove on each frame of the press and calls onStop when the finger
 * lifts. The attack button lies above the touch area and takes its own presses. Input is queued
 * first and takes effect in the next frame, so each step is followed by one.
 */
#include "GameCommon/BattleAttackBtn.h"
#include "GameCommon/JoyPad.h"
#include "GameCommon/JoyPadEvent.h"

#include "engine/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace engine;

// A full-screen touch area with its pad, and an attack button in the lower-right corner, on an
// overlay canvas whose units are screen pixels.
class SteeringWidgets : public ui_testing::UIFixture {
 protected:
  SteeringWidgets() {
    MakeEventSystem();
    Node* canvas = MakeCanvas("HUD")->node();
    pad = Box(canvas, "Pad", {0, 0, 10, 10})->node()->AddComponent<JoyPad>();
    pad->joinPadView = Box(pad->node(), "View", {0, 0, 200, 200});
    pad->ball = ImageBox(pad->joinPadView->node(), "Ball", {0, 0, 50, 50});
    // The ball moves under the finger and must not catch the pointer in place of the touch area.
    pad->ball->SetRaycastTarget(false);
    pad->onMove = [this](Vector2 v) { moves.push_back(v); };
    pad->onStop = [this](Vector2) { ++stops; };
    // Set up before it wakes, as a template does.
    Node* areaNode = ImageBox(canvas, "TouchArea", {0, 0, 1080, 1500})->node();
    areaNode->SetActive(false);
    area = areaNode->AddComponent<JoyPadEvent>();
    area->joyPad = pad;
    areaNode->SetActive(true);
    // Made after the touch area and so drawn above it: a press at (900, 200) belongs to the
    // button.
    attack = ImageBox(canvas, "Attack", {800, 100, 200, 200})->node()->AddComponent<BattleAttackBtn>();
    attack->onClick = [this] { attackFrames.push_back(world.time().frameCount); };
  }

  JoyPad* pad = nullptr;
  JoyPadEvent* area = nullptr;
  BattleAttackBtn* attack = nullptr;
  std::vector<Vector2> moves;
  int stops = 0;
  std::vector<long> attackFrames;
};

TEST_F(SteeringWidgets, AHeldFingerSteersEveryFrameWithTheOffsetFromItsPressClampedAndDeadZoned) {
  struct Case {
    float dx, dy;
    Vector2 steer;
  };
  // The offset is divided by 100 pixels: (-30, 40) gives (-0.3, 0.4). Anything longer than 100 is
  // cut to length 1, so 150 gives 1, and 15 pixels fall into the dead zone and give zero.
  for (const Case& c : {Case{150, 0, {1, 0}}, Case{15, 0, {0, 0}}, Case{60, 0, {0.6f, 0}}, Case{-30, 40, {-0.3f, 0.4f}},
                        Case{0, -300, {0, -1}}}) {
    moves.clear();
    input().PointerDown(0, {500, 700});
    world.Frame();
    ASSERT_EQ(moves.size(), 1u) << "the first frame of the press steers";
    EXPECT_EQ(moves[0], Vector2(0, 0));
    input().PointerMove(0, {500 + c.dx, 700 + c.dy});
    // Two frames with a single move: the second must repeat the same vector, because the offset is
    // taken from the press and not from the last frame.
    world.Frame();
    world.Frame();
    ASSERT_EQ(moves.size(), 3u);
    for (std::size_t i = 1; i < 3; ++i) {
      EXPECT_NEAR(moves[i].x, c.steer.x, 1e-6f) << c.dx << "," << c.dy;
      EXPECT_NEAR(moves[i].y, c.steer.y, 1e-6f) << c.dx << "," << c.dy;
    }
    input().PointerUp(0, {500 + c.dx, 700 + c.dy});
    world.Frame();
  }
  // One stop for each of the five presses.
  EXPECT_EQ(stops, 5);
}

TEST_F(SteeringWidgets, OnePointerIsTrackedUntilItLiftsAndThePadGoesBackToRest) {
  input().PointerDown(0, {300, 400});
  world.Frame();
  // The pad's view jumps to the point of the press, which becomes the centre of the steering.
  EXPECT_EQ(pad->joinPadView->localPosition(), Vector3(300, 400, 0));
  input().PointerDown(1, {900, 900});  // a second finger does not take over
  input().PointerMove(1, {1000, 900});
  input().PointerMove(0, {300, 480});
  world.Frame();
  // The first finger moved up from 400 to 480, and 80 / 100 = 0.8; the second finger's 100 pixels
  // to the right leave no trace.
  EXPECT_EQ(moves.back(), Vector2(0, 0.8f));
  EXPECT_EQ(pad->ball->transform()->localPosition(), Vector3(0, 80, 0));
  input().PointerUp(1, {1000, 900});
  world.Frame();
  // Lifting the finger that is not tracked must not end the steering.
  EXPECT_EQ(stops, 0);
  EXPECT_TRUE(area->tracking());
  input().PointerUp(0, {300, 480});
  world.Frame();
  const std::size_t after = moves.size();
  world.Frame();
  EXPECT_EQ(moves.size(), after) << "no steering once the finger is up";
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(area->tracking());
  EXPECT_EQ(pad->joinPadView->localPosition(), pad->initPos);
  EXPECT_EQ(pad->ball->transform()->localPosition(), Vector3(0, 0, 0));
  EXPECT_FALSE(pad->joinPadView->node()->activeSelf());
}

TEST_F(SteeringWidgets, RelativeModeSteersByTheRawPixelsMovedSinceTheLastFrame) {
  pad->relativeMode = true;
  input().PointerDown(-1, {300, 400});
  world.Frame();
  input().PointerMove(-1, {330, 390});
  world.Frame();
  world.Frame();
  // The press itself gives zero, the move gives 330 - 300 = 30 and 390 - 400 = -10 unscaled, and a
  // frame without movement gives zero again.
  EXPECT_EQ(moves, (std::vector<Vector2>{{0, 0}, {30, -10}, {0, 0}}));
}

TEST_F(SteeringWidgets, OnlyAQuickTapOfTheAttackButtonAttacksJustAfterItsRelease) {
  // Holds the button for the given number of frames, then returns the frame of the release and the
  // frames in which an attack came.
  auto press = [&](int heldFrames) {
    attackFrames.clear();
    input().PointerDown(0, {900, 200});
    world.Frame();
    for (int i = 0; i < heldFrames; ++i) world.Frame();
    input().PointerUp(0, {900, 200});
    world.Frame();
    const long released = world.time().frameCount;
    // Leaves the delayed attack time to arrive, and would also show a second one.
    for (int i = 0; i < 5; ++i) world.Frame();
    return std::pair(released, attackFrames);
  };
  auto [releasedQuick, quick] = press(6);  // 0.1 s at 60 frames a second
  ASSERT_EQ(quick.size(), 1u);
  // A frame lasts 1/60 s, about 0.0167 s, so a delay of 0.016 s is over by the very next frame.
  EXPECT_EQ(quick[0], releasedQuick + 1) << "0.016 s after the release";
  auto [releasedLong, held] = press(12);  // 0.2 s
  EXPECT_TRUE(held.empty());
  EXPECT_FALSE(area->tracking()) << "the button above the touch area took the press";
}

TEST_F(SteeringWidgets, TheAvoidRangeSetOnThePadIsAStrictBoxOnItsTouchArea) {
  // The order is least x, greatest x, least y, greatest y: x from 100 to 300 and y from 200 to
  // 400. Points on an edge are outside, so x = 100 and y = 400 fail while (299, 399) passes.
  pad->SetAvoidCheckRange(100, 300, 200, 400);
  struct Case {
    Vector3 at;
    bool inside;
  };
  for (const Case& c : {Case{{200, 300, 0}, true}, Case{{100, 300, 0}, false}, Case{{299, 399, 0}, true},
                        Case{{200, 400, 0}, false}, Case{{50, 300, 0}, false}})
    EXPECT_EQ(area->CheckInAvoidRange(c.at), c.inside) << c.at.x << "," << c.at.y;
}

}  // namespace
