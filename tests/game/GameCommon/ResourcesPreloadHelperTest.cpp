/*
 * Checks that preloading makes throwaway copies of prefabs, removes them and reports its end once.
 * The timed way spreads the copies over frames and then calls the completion, while the immediate
 * way makes them within the call. Paths without a prefab are logged and passed over in both.
 */
#include "GameCommon/ResourcesPreloadHelper.h"
#include "game/Common/GameAssetTest.h"

#include <gtest/gtest.h>

namespace {

class Preloading : public game_testing::GameAssetTest {
 protected:
  ResourcesPreloadHelper* helper = world.CreateNode("Preloader")->AddComponent<ResourcesPreloadHelper>();
  int ends = 0;
};

TEST_F(Preloading, CompletesAfterOneSecondAndAnIntervalPerPathWhateverTheListHolds) {
  for (const char* p : {"Scene/A", "Scene/B", "Scene/C", "Scene/D"}) PutPrefab(p);
  // Scene/Missing has no prefab, yet it counts towards the duration like the other four.
  for (const char* p : {"Scene/A", "Scene/Missing", "Scene/B", "Scene/C", "Scene/D"}) helper->AddPreloadRes(p);
  helper->StartPreload([&] { ++ends; });

  world.Frame();  // the first copy appears a frame after its lookup, deactivated
  ASSERT_EQ(helper->node()->childCount(), 1);
  EXPECT_FALSE(helper->node()->GetChild(0)->activeSelf());

  world.RunFrames(20);  // 5.25 s: every copy is made, none has been thrown away yet at 1 s each
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"Load failed  filePath: Scene/Missing",
                                                   "pref == null preloadResPaths[i]:Scene/Missing"}));
  world.Frame();  // 5.5 s = 5 x 1 s + 5 x 0.1 s
  EXPECT_EQ(ends, 1);
  // Running on shows that the completion does not repeat and that the copies are gone.
  world.RunFrames(20);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(helper->node()->childCount(), 0);
}

TEST_F(Preloading, ImmediateCopiesGoAfterFourTenthsAndADestroyedPreloaderDropsItsCompletion) {
  PutPrefab("Scene/A");
  helper->PreloadImmediately(std::vector<std::string>{"Scene/A", "Scene/None"});
  EXPECT_EQ(helper->node()->childCount(), 1);
  EXPECT_EQ(log.texts().back(), "pref == null paths[i]:Scene/None");
  world.RunFrames(2);  // 0.5 s
  EXPECT_EQ(helper->node()->childCount(), 0);

  helper->AddPreloadRes("Scene/A");
  helper->StartPreload([&] { ++ends; });
  world.Destroy(helper->node());
  // 5 s, well past the 1 x 1 s + 1 x 0.1 s at which the completion would have come.
  world.RunFrames(20);
  EXPECT_EQ(ends, 0);
}

}  // namespace
