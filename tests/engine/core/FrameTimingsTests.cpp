#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace engine;

namespace {

void Busy(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Each stage of a frame takes a different, known time: 1 ms to begin, 2 ms of fixed step, 3 ms of
// update, 4 of late update, 5 of render, 6 at the end.
class SlowHooks : public Component {
  ENGINE_COMPONENT(SlowHooks, Component)
 public:
  void FixedUpdate() override { Busy(2); }
  void Update() override { Busy(3); }
  void LateUpdate() override { Busy(4); }
};
ENGINE_REGISTER_COMPONENT(SlowHooks, "TestSlowHooks") {}

class SlowSystem : public WorldSystem {
 public:
  SystemOrder order() const override { return SystemOrder::Render; }
  void BeginFrame(World&) override { Busy(1); }
  void Render(World&) override { Busy(5); }
  void EndFrame(World&) override { Busy(6); }
};

}  // namespace

TEST(FrameTimings, EachStageIsChargedWithItsOwnWork) {
  World world(std::make_unique<SimulatedClock>(0.02));  // one fixed step a frame
  world.AddSystem(std::make_unique<SlowSystem>());
  world.CreateNode("n")->AddComponent<SlowHooks>();
  world.Frame();  // starts the component: its first frame has no fixed step before the start
  world.ResetFrameTimings();
  world.RunFrames(3);

  const FrameTimings& t = world.frameTimings();
  EXPECT_EQ(t.frames(), 3u);
  const double ms = 1e-3;
  const double least[] = {1 * ms, 2 * ms, 3 * ms, 4 * ms, 5 * ms, 6 * ms};
  double sum = 0.0;
  for (std::size_t i = 0; i < kFrameStageCount; ++i) {
    const auto stage = static_cast<FrameStage>(i);
    EXPECT_GE(t.Mean(stage), least[i]) << FrameStageName(stage);
    EXPECT_GE(t[stage].longest, t[stage].last) << FrameStageName(stage);
    sum += t.Mean(stage);
  }
  EXPECT_NEAR(t.Mean(t.whole()), sum, 1e-9);
  // The real clock is read for the figures only: the simulated time is as it always was.
  EXPECT_NEAR(world.time().unscaledTime, 4 * 0.02, 1e-12);
  EXPECT_EQ(world.fixedStepCount(), 4u);
}
