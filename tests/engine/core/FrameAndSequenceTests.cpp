/*
 * Runs a World on a simulated clock, frame by frame, and checks how time, fixed steps, systems and
 * coroutine sequences advance. The clock adds a set amount per frame, so step counts and resume
 * frames can be worked out exactly. Small components and systems record what the world calls on
 * them, and the tests compare those records with the expected order. Sequences are started through
 * a component, run at once to their first wait, and are then resumed by later frames until they
 * finish, fail or are stopped.
 */
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>

using namespace engine;

namespace {

// A component that runs whatever sequence a test hands it and counts fixed steps.
class Runner : public Component {
  ENGINE_COMPONENT(Runner, Component)
 public:
  int fixedSteps = 0;
  void FixedUpdate() override { ++fixedSteps; }
};
ENGINE_REGISTER_COMPONENT(Runner, "TestRunner") {}

struct FixedStepCase {
  double frameTime;
  float timeScale;
  int frames;
  int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedSteps, StepsFollowTheAccumulatedScaledTime) {
  const auto& c = GetParam();
  World world(std::make_unique<SimulatedClock>(c.frameTime));
  world.time().timeScale = c.timeScale;
  auto* r = world.CreateNode("n")->AddComponent<Runner>();
  world.RunFrames(c.frames);
  EXPECT_EQ(r->fixedSteps, c.expectedSteps);
}

// Steps are the scaled time divided by 0.02. At 0.05 s a frame the left-over half step carries on,
// so 4 frames give 0.2 / 0.02 = 10. A 1 s frame is cut to 1/3 s, which holds 16 whole steps.
INSTANTIATE_TEST_SUITE_P(Table, FixedSteps,
                         ::testing::Values(FixedStepCase{0.02, 1.0f, 10, 10},        // one per frame
                                           FixedStepCase{1.0 / 60.0, 1.0f, 60, 50},  // 1 s of 0.02 steps
                                           FixedStepCase{0.05, 1.0f, 4, 10},         // 2.5 per frame
                                           FixedStepCase{0.02, 0.5f, 10, 5},         // half speed
                                           FixedStepCase{0.02, 0.0f, 10, 0},         // paused
                                           FixedStepCase{1.0, 1.0f, 1, 16}));        // capped at 1/3 s

TEST(Clock, SimulatedTimeDrivesScaledUnscaledAndRealTimeAndCapsTheDelta) {
  World world(std::make_unique<SimulatedClock>(0.5));
  // Each 0.5 s frame is capped to 1/3 s and then doubled to 2/3 s, so two frames give 4/3 s of
  // scaled time. Unscaled time is not capped and reaches 1 s.
  world.time().timeScale = 2.0f;
  world.Frame();
  const TimeState& t = world.time();
  EXPECT_EQ(t.frameCount, 1);
  EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 0.5f);
  EXPECT_FLOAT_EQ(t.deltaTime, 2.0f / 3.0f);  // capped at 1/3 s before scaling
  EXPECT_DOUBLE_EQ(world.realtimeSinceStartup(), 0.5);
  world.Frame();
  EXPECT_NEAR(t.time, 4.0 / 3.0, 1e-6);
  EXPECT_DOUBLE_EQ(t.unscaledTime, 1.0);
  // The static Time functions take no world, so this also checks that they read the one made here.
  EXPECT_EQ(Time::frameCount(), 2);
}

class DeltaProbe : public Component {
  ENGINE_COMPONENT(DeltaProbe, Component)
 public:
  float seenFixed = 0, seenFrame = 0;
  void FixedUpdate() override { seenFixed = Time::deltaTime(); }
  void Update() override { seenFrame = Time::deltaTime(); }
};
ENGINE_REGISTER_COMPONENT(DeltaProbe, "TestDeltaProbe") {}

TEST(Clock, DeltaTimeReadsTheFixedStepInsideFixedUpdate) {
  World world(std::make_unique<SimulatedClock>(0.1));
  auto* p = world.CreateNode("n")->AddComponent<DeltaProbe>();
  // The 0.1 s frame runs fixed steps and then Update, so the same call has to give 0.02 in one
  // hook and 0.1 in the other.
  world.Frame();
  EXPECT_FLOAT_EQ(p->seenFixed, 0.02f);
  EXPECT_FLOAT_EQ(p->seenFrame, 0.1f);
}

// Records its steps under its name; it may add systems from its first BeginFrame, as a click
// handler starting a subsystem would.
class RecordingSystem : public WorldSystem {
 public:
  using Spawn = std::function<void(World&)>;
  RecordingSystem(std::vector<std::string>& log, std::string name, SystemOrder order, Spawn spawn = {})
      : m_log(log), m_name(std::move(name)), m_order(order), m_spawn(std::move(spawn)) {}
  SystemOrder order() const override { return m_order; }
  void BeginFrame(World& world) override {
    m_log.push_back("begin " + m_name);
    // The callback is emptied before it runs, so it fires in the first BeginFrame only and the
    // systems are added once.
    if (m_spawn) std::exchange(m_spawn, {})(world);
  }
  void PhysicsStep(World&, float) override { m_log.push_back("step " + m_name); }
  void Render(World&) override { m_log.push_back("render " + m_name); }
  void EndFrame(World&) override { m_log.push_back("end " + m_name); }

 private:
  // Refers to the test's own vector, which several systems share, so it shows the order of calls
  // between them.
  std::vector<std::string>& m_log;
  std::string m_name;
  SystemOrder m_order;
  Spawn m_spawn;
};

TEST(Systems, RunInTheirPlaceNotInTheOrderTheyWereAdded) {
  World world{std::make_unique<SimulatedClock>(0.02)};
  std::vector<std::string> log;
  // Added out of order on purpose. The two Render entries share a place, and there the order of
  // adding decides.
  for (auto [name, order] : {std::pair{"render", SystemOrder::Render},
                             {"audio", SystemOrder::Audio},
                             {"physics", SystemOrder::Physics},
                             {"ui", SystemOrder::UI},
                             {"input", SystemOrder::Input},
                             {"render2", SystemOrder::Render}})
    world.AddSystem(std::make_unique<RecordingSystem>(log, name, order));
  world.Frame();
  std::vector<std::string> expected;
  // A frame of 0.02 s holds one fixed step, so each phase appears once, and it runs through all
  // systems before the next phase begins.
  for (const char* phase : {"begin ", "step ", "render ", "end "})
    for (const char* name : {"input", "ui", "physics", "audio", "render", "render2"})
      expected.push_back(std::string(phase) + name);
  EXPECT_EQ(log, expected);
}

TEST(Systems, OneAddedDuringAStepJoinsThatStepWhenItsPlaceIsStillAhead) {
  World world;
  std::vector<std::string> log;
  // These are added while "ui" is in its BeginFrame. The place of "input" has already passed, so
  // it misses that phase and joins from render on; "ui2" and "audio" are still ahead and get their
  // begin in the same pass.
  world.AddSystem(std::make_unique<RecordingSystem>(log, "ui", SystemOrder::UI, [&](World& w) {
    w.AddSystem(std::make_unique<RecordingSystem>(log, "input", SystemOrder::Input));
    w.AddSystem(std::make_unique<RecordingSystem>(log, "ui2", SystemOrder::UI));
    w.AddSystem(std::make_unique<RecordingSystem>(log, "audio", SystemOrder::Audio));
  }));
  world.Frame();
  EXPECT_EQ(log,
            (std::vector<std::string>{"begin ui", "begin ui2", "begin audio", "render input", "render ui", "render ui2",
                                      "render audio", "end input", "end ui", "end ui2", "end audio"}));
}

class Sequences : public ::testing::Test {
 protected:
  // The world must be declared before the runner, whose initializer creates a node in it.
  World world{std::make_unique<SimulatedClock>(0.1)};
  Runner* runner = world.CreateNode("n")->AddComponent<Runner>();
  std::vector<std::string> log;
  long frame() const { return world.time().frameCount; }
};

TEST_F(Sequences, RunAtOnceToTheFirstWaitAndResumeAfterTheNextFrameUpdate) {
  auto seq = [&]() -> Sequence {
    log.push_back("start@" + std::to_string(frame()));
    co_await WaitNextFrame{};
    log.push_back("next@" + std::to_string(frame()));
    co_await WaitNextFrame{};
    log.push_back("end@" + std::to_string(frame()));
  };
  auto h = runner->StartSequence(seq());
  // The body has already run up to its first wait, before any frame.
  EXPECT_EQ(log, (std::vector<std::string>{"start@0"}));
  world.RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"start@0", "next@1", "end@2"}));
  EXPECT_TRUE(h.finished());
}

TEST_F(Sequences, ScaledWaitsFollowTimeScaleAndRealWaitsDoNot) {
  world.time().timeScale = 0.5f;
  long scaledAt = -1, realAt = -1;
  // A coroutine lambda must outlive its sequence (the frame refers to the closure).
  auto scaled = [&]() -> Sequence {
    co_await WaitSeconds{0.3f};  // 0.05 s of scaled time per frame: frame 6
    scaledAt = frame();
  };
  auto real = [&]() -> Sequence {
    co_await WaitRealSeconds{0.3f};  // 0.1 s per frame: frame 3
    realAt = frame();
  };
  runner->StartSequence(scaled());
  runner->StartSequence(real());
  // Runs past both expected frames, so a wait that ends late still gives a frame number to
  // compare.
  world.RunFrames(10);
  EXPECT_EQ(scaledAt, 6);
  EXPECT_EQ(realAt, 3);
}

TEST_F(Sequences, FixedStepEndOfFrameAndChildWaits) {
  // Uses up frame 1 and its 5 fixed steps, so the sequence starts between frames and its first
  // wait ends in frame 2.
  world.RunFrames(1);
  auto seq = [&]() -> Sequence {
    co_await WaitFixedStep{};
    log.push_back("fixed@" + std::to_string(world.fixedStepCount()));
    co_await WaitEndOfFrame{};
    log.push_back("eof phase=" + std::to_string(world.phase() == FramePhase::EndOfFrame));
    // The lambda is a temporary, but it lives until the whole co_await expression is done, so the
    // child can use its captures. The child starts at the end of frame 2, waits 0.2 s, which is
    // two frames, and the parent goes on in the same frame 4.
    co_await [&]() -> Sequence {
      log.push_back("child");
      co_await WaitSeconds{0.2f};
      log.push_back("child done@" + std::to_string(frame()));
    }();
    log.push_back("parent resumed@" + std::to_string(frame()));
  };
  runner->StartSequence(seq());
  world.RunFrames(5);
  // 0.1 s frames with 0.02 s steps: 5 steps a frame, the first of frame 2 is step 6.
  EXPECT_EQ(log, (std::vector<std::string>{"fixed@6", "eof phase=1", "child", "child done@4", "parent resumed@4"}));
}

TEST_F(Sequences, StopOneStopAllAndDeactivationEndThemButDisablingDoesNot) {
  int ticks = 0;
  // Counts once when started and once per frame after that, so the tick total shows whether it is
  // still being resumed.
  auto ticker = [&]() -> Sequence {
    for (;;) {
      ++ticks;
      co_await WaitNextFrame{};
    }
  };
  auto a = runner->StartSequence(ticker());
  world.RunFrames(2);
  // One tick from the start and one from each of the two frames.
  EXPECT_EQ(ticks, 3);
  runner->StopSequence(a);
  EXPECT_TRUE(a.finished());
  world.RunFrames(2);
  EXPECT_EQ(ticks, 3);

  auto b = runner->StartSequence(ticker());
  runner->SetEnabled(false);  // a disabled component keeps its sequences
  world.Frame();
  // The start gives tick 4, and the frame run while the component is disabled gives tick 5.
  EXPECT_EQ(ticks, 5);
  runner->SetEnabled(true);
  runner->node()->SetActive(false);  // deactivation stops them
  EXPECT_TRUE(b.finished());
  world.Frame();
  EXPECT_EQ(ticks, 5);

  runner->node()->SetActive(true);
  runner->StartSequence(ticker());
  runner->StartSequence(ticker());
  runner->StopAllSequences();
  world.Frame();
  // Each of the two starts ticks once at once; the frame after the stop adds nothing to 5 + 2.
  EXPECT_EQ(ticks, 7);
  EXPECT_EQ(world.sequences().count(), 0u);
}

TEST_F(Sequences, DestroyingTheNodeEndsItsSequencesAndFreesTheirState) {
  auto shared = std::make_shared<int>(0);
  // The pointer is passed as a parameter, not captured, so the coroutine's frame owns a copy of
  // it. That makes use_count a measure of whether the frame still exists: 2 while it runs, 1 once
  // it is freed.
  auto h = runner->StartSequence([](std::shared_ptr<int> keep) -> Sequence {
    for (;;) {
      ++*keep;
      co_await WaitNextFrame{};
    }
  }(shared));
  world.Frame();
  EXPECT_EQ(shared.use_count(), 2);
  world.DestroyImmediate(runner->node());
  // The handle can still be asked after the sequence and its node are gone.
  EXPECT_TRUE(h.finished());
  EXPECT_EQ(shared.use_count(), 1);  // the coroutine's frame is gone
}

TEST_F(Sequences, InactiveNodesRefuseAndThrowingSequencesAreLogged) {
  testing_support::LogCapture capture;
  // This lambda captures nothing, so the sequence can outlive the temporary closure.
  runner->StartSequence([]() -> Sequence {
    co_await WaitNextFrame{};
    throw std::runtime_error("bad step");
  }());
  world.RunFrames(2);
  runner->node()->SetActive(false);
  // Refused because the node is inactive: the handle is finished from the start and an error is
  // logged.
  auto h = runner->StartSequence([]() -> Sequence { co_return; }());
  EXPECT_TRUE(h.finished());
  auto errors = capture.texts();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("sequence of TestRunner on 'n' failed: bad step"), std::string::npos);
  EXPECT_NE(errors[1].find("inactive"), std::string::npos);
}

TEST_F(Sequences, AWaitConditionThatThrowsEndsItsSequenceAndTheFramesGoOn) {
  struct Case {
    std::function<void()> fail;
    const char* error;
  };
  for (const Case& c : {Case{[] { throw std::runtime_error("no"); }, "wait condition of TestRunner on 'n' failed: no"},
                        Case{[] { throw 42; }, "wait condition of TestRunner on 'n' failed: unknown exception"}}) {
    SCOPED_TRACE(c.error);
    int checks = 0, ticks = 0;
    bool resumed = false;
    auto waiter = [&]() -> Sequence {
      co_await WaitUntil{[&] {
        // Check 1 happens inside StartSequence and returns false, so the sequence is really
        // waiting when check 2 throws in the first frame.
        if (++checks == 2) c.fail();  // the first check runs when awaited, the second in a frame
        return false;
      }};
      resumed = true;
    };
    auto ticker = [&]() -> Sequence {
      for (;;) {
        ++ticks;
        co_await WaitNextFrame{};
      }
    };
    testing_support::LogCapture capture;
    auto h = runner->StartSequence(waiter());
    // A second sequence on the same component shows that the failure ends only the one that was
    // waiting.
    runner->StartSequence(ticker());
    world.Frame();
    EXPECT_EQ(capture.texts(), std::vector<std::string>{std::string("engine: error: ") + c.error});
    EXPECT_TRUE(h.finished());
    EXPECT_FALSE(resumed);
    world.RunFrames(2);
    // One tick at the start plus three frames. The checks stay at 2, so the failed condition is
    // not asked again.
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(checks, 2);
    // The ticker refers to locals of this loop pass and must not be resumed after they are gone.
    runner->StopAllSequences();
  }
}

TEST_F(Sequences, WaitUntilChecksOncePerFrame) {
  int checks = 0;
  long doneAt = -1;
  auto seq = [&]() -> Sequence {
    co_await WaitUntil{[&] { return ++checks >= 3; }};
    doneAt = frame();
  };
  runner->StartSequence(seq());
  world.RunFrames(5);
  // The last three frames add no checks, since the condition is dropped once it has held.
  EXPECT_EQ(checks, 3);  // once when awaited, then frames 1 and 2
  EXPECT_EQ(doneAt, 2);
}

}  // namespace
