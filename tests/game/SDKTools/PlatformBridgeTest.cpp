#include "SDKTools/AndroidSDKController.h"
#include "SDKTools/Haptics.h"
#include "SDKTools/PublisherSDK.h"
#include "engine/base/Paths.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopServices.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

class PlatformBridge : public ::testing::Test {
 protected:
  PlatformBridge() : world(std::make_unique<engine::SimulatedClock>(0.02)) {
    engine::paths::SetUserDataDir(dir.path());
  }
  // Answers live in the shared bridge and would carry over into later tests, so the plain
  // successful exit is restored here.
  ~PlatformBridge() override { bridge().SetAnswers("onBackPressed", {{"OnExitResult", R"({"code":0,"err":""})"}}); }
  static engine::native::Bridge& bridge() { return *engine::native::GetNativeManager(); }

  testing_support::TempDir dir;
  engine::World world;
  testing_support::LogCapture log;
  std::vector<std::string> outcomes;
};

TEST_F(PlatformBridge, TheBackButtonAnswerReachesSDKCallbackAndRunsOneAction) {
  AndroidSDKController sdk;
  ASSERT_EQ(world.Find("SDKCallback"), sdk.sdkCallback()->node());
  struct Case {
    std::string answer, outcome;
  } cases[] = {{R"({"code":0,"err":""})", "leave"},
               {R"({"code":3,"err":"stay"})", "cancel stay"},
               {"garbled", "cancel garbled"}};
  // Code 0 runs the leave action, code 3 the cancel action with the text of err, and an answer
  // that is not JSON the cancel action with the raw text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    outcomes.clear();
    bridge().SetAnswers("onBackPressed", {{"OnExitResult", c.answer}});
    sdk.OnBackPressed([&] { outcomes.push_back("leave"); },
                      [&](const std::string& e) { outcomes.push_back("cancel " + e); });
    EXPECT_EQ(outcomes, std::vector<std::string>{c.outcome});
    // Both handlers are dropped whichever one ran, so a repeated answer finds nothing to run.
    EXPECT_FALSE(sdk.sdkCallback()->onExitSuc);
    EXPECT_FALSE(sdk.sdkCallback()->onExitFail);
  }
  EXPECT_EQ(bridge().calls().back(), "onBackPressed");
}

TEST_F(PlatformBridge, ALoginAnswerRunsTheLoginActionOnce) {
  AndroidSDKController sdk;
  sdk.sdkCallback()->SetLoginCallback([&](const std::string& r) { outcomes.push_back(r); });
  auto* node = world.Find("SDKCallback");
  // The returned 1 is the number of receivers that took the message. The first answer uses up the
  // stored action, so the second one has no effect.
  EXPECT_EQ(node->SendMessage("OnLoginResult", "first"), 1);
  node->SendMessage("OnLoginResult", "second");
  EXPECT_EQ(outcomes, std::vector<std::string>{"first"});
}

TEST_F(PlatformBridge, TheCallbackNodeOutlivesSceneLoads) {
  AndroidSDKController sdk;
  engine::Node::Create("LevelStuff");
  // Loading a scene with no roots removes the ordinary node, which proves that the load did clear
  // the world before the callback node is looked at.
  ASSERT_TRUE(world.LoadScene(engine::Template(nlohmann::json{{"roots", nlohmann::json::array()}})));
  EXPECT_EQ(world.Find("LevelStuff"), nullptr);
  EXPECT_NE(sdk.sdkCallback(), nullptr);
  sdk.GotoMarket();
  EXPECT_EQ(log.texts(engine::LogLevel::Info), (std::vector<std::string>{"GotoMarket!", "TestCallback:gotoMarket"}));
}

TEST_F(PlatformBridge, TheTwoLevelEventsAreWrittenWithTheirFields) {
  PublisherSDK::GameStart("3");
  PublisherSDK::GameFinish(true, 120, "3");
  std::ifstream in(engine::analytics::File());
  std::vector<nlohmann::json> lines;
  // The file holds one JSON object a line; parse throws on a malformed line, which fails the test.
  for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "level_start");
  EXPECT_EQ(lines[0]["level"], "3");
  EXPECT_EQ(lines[1]["event"], "level_end");
  EXPECT_EQ(lines[1]["win"], true);
  EXPECT_EQ(lines[1]["score"], 120);
  EXPECT_EQ(lines[1]["level"], "3");
}

TEST_F(PlatformBridge, ImpactPulsesReachTheHapticsSink) {
  std::vector<engine::HapticImpact> got;
  auto previous = engine::haptics::SetSink([&](engine::HapticImpact i) { got.push_back(i); });
  Haptics::HeavyImpact();
  Haptics::MediumImpact();
  // The sink captures a local vector by reference, so the previous one must be back before this
  // function returns.
  engine::haptics::SetSink(previous);
  EXPECT_EQ(got, (std::vector<engine::HapticImpact>{engine::HapticImpact::Heavy, engine::HapticImpact::Medium}));
}

}  // namespace
