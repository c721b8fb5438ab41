/*
 * Opens the result panel with given level data and checks the stars, sounds, texts and buttons.
 * Open runs one frame, which fills the panel and lights the first earned star; the others follow
 * as the test runs more frames of 0.05 s. The button tests read the levels the test game recorded
 * as entered, and the reward test reads the user's coins.
 */
#include "Common/AudioController.h"
#include "SingleGame/ResultUIViewController.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/ParticleSystem.h"
#include "game/SingleGame/ScreenTestGame.h"

#include <string>

namespace {

using screen_testing::ScreenTest;

class ResultScreen : public ScreenTest {
 protected:
  // On a navigator of its own, as over a fresh level.
  ResultUIViewController* Open(const PersonalResultPanelData& data) {
    auto* own = engine::Node::Create("BattleSceneNav")->AddComponent<ViewControllerNav>();
    ResultUIViewController* screen = own->LoadDisplay<ResultUIViewController>();
    // The data has to be in place before the frame below, whose view callbacks show it.
    screen->m_Data = data;
    world.Frame();  // the navigator's 0.01 s step runs the view callbacks
    return screen;
  }
  ResultSceneUI* panel(ResultUIViewController* screen) { return screen->m_PersonalResultPanel.get(); }
  // Whether each star copy under the row shows its icon, in order.
  static std::vector<bool> Lit(ResultSceneUI* p) {
    // Hidden children and those without a Star are left out, so an empty result means no star is
    // shown, while three false values mean three dark ones.
    std::vector<bool> lit;
    for (const auto& child : p->starParent->node()->children())
      if (auto* star = child->GetComponent<Star>(); star && child->activeSelf())
        lit.push_back(star->starIcon->activeSelf());
    return lit;
  }
  // The run sounds playing now: name and volume.
  static std::vector<std::pair<std::string, float>> Sounds() {
    // Sources that are gone or hold no clip are skipped.
    std::vector<std::pair<std::string, float>> out;
    for (const auto& source : AudioController::instance()->activeList)
      if (source && source->clip()) out.emplace_back(source->clip()->name(), source->volume());
    return out;
  }
};

TEST_F(ResultScreen, AWinLightsEarnedStarsAThirdOfASecondApartAndPlaysTheWinSound) {
  ResultUIViewController* screen = Open({.win = true, .coin = 37.5f, .level = 12, .star = 3});
  ResultSceneUI* p = panel(screen);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->winGo->activeSelf());
  EXPECT_FALSE(p->loseGo->activeSelf());
  EXPECT_EQ(p->levelText->text(), "level12");
  EXPECT_EQ(p->addScoreText->text(), "37.5");
  EXPECT_EQ(Sounds(), (std::vector<std::pair<std::string, float>>{{"sound_win", 0.45f}}));
  EXPECT_EQ(Lit(p), (std::vector<bool>{true, false, false}));
  // The shown stars begin at the row's second child, so star i is child i + 1. The search includes
  // inactive nodes, as a sparkle may not be switched on yet.
  auto sparkle = [&](int i) {
    return p->starParent->node()->children()[i + 1]->GetComponentInChildren<engine::ParticleSystem>(true);
  };
  EXPECT_FALSE(sparkle(0)->isPlaying());
  world.RunFrames(5);  // 0.25 s: the first star's sparkle follows it by 0.2 s
  EXPECT_EQ(Lit(p), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(sparkle(0)->isPlaying());
  EXPECT_FALSE(sparkle(1)->isPlaying());
  world.RunFrames(2);  // 0.35 s
  EXPECT_EQ(Lit(p), (std::vector<bool>{true, true, false}));
  world.RunFrames(6);  // 0.65 s
  EXPECT_EQ(Lit(p), (std::vector<bool>{true, true, true}));
}

TEST_F(ResultScreen, AWinWithoutStarsShowsThreeDarkOnesAndALossShowsNone) {
  struct Case {
    bool win;
    int star;
    std::vector<bool> lit;
    const char* sound;
    float volume;
  };
  // Every finished level is booked with three stars, a lost one too: the panel shows none for it.
  for (const Case& c :
       {Case{true, 0, {false, false, false}, "sound_win", 0.45f}, Case{false, 3, {}, "sound_lose", 1.0f}}) {
    SCOPED_TRACE(c.win ? "won" : "lost");
    ResultSceneUI* p = panel(Open({.win = c.win, .coin = 40, .level = 3, .star = c.star}));
    // Only the newest sound is compared, because the one from the case before may still be in the
    // list.
    EXPECT_EQ(Sounds().back(), (std::pair<std::string, float>{c.sound, c.volume}));
    // 20 frames make a full second, longer than three earned stars need to light, so a star lit
    // late by mistake would be seen.
    world.RunFrames(20);
    EXPECT_EQ(p->winGo->activeSelf(), c.win);
    EXPECT_EQ(p->loseGo->activeSelf(), !c.win);
    EXPECT_EQ(Lit(p), c.lit);
    EXPECT_EQ(p->addScoreText->text(), "40");
  }
}

TEST_F(ResultScreen, RetryReplaysTheLevelAndNextEntersTheFollowingOneWrappingAfterTheLast) {
  struct Case {
    const char* button;
    int counter;
    int entered;
  };
  // "Back" enters the same level as "Again". The counter may run past the last level: kLevels + 3
  // replays level 3, and "Next" at kLevels goes to 1.
  for (const Case& c : {Case{"Again", 4, 4}, Case{"Back", 4, 4}, Case{"Next", 4, 5}, Case{"Next", kLevels, 1},
                        Case{"Again", kLevels + 3, 3}}) {
    SCOPED_TRACE(std::string(c.button) + " at " + std::to_string(c.counter));
    Game::set_s_CurLevel(c.counter);
    // Cleared for each case, so that the check below also proves that one click enters exactly one
    // level.
    game->entered.clear();
    ResultUIViewController* screen = Open({.win = true, .level = c.counter, .star = 3});
    Click(panel(screen)->node()->Find(std::string("Card/") + c.button));
    EXPECT_EQ(game->entered, std::vector<int>{c.entered});
  }
}

TEST_F(ResultScreen, TheCoinRewardPaysTenTimesTheLevelsCoins) {
  ResultUIViewController* screen = Open({.win = true, .coin = 5, .level = 1, .star = 3});
  // The 105 includes the level's 5. Ten times 5 is 50, so the reward adds the missing 45 and ends
  // at 150, not 155.
  game->user()->UpdateCoin(105, false);  // the battle screen booked the level's 5 already
  screen->OnAdMulti();
  EXPECT_FLOAT_EQ(game->user()->coin(), 150);
  EXPECT_EQ(panel(screen)->addScoreText->text(), "50");
  EXPECT_FLOAT_EQ(screen->m_Data.coin, 50);
}

}  // namespace
