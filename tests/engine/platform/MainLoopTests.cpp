/*
 * Runs the main loop with a fake host and feeder and checks the order of its calls. The host, the
 * feeder and a component loaded from a scene file all append to one log, which then reads as a
 * timeline: open, then begin, feed, update and end for a frame, and close at the end. The same
 * frames are run both in one call and step by step.
 */
#include "engine/assets/Resources.h"
#include "engine/core/ReflectionJson.h"
#include "engine/input/Input.h"
#include "engine/platform/MainLoop.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The probe is created from the scene by its type name, so the log cannot be handed to it. This
// must point at a log while a loop runs.
std::vector<std::string>* g_log = nullptr;

// In the scene: notes each frame whether Space went down in it.
class KeyProbe : public Component {
  ENGINE_COMPONENT(KeyProbe, Component)
 public:
  void Update() override { g_log->push_back(Input::GetKeyDown(KeyCode::Space) ? "update space" : "update"); }
};
// The name has to match the "type" in the scene text that SetUp writes.
ENGINE_REGISTER_COMPONENT(KeyProbe, "TestKeyProbe") {}

class RecordingHost : public FrameHost {
 public:
  explicit RecordingHost(std::vector<std::string>& log) : m_log(log) {}
  bool opens = true;
  bool closes = true;
  long quitAfter = -1;  // frames, then the game asks to quit

  std::unique_ptr<Clock> MakeClock() override { return std::make_unique<SimulatedClock>(0.1); }
  bool Open(World&) override {
    m_log.push_back("open");
    return opens;
  }
  void BeginFrame(World&) override { m_log.push_back("begin"); }
  void EndFrame(World& world) override {
    m_log.push_back("end");
    // The count has already gone up here, so 2 quits at the end of the second frame; -1 matches no
    // frame.
    if (world.time().frameCount == quitAfter) world.RequestQuit();
  }
  bool Close(World& world) override {
    m_log.push_back("close " + std::to_string(world.time().frameCount));
    return closes;
  }

 private:
  std::vector<std::string>& m_log;
};

// Presses Space in the second frame, as a replay would.
class SpaceOnSecondFrame : public InputFeeder {
 public:
  void Feed(World& world, InputSystem& input) override {
    g_log->push_back("feed");
    // Feeding comes before the world's frame raises the count, so it is still 1 in the second
    // frame.
    if (world.time().frameCount == 1) input.KeyDown(KeyCode::Space);
  }
};

class MainLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log = &log;
    dir.Write("Scene/Probe.scene", R"({"roots": [{"name": "Probe", "components": [{"type": "TestKeyProbe"}]}]})");
    resources::SetRoot(dir.path());
  }
  void TearDown() override { g_log = nullptr; }

  // Declared before the host, which keeps a reference to it.
  std::vector<std::string> log;
  testing_support::TempDir dir;
  RecordingHost host{log};
  SpaceOnSecondFrame feeder;
};

TEST_F(MainLoop, EachFrameTakesTheHostsEventsThenTheFeedersInputThenRuns) {
  const LoopResult r = RunMainLoop(host, {"Scene/Probe", 3, &feeder});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.frames, 3);
  // Three frames of the host's 0.1 s clock.
  EXPECT_NEAR(r.seconds, 0.3, 1e-9);
  EXPECT_EQ(log, (std::vector<std::string>{"open", "begin", "feed", "update", "end", "begin", "feed", "update space",
                                           "end", "begin", "feed", "update", "end", "close 3"}));
}

TEST_F(MainLoop, StopsWhenTheGameQuits) {
  host.quitAfter = 2;
  // A limit of -1 does not stop the loop, so the quit has to.
  const LoopResult r = RunMainLoop(host, {"Scene/Probe", -1, nullptr});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.frames, 2);
}

TEST_F(MainLoop, FailsWithoutFramesWhenTheHostOrTheSceneCannotStart) {
  testing_support::LogCapture capture;
  host.opens = false;
  EXPECT_FALSE(RunMainLoop(host, {"Scene/Probe", 3, &feeder}).ok);
  host.opens = true;
  const LoopResult missing = RunMainLoop(host, {"Scene/Missing", 3, &feeder});
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.frames, 0);
  // The second run opened the host and then failed on the scene, and still neither began a frame
  // nor closed.
  EXPECT_EQ(log, (std::vector<std::string>{"open", "open"}));
  // Here the frame runs, and the failed close alone spoils the result.
  host.closes = false;
  EXPECT_FALSE(RunMainLoop(host, {"Scene/Probe", 1, nullptr}).ok);
}

// The browser steps the loop from its animation frames: the same frames, then no more.
TEST_F(MainLoop, SteppedByADriverRunsTheSameFramesAndClosesOnce) {
  FrameLoop loop(host, {"Scene/Probe", 2, &feeder});
  EXPECT_FALSE(loop.Step());  // not started
  ASSERT_TRUE(loop.Start());
  EXPECT_TRUE(loop.Step());
  EXPECT_TRUE(loop.Step());
  EXPECT_FALSE(loop.Step());
  EXPECT_FALSE(loop.Step());
  const LoopResult r = loop.Finish();
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.frames, 2);
  // A second Finish repeats the result; the log below shows a single close.
  EXPECT_EQ(loop.Finish().frames, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"open", "begin", "feed", "update", "end", "begin", "feed", "update space",
                                           "end", "close 2"}));
}

}  // namespace
