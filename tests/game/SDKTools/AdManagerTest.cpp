/*
 * Drives an ad manager over fake networks that answer nothing by themselves. A test asks the
 * manager for an ad, reads the request in the shared call log, then plays the network's part by
 * invoking the handler that the manager hung on the fake. The outcome shows in the current index,
 * in the next load request and in the caller's callbacks, which append to a list. Time is
 * simulated at a quarter of a second a frame, so long waits cost little.
 */
#include "SDKTools/AdManager.h"
#include "engine/base/Paths.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An ad network that writes down what it is asked, in one log shared by all networks.
class FakeAdController : public AdController {
 public:
  // The log is held by reference, so the vector must outlive the network; the fixture declares it
  // ahead of the fakes and the manager for that reason.
  FakeAdController(int id, std::vector<std::string>& log) : m_id(id), m_log(log) {}
  void Init() override { Note("Init"); }
  void LoadVideoAd() override { Note("LoadVideoAd"); }
  void PlayVideoAd() override { Note("PlayVideoAd"); }
  void LoadInterstitialAd() override { Note("LoadInterstitialAd"); }
  void ShowInterstitialAd() override { Note("ShowInterstitialAd"); }
  void HideInterstitialAd() override { Note("HideInterstitialAd"); }
  void ShowBanner() override { Note("ShowBanner"); }
  void HideBanner() override { Note("HideBanner"); }
  void Release() override { Note("Release"); }
  bool IsVideoReady() const override { return true; }
  bool IsInterstitialReady() const override { return true; }
  void LoadBanner() override { Note("LoadBanner"); }

 private:
  void Note(const char* what) { m_log.push_back(std::to_string(m_id) + " " + what); }
  int m_id;
  std::vector<std::string>& m_log;
};

class Ads : public ::testing::Test {
 protected:
  // With 0.25 s a frame, four frames make one second of game time.
  Ads() : world(std::make_unique<engine::SimulatedClock>(0.25)) {
    // The data directory is set before the preference store is reset, so that stored indices
    // belong to this test's own temporary directory.
    engine::paths::SetUserDataDir(dir.path());
    engine::prefs::ResetDefault();
  }
  // The body runs before the members are destroyed, so the store is dropped while the temporary
  // directory still exists.
  ~Ads() override { engine::prefs::ResetDefault(); }

  // A manager over `count` fake networks, every kind starting at `index`.
  AdManager& Make(int count, int index) {
    std::vector<std::shared_ptr<AdController>> list;
    for (int i = 0; i < count; ++i) {
      auto c = std::make_shared<FakeAdController>(i, calls);
      // The test and the manager share ownership of the same object, so a network can still be
      // called after the manager is gone.
      fakes.push_back(c);
      list.push_back(c);
    }
    manager = std::make_unique<AdManager>(std::move(list));
    // This must precede Init, which settles the starting indices; the fixed answer replaces
    // chance.
    manager->randomIndex = [index](int) { return index; };
    manager->Init();
    // Calls made during Init are dropped, so a test sees just the requests it caused itself.
    calls.clear();
    return *manager;
  }

  testing_support::TempDir dir;
  engine::World world;
  testing_support::LogCapture log;
  std::vector<std::string> calls;
  std::vector<std::shared_ptr<FakeAdController>> fakes;
  std::unique_ptr<AdManager> manager;
  std::vector<std::string> outcomes;
};

// The next index is the current one plus one, wrapped at the count: 2 of 3 goes to 0, 0 of 3 goes
// to 1, and a single network follows itself.
TEST_F(Ads, EveryVideoOutcomeMovesToTheNextNetwork) {
  struct Case {
    int count, index, next;
  } cases[] = {{1, 0, 0}, {3, 2, 0}, {3, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " networks from " << c.index);
    auto& ads = Make(c.count, c.index);
    ads.LoadVideoAd();
    ads.PlayVideoAd([] {}, [] {}, [](const std::string&) {});
    fakes[static_cast<std::size_t>(c.index)]->onVideoAdFailedToShow("no fill");
    EXPECT_EQ(ads.curVideoIndex(), c.next);
    EXPECT_EQ(calls.back(), std::to_string(c.next) + " LoadVideoAd");
    // The new network now carries the manager's handlers; the old one (when another) none.
    EXPECT_TRUE(fakes[static_cast<std::size_t>(c.next)]->onVideoPlaySuc);
    if (c.next != c.index) {
      EXPECT_FALSE(fakes[static_cast<std::size_t>(c.index)]->onVideoPlaySuc);
    }
    // Make appends to this list, so without the clear the indices of the next case would reach
    // networks of the previous manager.
    fakes.clear();
  }
}

TEST_F(Ads, ARewardThenACloseRunsTheRewardOnceAndNeverTheSkip) {
  auto& ads = Make(2, 0);
  ads.LoadVideoAd();
  ads.PlayVideoAd([&] { outcomes.push_back("suc"); }, [&] { outcomes.push_back("skip"); },
                  [&](const std::string& m) { outcomes.push_back("fail " + m); });
  auto& first = *fakes[0];
  // The handler is copied first, because moving on after an outcome takes the handlers off the old
  // network and the member could be empty by the time of the close.
  auto close = first.onVideoAdClosed;
  first.onVideoPlaySuc("10 coins");
  close();  // the close that follows the reward, through the handler the network held
  EXPECT_EQ(outcomes, std::vector<std::string>{"suc"});
}

TEST_F(Ads, AVideoWithoutAnswerTimesOutOnTheGameClock) {
  auto& ads = Make(2, 0);
  ads.PlayVideoAd([&] { outcomes.push_back("suc"); }, nullptr, nullptr);
  world.RunFrames(116);  // 29 s
  EXPECT_EQ(ads.curVideoIndex(), 0);
  // 124 frames in all make 31 s, so the time limit lies above 29 s and no later than 31 s.
  world.RunFrames(8);
  EXPECT_EQ(ads.curVideoIndex(), 1);
  EXPECT_EQ(log.texts(), std::vector<std::string>{"播放广告没有返回"});
  EXPECT_TRUE(outcomes.empty());

  ads.PlayVideoAd(nullptr, nullptr, nullptr);
  fakes[1]->onVideoPlaySuc("reward");  // answered: the check later finds an outcome
  world.RunFrames(124);
  // The reward itself moved 1 to 0. A timeout on top would have moved the index on to 1 and added
  // a second log line, although 31 s have passed again.
  EXPECT_EQ(ads.curVideoIndex(), 0);
  EXPECT_EQ(log.texts().size(), 1u);
}

TEST_F(Ads, AnInterstitialThatSucceedsAndClosesRunsOnlyTheSuccess) {
  auto& ads = Make(2, 1);
  ads.LoadInterstitialAd();
  ads.ShowInterstitialAd([&] { outcomes.push_back("suc"); }, [&] { outcomes.push_back("skip"); }, nullptr);
  // Copied for the same reason as a video's close handler: the success comes first and moves on to
  // another network.
  auto close = fakes[1]->onInterstitialAdClosed;
  fakes[1]->onInterstitialAdSuc("");
  close("");
  EXPECT_EQ(outcomes, std::vector<std::string>{"suc"});
  EXPECT_EQ(ads.curInterstitialIndex(), 1);  // 1 -> 0 -> 1: two outcomes, two moves
  EXPECT_EQ(calls, (std::vector<std::string>{"1 LoadInterstitialAd", "1 ShowInterstitialAd", "0 LoadInterstitialAd",
                                             "1 LoadInterstitialAd"}));
}

TEST_F(Ads, ABannerIndexPastTheListIsFoldedBackAndRemembered) {
  auto& ads = Make(2, 0);
  // Index 5 over two networks folds to 5 % 2 = 1, so network 1 shows the banner; its success then
  // moves the index to (1 + 1) % 2 = 0.
  ads.set_curBannerIndex(5);
  ads.ShowBanner();
  EXPECT_EQ(log.texts(), std::vector<std::string>{"out of range,curBannerIndex:5   m_AdControllers.Count:2"});
  EXPECT_EQ(calls, std::vector<std::string>{"1 ShowBanner"});
  fakes[1]->onBannerShowSuc("");
  EXPECT_EQ(ads.curBannerIndex(), 0);
  EXPECT_EQ(calls.back(), "0 LoadBanner");
  engine::prefs::ResetDefault();
  EXPECT_EQ(AdManager().curBannerIndex(), 0);  // kept across restarts
}

TEST_F(Ads, WithoutNetworksNothingIsShownAndEveryRequestIsReported) {
  AdManager ads;
  ads.Init();
  EXPECT_EQ(ads.curBannerIndex(), 0);
  EXPECT_EQ(ads.curVideoIndex(), 0);
  ads.ShowBanner();
  ads.PlayVideoAd([&] { outcomes.push_back("suc"); }, nullptr, nullptr);
  ads.ShowInterstitialAd(nullptr, nullptr, nullptr);
  // The video and the interstitial request leave one line each, while the banner request leaves
  // none.
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"out of range,m_CurVideoIndex:0   m_AdControllers.Count:0",
                                                   "out of range,m_CurInterstitialIndex:0   m_AdControllers.Count:0"}));
  EXPECT_TRUE(outcomes.empty());
}

TEST_F(Ads, HandlersLeftOnANetworkOutliveTheManagerHarmlessly) {
  Make(1, 0).LoadVideoAd();
  auto reward = fakes[0]->onVideoPlaySuc;
  manager.reset();
  // Cleared after the manager is destroyed, so that a call found below can come from the late
  // reward alone.
  calls.clear();
  reward("late");
  EXPECT_TRUE(calls.empty());
}

}  // namespace
