/*
 * Tests two ways of running code later, DoActionDelay by real-time delay and MainThread by posting
 * from other threads, together with scene and UI helper functions. Both queues are drained during
 * World::Frame, and an action that throws is logged without stopping those after it. They differ
 * in two ways: a zero delay added by a running action still runs in the same frame, while a nested
 * post waits for the next; and a scene load drops delayed actions but keeps the MainThread queue
 * working.
 */
#include "EngineUtilities/DoActionDelay.h"
#include "EngineUtilities/Extensions.h"
#include "EngineUtilities/MainThread.h"
#include "EngineUtilities/SceneFunctions.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

using namespace engine;

namespace {

class DelayedActions : public ::testing::Test {
 protected:
  // Frames of a tenth of a second let the delays fall between frames, as with 0.25 s, which is
  // reached in the third.
  World world{std::make_unique<SimulatedClock>(0.1)};
  std::vector<std::string> ran;
};

TEST_F(DelayedActions, ZeroDelayRunsAtTheNextCheckNotInsideTheCall) {
  DoActionDelay::DelayAction(0, [&] { ran.push_back("now"); });
  EXPECT_TRUE(ran.empty());
  world.Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
}

TEST_F(DelayedActions, RunInOrderOfAddingAfterTheirRealTimeDelay) {
  world.time().timeScale = 0.0f;  // real time: the game's time scale does not matter
  DoActionDelay::DelayAction(0.25f, [&] { ran.push_back("a"); });
  DoActionDelay::DelayAction(0.25f, [&] { ran.push_back("b"); });
  // Added last but due first: the order of adding decides only between actions that are due in the
  // same check.
  DoActionDelay::DelayAction(0.1f, [&] { ran.push_back("c"); });
  // At 0.2 s the short delay has passed and the two of 0.25 s have not.
  world.RunFrames(2);
  EXPECT_EQ(ran, (std::vector<std::string>{"c"}));
  world.Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(DelayedActions, AThrowingActionIsLoggedAndTheNextStillRunsAndChainedZeroDelaysRunAtOnce) {
  testing_support::LogCapture capture;
  // Goes first in the queue, so the later entries show that the failure did not end the pass.
  DoActionDelay::DelayAction(0, [] { throw std::runtime_error("kaputt"); });
  DoActionDelay::DelayAction(0, [&] {
    ran.push_back("after");
    DoActionDelay::DelayAction(0, [&] { ran.push_back("chained"); });
  });
  // An empty action is accepted: it adds no second error to the log and does not stay pending.
  DoActionDelay::DelayAction(0, nullptr);
  world.Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"after", "chained"}));
  EXPECT_EQ(
      capture.texts(),
      (std::vector<std::string>{"engine: error: delayed action of DoActionDelay on 'DelayAction' failed: kaputt"}));
  // The failed, chained and empty actions are all gone, so none of them can run again in a later
  // frame.
  EXPECT_EQ(DoActionDelay::instance()->pendingCount(), 0u);
}

TEST_F(DelayedActions, ASceneLoadDropsPendingActionsAndTheNextCallMakesAFreshNode) {
  // Asking for the instance creates its node when there is none. After the load this pointer is
  // only compared, because its component went with the old scene.
  DoActionDelay* first = DoActionDelay::instance();
  EXPECT_EQ(first->node()->name(), "DelayAction");
  DoActionDelay::DelayAction(1, [&] { ran.push_back("lost"); });
  Template empty(Json{{"roots", Json::array()}});
  world.LoadScene(empty);
  DoActionDelay* second = DoActionDelay::instance();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->pendingCount(), 0u);
  // Two seconds, twice the delay of the dropped action, so it would have run by now if it had been
  // carried over.
  world.RunFrames(20);
  EXPECT_TRUE(ran.empty());
  EXPECT_NE(world.Find("DelayAction"), nullptr);
}

TEST_F(DelayedActions, MainThreadRunsActionsPostedFromOtherThreadsOnTheMainThreadOncePerFrame) {
  MainThread::Init();
  // Repeated to cover a second call; the count of 1000 below must still come out right.
  MainThread::Init();
  const auto mainId = std::this_thread::get_id();
  std::atomic<int> count{0};
  // A plain bool is enough because it is written only while the main thread drains the queue,
  // after the posting threads have been joined.
  bool allOnMain = true;
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t)
    posters.emplace_back([&] {
      for (int i = 0; i < 250; ++i)
        MainThread::PostAction([&] {
          allOnMain = allOnMain && std::this_thread::get_id() == mainId;
          ++count;
        });
    });
  // Joining first means that all 4 x 250 posts are queued before the frame. The count is still 0,
  // so posting itself runs nothing.
  for (auto& p : posters) p.join();
  EXPECT_EQ(count, 0);
  world.Frame();
  EXPECT_EQ(count, 1000);
  EXPECT_TRUE(allOnMain);

  // Posted while running: next frame. A throwing one does not stop the rest.
  testing_support::LogCapture capture;
  // This action posts another one and then throws. The nested post must survive the failure, and
  // it must not run in the same pass, or an action that reposts itself would never let the frame
  // end.
  MainThread::PostAction([&] {
    MainThread::PostAction([&] { ran.push_back("next frame"); });
    throw std::runtime_error("oops");
  });
  MainThread::PostAction([&] { ran.push_back("same frame"); });
  world.Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"same frame"}));
  world.Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"same frame", "next frame"}));
  EXPECT_EQ(capture.texts(),
            (std::vector<std::string>{"engine: error: main-thread action of MainThread on 'MainThread' failed: oops"}));

  // It survives scene loads and stays out of dumps.
  world.LoadScene(Template(Json{{"roots", Json::array()}}));
  // Posted without calling Init again, so it depends on the node that outlived the load.
  MainThread::PostAction([&] { ran.push_back("kept"); });
  world.Frame();
  EXPECT_EQ(ran.back(), "kept");
}

TEST(SceneFunctionsNodes, FindInChildAndLayersSkipInactiveBranchesAndClearListDestroys) {
  World world;
  Node* root = world.CreateNode("root");
  Node* a = world.CreateNode("a", root);
  Node* hidden = world.CreateNode("hidden", root);
  // Same name as the node under `a`, but below an inactive parent, so the search has to pass it
  // over.
  Node* deep = world.CreateNode("target", hidden);
  Node* target = world.CreateNode("target", a);
  hidden->SetActive(false);
  EXPECT_EQ(SceneFunctions::FindInChild(root->transform(), "target"), target->transform());
  // The search includes the starting node itself, not just its descendants.
  EXPECT_EQ(SceneFunctions::FindInChild(root->transform(), "root"), root->transform());
  target->SetActive(false);
  EXPECT_EQ(SceneFunctions::FindInChild(root->transform(), "target"), nullptr);

  SceneFunctions::SetLayerWithChilds(root, 9);
  EXPECT_EQ(root->layer(), 9);
  EXPECT_EQ(a->layer(), 9);
  // The inactive node and everything under it keep the default layer, so a branch activated later
  // still has the old one.
  EXPECT_EQ(hidden->layer(), 0);
  EXPECT_EQ(deep->layer(), 0);

  // The lists hold an empty reference, a null pointer, and both a node and its own child, so
  // clearing has to cope with gaps and with objects that are destroyed twice over.
  std::vector<Ref<Node>> nodes{Ref<Node>(a), Ref<Node>(), Ref<Node>(hidden)};
  std::vector<Transform*> transforms{deep->transform(), nullptr};
  SceneFunctions::ClearList(&nodes);
  SceneFunctions::ClearList(&transforms);
  // The element type is spelled out because it cannot be deduced from nullptr. A null list is
  // simply ignored.
  SceneFunctions::ClearList<Node*>(nullptr);
  EXPECT_TRUE(nodes.empty());
  EXPECT_TRUE(transforms.empty());
  // A tracking reference taken before the frame. After the frame it reads as empty, which shows
  // that the node was destroyed and not merely taken off the list.
  Ref<Node> aRef = a;
  world.Frame();
  EXPECT_FALSE(aRef);
  EXPECT_EQ(root->childCount(), 0);
}

TEST(ExtensionsUI, SetUIPositionPlacesTheElementAndForcesAnchoredZTo10) {
  World world;
  Node* canvas = world.CreateUINode("Canvas");
  canvas->rectTransform()->SetRootSize({1080, 1920});
  // The half scale makes canvas units and world units differ, so mixing them up would show in the
  // position.
  canvas->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  RectTransform* label = world.CreateUINode("Label", canvas)->rectTransform();
  // The given z of 0 is not kept: x and y are met in world space, while the depth is replaced by
  // the fixed anchored value.
  Extensions::SetUIPosition(label, {100, 50, 0});
  EXPECT_FLOAT_EQ(label->anchoredPosition3D().z, 10.0f);
  EXPECT_NEAR(label->position().x, 100.0f, 1e-3f);
  EXPECT_NEAR(label->position().y, 50.0f, 1e-3f);
  EXPECT_NEAR(label->position().z, 5.0f, 1e-3f);  // 10 canvas units at half scale
  Extensions::SetUIPosition(nullptr, {});
}

}  // namespace
