/*
 * Checks when MoveJudgeObj regards an object as having come to rest. BeginReact starts the
 * judging, each world frame compares the position with the one before, and reactEnd turns true
 * once enough still frames have added up.
 */
#include "SingleGame/MoveJudgeObj.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

class MoveJudgeObjTest : public ::testing::Test {
 protected:
  MoveJudgeObjTest() {
    judge = world.CreateNode("block")->AddComponent<MoveJudgeObj>();
    judge->transform()->SetPosition({5, 0, 0});
    world.Frame();  // past the first-frame hook
  }
  // Shifts the block along x relative to where it is, before the next frame judges it.
  void Move(float dx) { judge->transform()->SetPosition(judge->transform()->position() + Vector3(dx, 0, 0)); }

  engine::World world;
  MoveJudgeObj* judge;
};

TEST_F(MoveJudgeObjTest, StillFramesAddUpEvenWhenMovesComeBetween) {
  EXPECT_FALSE(judge->beginedReact());
  judge->BeginReact();
  EXPECT_TRUE(judge->beginedReact());
  world.Frame();  // the first judged frame measures from the origin: a move
  int still = 0;
  // Even frames are still and odd ones move by 1.0, so the 30th still frame is frame 58. The limit
  // of 200 just stops the loop if rest is never reached.
  for (int frame = 0; frame < 200 && !judge->reactEnd(); ++frame) {
    const bool moving = frame % 2 == 1;
    if (moving) Move(1.0f);
    world.Frame();
    if (!moving) ++still;
    EXPECT_EQ(judge->reactEnd(), still >= MoveJudgeObj::notMoveJudgeFrame) << "frame " << frame;
  }
  EXPECT_EQ(still, 30);
  EXPECT_TRUE(judge->reactEnd());
  EXPECT_FALSE(judge->beginedReact());
}

TEST_F(MoveJudgeObjTest, ObjectKeptMovingNeverRests) {
  judge->BeginReact();
  for (int frame = 0; frame < 100; ++frame) {
    // A step of 0.125 counts as a move, while 0.05 in the next test does not.
    Move(0.125f);
    world.Frame();
  }
  EXPECT_FALSE(judge->reactEnd());
  EXPECT_TRUE(judge->beginedReact());
}

TEST_F(MoveJudgeObjTest, SmallDriftCountsAsStillAndBeginReactStartsAfresh) {
  judge->BeginReact();
  for (int frame = 0; frame < 20; ++frame) {
    Move(0.05f);
    world.Frame();
  }
  judge->BeginReact();  // the 19 still frames so far are forgotten
  world.RunFrames(30);  // one move (from the origin) and 29 still frames
  EXPECT_FALSE(judge->reactEnd());
  world.Frame();
  EXPECT_TRUE(judge->reactEnd());
}

}  // namespace
