/*
 * Exercises ViewControllerNav by writing screen callbacks and cover phases into one shared log and
 * comparing their exact order. A test loads, replaces or goes back, lets frames pass with Run, and
 * receives the entries made since the last Run. Screens log under their view id, and a cover, when
 * installed, shows where its phases fall around them. Frame counts matter, because a replaced
 * screen's view is deleted only after a delay.
 */
#include "Common/ViewControllerNav.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by all screens and covers and by every test in turn, so the fixture empties it before
// use.
std::vector<std::string> g_Log;

// Records every view callback as "<view id>.<callback>". A held screen keeps its WillLoadView
// completion until the test releases it.
class RecordedScreen : public ViewController {
  ENGINE_COMPONENT(RecordedScreen, ViewController)
 public:
  bool hold = false;
  LoadCompletion held;

  // Calling the completion straight away stands for a screen with nothing to prepare. Until it is
  // called, navigation does not get as far as DidLoadView.
  void WillLoadView(LoadCompletion completion) override {
    Note("WillLoadView");
    if (hold)
      held = std::move(completion);
    else
      completion(this);
  }
  void WillHideView() override { Note("WillHideView"); }
  void DidLoadView() override { Note("DidLoadView"); }
  void DidHideView() override { Note("DidHideView"); }
  void OnLoadedViewEnd() override { Note("OnLoadedViewEnd"); }
  void OnViewDelete() override { Note("OnViewDelete"); }

 private:
  void Note(const char* what) { g_Log.push_back(viewId() + "." + what); }
};

// Behaves like its base but has its own class, and so its own default view id. It also lets a
// lookup tell an exact class from a derived one.
class OtherScreen : public RecordedScreen {
  ENGINE_COMPONENT(OtherScreen, RecordedScreen)
};

// A cover whose phases end at once, so the log shows where they fall.
class RecordedCover : public ViewControllerLoadAnimation {
  ENGINE_COMPONENT(RecordedCover, ViewControllerLoadAnimation)
 protected:
  // Each phase must call its completion, since the transition goes on from there.
  void _PlayShowAnim(ViewController*, Action completion) override { Phase("cover", completion); }
  void _PlayInLoadingAnim(Action completion) override { Phase("loading", completion); }
  void _PlayHideAnim(Action completion) override { Phase("uncover", completion); }

 private:
  static void Phase(const char* what, const Action& completion) {
    g_Log.push_back(what);
    completion();
  }
};

}  // namespace

// Registration stands at global scope, between the two parts of the unnamed namespace, where the
// classes can still be named directly.
ENGINE_REGISTER_COMPONENT(RecordedScreen) {}
ENGINE_REGISTER_COMPONENT(OtherScreen) {}
ENGINE_REGISTER_COMPONENT(RecordedCover) {}

namespace {

using Log = std::vector<std::string>;

class Navigation : public ::testing::Test {
 protected:
  Navigation() {
    g_Log.clear();
    world.Frame();
  }
  // The calls made over the next half second, and then a fresh log.
  Log Run(int frames = 30) {
    world.RunFrames(frames);
    // Returns the entries and empties the log in one step, so the next expectation covers just
    // what happens after this point.
    return std::exchange(g_Log, {});
  }
  // Has to be called before a load that should be covered. Tests that skip it see screen callbacks
  // alone.
  void AddCover() { nav->UIChangeAnimation = world.CreateUINode("Cover", nav->node())->AddComponent<RecordedCover>(); }

  engine::World world{std::make_unique<engine::SimulatedClock>(1.0 / 60.0)};
  ViewControllerNav* nav = world.CreateUINode("DisplayControllerRoot")->AddComponent<ViewControllerNav>();
};

TEST_F(Navigation, LoadAndReplaceRunTheCallbacksInsideTheTransition) {
  AddCover();
  auto* a = nav->LoadDisplay<RecordedScreen>();
  EXPECT_EQ(a->viewId(), "RecordedScreen");
  EXPECT_EQ(a->node()->parent(), nav->node());
  // The cover is closed and in its loading phase before the screen prepares, and it opens after
  // DidLoadView, so the user does not see a half-built view.
  EXPECT_EQ(Run(), (Log{"cover", "loading", "RecordedScreen.WillLoadView", "RecordedScreen.DidLoadView", "uncover",
                        "RecordedScreen.OnLoadedViewEnd"}));
  auto* b = nav->LoadDisplay<OtherScreen>();
  EXPECT_EQ(nav->GetPeek(), b);
  // The old screen hides before the new one prepares. In a replacement it gets no DidHideView,
  // unlike when going back or releasing everything.
  EXPECT_EQ(Run(), (Log{"cover", "loading", "RecordedScreen.WillHideView", "OtherScreen.WillLoadView",
                        "OtherScreen.DidLoadView", "uncover", "OtherScreen.OnLoadedViewEnd",
                        "RecordedScreen.OnViewDelete"}));  // 0.4 s after it was marked
  // OnViewDelete has already run for this screen, but the object stayed registered. The call
  // returns it again instead of creating a third entry in m_Displays.
  EXPECT_EQ(nav->LoadDisplay<RecordedScreen>(false), a);   // the same class and id: the same screen
  EXPECT_EQ(nav->GetPeek(), a);
  EXPECT_EQ(nav->m_Displays.size(), 2u);
}

TEST_F(Navigation, WithoutTheAnimationTheSequenceStartsAHundredthOfASecondLater) {
  AddCover();
  // False skips the cover although one is installed, so none of its phases appear in the log.
  nav->LoadDisplay<RecordedScreen>(false);
  EXPECT_TRUE(g_Log.empty());
  EXPECT_EQ(Run(),
            (Log{"RecordedScreen.WillLoadView", "RecordedScreen.DidLoadView", "RecordedScreen.OnLoadedViewEnd"}));
}

TEST_F(Navigation, PushingWithoutDeletingKeepsThePreviousScreen) {
  auto* a = nav->LoadDisplay<RecordedScreen>();
  Run();
  // The explicit id makes a second screen of a class that is already loaded. The final false keeps
  // the first one, which therefore logs neither a hide nor a delete.
  auto* second = nav->LoadDisplay<RecordedScreen>("second", true, {}, false);
  EXPECT_NE(second, a);  // two ids, two screens
  EXPECT_EQ(Run(), (Log{"second.WillLoadView", "second.DidLoadView", "second.OnLoadedViewEnd"}));
  // Positions count from the bottom of the stack, so the newest screen has the highest index.
  EXPECT_EQ(nav->GetIndex(a), 0);
  EXPECT_EQ(nav->GetIndex(second), 1);
  EXPECT_EQ(nav->FindDisplay<RecordedScreen>("second"), second);
  EXPECT_EQ(nav->FindDisplay<OtherScreen>(), nullptr);  // exact class only
}

TEST_F(Navigation, GoingBackDeletesTheTopAndWakesTheOneBelow) {
  nav->LoadDisplay<RecordedScreen>();
  nav->LoadDisplay<OtherScreen>();
  // A full second lets both loads finish and the first screen's delayed deletion run, so going
  // back starts from a settled stack.
  Run(60);
  nav->GoBackToPreDC();
  // The screen below had its view deleted when it was replaced, so it goes through the whole
  // loading sequence again instead of just reappearing.
  EXPECT_EQ(Run(60),
            (Log{"OtherScreen.WillHideView", "OtherScreen.DidHideView", "OtherScreen.OnViewDelete",
                 "RecordedScreen.WillLoadView", "RecordedScreen.DidLoadView", "RecordedScreen.OnLoadedViewEnd"}));
  EXPECT_EQ(nav->m_Stack.size(), 1u);
}

TEST_F(Navigation, AScreenPendingDeletionIsDeletedBeforeItLoadsAgain) {
  nav->LoadDisplay<RecordedScreen>();
  // Two frames are enough for the start delay of 0.01 s but far too short for the 0.4 s deletion
  // delay, so the first screen is still waiting to be deleted when it is asked for again.
  Run(2);
  nav->LoadDisplay<OtherScreen>();
  EXPECT_EQ(Run(2), (Log{"RecordedScreen.WillHideView", "OtherScreen.WillLoadView", "OtherScreen.DidLoadView",
                         "OtherScreen.OnLoadedViewEnd"}));
  nav->LoadDisplay<RecordedScreen>();  // marked for deletion a moment ago
  // The delete comes first, so the old view is not removed later from under the freshly loaded
  // one. OtherScreen then gets its own delayed delete at the end.
  EXPECT_EQ(Run(60), (Log{"RecordedScreen.OnViewDelete", "OtherScreen.WillHideView", "RecordedScreen.WillLoadView",
                          "RecordedScreen.DidLoadView", "RecordedScreen.OnLoadedViewEnd", "OtherScreen.OnViewDelete"}));
}

TEST_F(Navigation, DidLoadViewWaitsForTheLaterOfLoadingAndPreparation) {
  AddCover();
  // The init callback runs before WillLoadView, so `hold` is already set when the screen decides
  // whether to complete.
  auto* a = nav->LoadDisplay<RecordedScreen>([](RecordedScreen* s) { s->hold = true; }, true);
  EXPECT_EQ(Run(), (Log{"cover", "loading", "RecordedScreen.WillLoadView"}));
  // The cover's loading phase ended long ago, so the screen's own completion is the later of the
  // two and releases the rest.
  a->held(a);
  EXPECT_EQ(Run(), (Log{"RecordedScreen.DidLoadView", "uncover", "RecordedScreen.OnLoadedViewEnd"}));
}

TEST_F(Navigation, AFailingInitCallbackDoesNotStallTheSwitchAndReleaseAllClosesEverything) {
  // The exception from the callback stays inside navigation: it does not reach the caller or the
  // frame loop, and the screen loads as usual.
  nav->LoadDisplay<RecordedScreen>([](RecordedScreen*) { throw std::runtime_error("no data"); }, true);
  EXPECT_EQ(Run(),
            (Log{"RecordedScreen.WillLoadView", "RecordedScreen.DidLoadView", "RecordedScreen.OnLoadedViewEnd"}));
  nav->ReleaseAll();
  // A single frame is enough here, so the views are deleted without the 0.4 s wait of a
  // replacement.
  EXPECT_EQ(Run(1), (Log{"RecordedScreen.WillHideView", "RecordedScreen.DidHideView", "RecordedScreen.OnViewDelete"}));
  EXPECT_EQ(nav->GetPeek(), nullptr);
}

}  // namespace
