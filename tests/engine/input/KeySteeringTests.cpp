/*
 * Feeds key, stick and pad events into a world's input and checks what steering and the menu keys
 * make of them. A test sends its events first, then advances a frame, then reads the answer,
 * because a press counts as new for a single frame. The steering keeps its ramp between calls, so
 * the order of frames within a test matters.
 */
#include "engine/input/KeySteering.h"
#include "engine/input/MenuKeys.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace engine;

namespace {

class Steering : public ::testing::Test {
 protected:
  // The deflection of each of `frames` frames at 60 frames a second.
  std::vector<std::optional<Vector2>> Run(int frames) {
    std::vector<std::optional<Vector2>> out;
    for (int i = 0; i < frames; ++i) {
      world.Frame();
      out.push_back(steering.Update(in, 1.0f / 60.0f));
    }
    return out;
  }

  World world;
  InputSystem& in = InputSystem::Of(world);
  KeySteering steering;
};

TEST_F(Steering, AHeldKeyRampsToFullDeflectionAndLetsGoAtOnce) {
  in.KeyDown(KeyCode::RightArrow);
  const auto held = Run(12);
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(held[i]);
    // The first frame already gives 1/9, the ninth (i = 8) reaches 1, and min holds the last three
    // there.
    EXPECT_NEAR(held[i]->x, std::min(1.0f, (i + 1) / 9.0f), 1e-5f) << i;  // 0.15 s is 9 frames
    EXPECT_EQ(held[i]->y, 0.0f);
  }
  in.KeyUp(KeyCode::RightArrow);
  EXPECT_FALSE(Run(1)[0]) << "released: no steering";
  in.KeyDown(KeyCode::A);  // the other direction starts its own ramp
  // Had the earlier ramp survived the release, this would not be exactly one step from zero.
  EXPECT_NEAR(Run(1)[0]->x, -1.0f / 9.0f, 1e-5f);
}

TEST_F(Steering, OppositeKeysCancelAndEveryLeftOrRightKeyCounts) {
  struct Case {
    std::vector<KeyCode> keys;
    float sign;
  };
  const Case cases[] = {{{KeyCode::LeftArrow, KeyCode::RightArrow}, 0},
                        {{KeyCode::A, KeyCode::PadRight}, 0},
                        {{KeyCode::D}, 1},
                        {{KeyCode::PadLeft}, -1}};
  for (const Case& c : cases) {
    for (KeyCode k : c.keys) in.KeyDown(k);
    // Ten frames outlast the nine-frame ramp, so the last value can be compared exactly. Cancelled
    // keys still give a value, 0, and not an empty result.
    const auto frames = Run(10);
    ASSERT_TRUE(frames.back());
    EXPECT_EQ(frames.back()->x, c.sign) << KeyCodeName(c.keys[0]);
    for (KeyCode k : c.keys) in.KeyUp(k);
    Run(1);
  }
}

TEST_F(Steering, TheStickGivesItsPositionOnceItLeavesRest) {
  struct Case {
    float x, y;
    bool steers;
  };
  // 0.19 is still rest and 0.2 already steers. Past that point the position comes back unscaled:
  // 0.2 stays 0.2.
  for (const Case& c : {Case{0.05f, -0.1f, false}, Case{0.19f, 0, false}, Case{0.2f, 0, true}, Case{0.5f, 0, true},
                        Case{-0.8f, 0.3f, true}, Case{0, 1, true}}) {
    in.Axis(PadAxis::LeftX, c.x);
    in.Axis(PadAxis::LeftY, c.y);
    const auto d = Run(1)[0];
    ASSERT_EQ(d.has_value(), c.steers) << c.x << "," << c.y;
    if (d) {
      EXPECT_EQ(*d, Vector2(c.x, c.y));
    }
  }
  // The stick is still at (0, 1) from the last case, so a negative x can come from the key alone.
  in.KeyDown(KeyCode::LeftArrow);
  EXPECT_LT(Run(1)[0]->x, 0.0f) << "a held key wins over the stick";
}

TEST(MenuKeys, APressCountsUntilSomeoneUsesIt) {
  World world;
  InputSystem& in = InputSystem::Of(world);
  in.KeyDown(KeyCode::PadB);
  in.KeyDown(KeyCode::Return);
  world.Frame();
  EXPECT_TRUE(MenuKeyDown(in, MenuKey::Cancel));
  EXPECT_TRUE(MenuKeyDown(in, MenuKey::Submit));
  EXPECT_FALSE(MenuKeyDown(in, MenuKey::Menu));
  UseMenuKey(in, MenuKey::Cancel);
  EXPECT_FALSE(MenuKeyDown(in, MenuKey::Cancel));
  EXPECT_TRUE(in.Used(KeyCode::PadB));
  EXPECT_FALSE(in.Used(KeyCode::Escape));
  world.Frame();
  EXPECT_FALSE(in.Used(KeyCode::PadB)) << "a new frame, nothing used";
  EXPECT_FALSE(MenuKeyDown(in, MenuKey::Submit)) << "held is not pressed";
}

}  // namespace
