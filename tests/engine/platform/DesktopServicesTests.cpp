/*
 * Checks the bridge for native calls, the analytics log and the haptic pulses by their visible
 * results. Bridge calls come back as messages to a named node, where AnswerListener keeps them in
 * order; analytics events are read back from the file they were appended to; pulses are gathered
 * by a sink. The data folder and the sink outlive a test, so the tests that replace them put them
 * back.
 */
#include "engine/base/Paths.h"
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopServices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

using namespace engine;

namespace {

// Writes down the bridge answers its node receives.
class AnswerListener : public Component {
  ENGINE_COMPONENT(AnswerListener, Component)
 public:
  std::vector<std::string> heard;
  void Awake() override {
    // The handler captures m by value; it points at a string literal, so it stays valid after the
    // loop.
    for (const char* m : {"OnExitResult", "OnLoginResult", "TestCallback"})
      RegisterMessage(m, [this, m](const std::string& argument) { heard.push_back(std::string(m) + " " + argument); });
  }
};
ENGINE_REGISTER_COMPONENT(AnswerListener, "TestBridgeAnswerListener") {}

TEST(DesktopServices, TheBridgeStandInAnswersWithNamedMessagesToTheCallbackNode) {
  World world(std::make_unique<SimulatedClock>(0.02));
  auto& bridge = *native::GetNativeManager();
  auto& activity = *native::CurrentActivity();
  bridge.Call("Login", activity, "Callbacks");  // no such node yet: nothing to answer to
  auto* listener = world.CreateNode("Callbacks")->AddComponent<AnswerListener>();
  bridge.Call("onBackPressed", activity, "Callbacks");
  bridge.Call("showFloatWindow", activity, "Callbacks");
  bridge.SetAnswers("Login", {{"OnLoginResult", "a"}, {"TestCallback", "b"}});
  bridge.Call("Login", activity, "Callbacks");
  bridge.Call("unknownMethod", activity, "Callbacks");
  // Setting answers sends nothing by itself: no Login call follows, so this text must not show up
  // in heard.
  bridge.SetAnswers("Login", {{"OnLoginResult", R"({"code":0,"err":""})"}});
  EXPECT_EQ(listener->heard,
            (std::vector<std::string>{R"(OnExitResult {"code":0,"err":""})", "TestCallback showFloatWindow",
                                      "OnLoginResult a", "TestCallback b"}));
  // A method without answers is still recorded as a call.
  EXPECT_EQ(bridge.calls().back(), "unknownMethod");
}

TEST(DesktopServices, AnalyticsEventsAreAppendedAsJsonLinesInTheUserDataFolder) {
  testing_support::TempDir dir;
  paths::SetUserDataDir(dir.path());
  analytics::Event("level_start", {{"level", "3"}});
  analytics::Event("level_end", {{"win", true}, {"score", 120}, {"level", "3"}});
  std::ifstream in(dir.path() / "analytics.jsonl");
  std::vector<nlohmann::json> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
  // Comes before the ASSERT, which leaves the test on failure and would keep the override for
  // later tests.
  paths::ResetOverrides();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "level_start");
  EXPECT_EQ(lines[0]["level"], "3");
  EXPECT_EQ(lines[1]["win"], true);
  EXPECT_EQ(lines[1]["time"].get<std::string>().size(), 20u);
}

TEST(DesktopServices, HapticPulsesReachTheSinkAndAreCountedAndThereIsNoNativeRuntime) {
  std::vector<HapticImpact> got;
  auto previous = haptics::SetSink([&](HapticImpact i) { got.push_back(i); });
  // The count runs on across tests, so the check is for a rise of one.
  int heavyBefore = haptics::Count(HapticImpact::Heavy);
  haptics::Pulse(HapticImpact::Heavy);
  haptics::Pulse(HapticImpact::Medium);
  // The sink holds a reference to the local got, so it must be gone before the test returns.
  haptics::SetSink(previous);
  EXPECT_EQ(got, (std::vector<HapticImpact>{HapticImpact::Heavy, HapticImpact::Medium}));
  EXPECT_EQ(haptics::Count(HapticImpact::Heavy), heavyBefore + 1);
  EXPECT_FALSE(native::Available());
  EXPECT_NE(native::UnavailableReason("NativeManager").find("NativeManager"), std::string::npos);
}

}  // namespace
