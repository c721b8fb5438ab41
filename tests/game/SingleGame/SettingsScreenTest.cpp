/*
 * Drives the settings screen through its own toggles and buttons and checks what comes out: stored
 * preferences, the home music, the language notice, the quit request and what the level's
 * navigator shows. The tests open the screen on a navigator and run frames before looking, because
 * the panel needs time to settle. Most use the fixture's navigator; the close test builds a stub
 * level for each controller state and uses that level's navigator instead. Preferences and
 * localization are reset by the fixture, so a test starts with nothing stored.
 */
#include "Common/AudioController.h"
#include "Common/Localization.h"
#include "GameCommon/GameSetting.h"
#include "SingleGame/BattleController.h"
#include "SingleGame/BattleMainUI.h"
#include "SingleGame/BattleSceneViewController.h"
#include "SingleGame/BattleUIViewController.h"
#include "SingleGame/GameSettingViewController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ReflectionJson.h"
#include "game/SingleGame/ScreenTestGame.h"

#include <string>

namespace {

using screen_testing::ScreenTest;

// A level screen without a level: the settings screen only asks it for its controller and navigator.
class StubBattleScreen : public BattleSceneViewController {
  ENGINE_COMPONENT(StubBattleScreen, BattleSceneViewController)
 public:
  // The close test assigns m_Controller by hand, so none is made here.
  BattleController* NewBattleController() override { return nullptr; }
  void InitBattle(std::shared_ptr<BattleData>, std::int64_t) override {}
};
ENGINE_REGISTER_COMPONENT(StubBattleScreen, "ScreenTestBattleScreen") {}

class SettingsScreen : public ScreenTest {
 protected:
  // Two frames are only 0.1 s, so the panel is still settling on return. Tests that change the
  // language must run more frames first.
  GameSettingViewController* Open(ViewControllerNav* on) {
    GameSettingViewController* screen = on->LoadDisplay<GameSettingViewController>();
    world.RunFrames(2);
    return screen;
  }
  GameSettingViewController* Open() { return Open(nav); }
  // Paths start below the panel's Card node: "Music/Switch" is looked up as "Card/Music/Switch".
  // The path must exist, since Toggle uses the node without a check.
  static engine::Node* Find(GameSettingViewController* screen, const std::string& path) {
    return screen->m_GameSettingPanel->node()->Find("Card/" + path);
  }
  static engine::Toggle* Toggle(GameSettingViewController* screen, const std::string& path) {
    return Find(screen, path)->GetComponent<engine::Toggle>();
  }
  // The order is EN, CN, TC, so {true, false, false} means only English is on.
  static std::vector<bool> Languages(GameSettingViewController* screen) {
    std::vector<bool> on;
    for (const char* name : {"EN", "CN", "TC"})
      on.push_back(Toggle(screen, std::string("Language/Toggles/") + name)->isOn());
    return on;
  }
  // -1 marks a key that was never stored, which keeps it apart from a stored 0 for off.
  static int Stored(const std::string& key) { return engine::prefs::Default().GetInt(key, -1); }
  NoticePanel* notice() { return game->noticePanel(); }
};

TEST_F(SettingsScreen, AFreshInstallShowsMusicOffSoundOnAndTheCurrentLanguage) {
  GameSettingViewController* screen = Open();
  ASSERT_TRUE(screen->m_GameSettingPanel);
  EXPECT_FALSE(Toggle(screen, "Music/Switch")->isOn());
  EXPECT_TRUE(Toggle(screen, "Sound/Switch")->isOn());
  EXPECT_EQ(Languages(screen), (std::vector<bool>{true, false, false}));
  // The notice keeps its authored text: the empty key looks nothing up.
  EXPECT_EQ(screen->m_GameSettingPanel->settingNoticeText->text(), "A new language takes effect after a restart.");
  // texts() returns error lines by default, so other levels do not fail this. The fixture cleared
  // the log before the screen opened.
  EXPECT_EQ(log.texts(), std::vector<std::string>{});
}

TEST_F(SettingsScreen, TheSwitchesAreStoredAndMusicOnStartsTheHomeMusic) {
  GameSettingViewController* screen = Open();
  SettingPanelToggle* music = screen->m_GameSettingPanel->musicPanelToggle.get();
  music->toggle->SetIsOn(true);
  world.RunFrames(5);
  EXPECT_EQ(Stored(GameSetting::BgMusicKey), 1);
  AudioController* audio = AudioController::instance();
  ASSERT_TRUE(audio->musicSource);
  EXPECT_EQ(audio->musicSource->clip()->name(), "pw_home_01");
  EXPECT_TRUE(audio->musicSource->isPlaying());
  // Compared exactly, not within a tolerance: after five frames (0.25 s) the handle must sit on
  // onPos itself.
  EXPECT_EQ(music->handle->rectTransform()->anchoredPosition().x, music->onPos);
  EXPECT_EQ(music->handle->sprite(), music->onSprite);

  // Both switches go off before the frames run, so the two stored zeros come from separate keys.
  music->toggle->SetIsOn(false);
  Toggle(screen, "Sound/Switch")->SetIsOn(false);
  world.RunFrames(5);
  EXPECT_EQ(Stored(GameSetting::BgMusicKey), 0);
  EXPECT_EQ(Stored(GameSetting::SoundEffectKey), 0);
  EXPECT_FALSE(audio->musicSource->isPlaying());
  EXPECT_EQ(music->handle->rectTransform()->anchoredPosition().x, music->offPos);
  EXPECT_EQ(music->handle->sprite(), music->offSprite);
}

TEST_F(SettingsScreen, AnotherLanguageAsksFirstAndCancellingPutsTheTogglesBack) {
  GameSettingViewController* screen = Open();
  // The toggles settle during the panel's first moments: a change then is not the player's.
  Toggle(screen, "Language/Toggles/CN")->SetIsOn(true);
  EXPECT_FALSE(notice()->isShowingNotice());
  // Starts the panel again from the same data after the ignored CN change. The ten frames after it
  // (0.5 s) outlast the settling time, so later changes count as the player's.
  screen->m_GameSettingPanel->Init(screen->m_SettingPanelData);
  world.RunFrames(10);

  // English is already the current language, so choosing it asks nothing.
  screen->OnLanguageType(static_cast<int>(LanguageType::EN));
  EXPECT_FALSE(notice()->isShowingNotice());

  Toggle(screen, "Language/Toggles/TC")->SetIsOn(true);
  ASSERT_TRUE(notice()->isShowingNotice());
  EXPECT_EQ(notice()->titleText->text(), Localization::instance().GetValue("news"));
  EXPECT_EQ(notice()->contentText->text(), Localization::instance().GetValue("setting_panel_restart_content"));
  EXPECT_EQ(notice()->btnRightText->text(), Localization::instance().GetValue("confirm"));
  EXPECT_EQ(notice()->btnLeftText->text(), Localization::instance().GetValue("cancel"));
  // The toggle has moved to TC before the player answers, which is why cancelling has something to
  // put back.
  EXPECT_EQ(Languages(screen), (std::vector<bool>{false, false, true}));

  // The left button is cancel. It must leave no trace: English on again, no language key written,
  // no quit requested.
  Click(notice()->leftBtnGo.get());
  EXPECT_EQ(Languages(screen), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(engine::prefs::Default().HasKey(Localization::LanguageType_Key));
  EXPECT_FALSE(world.quitRequested());
}

TEST_F(SettingsScreen, ConfirmingALanguageStoresItAndQuits) {
  GameSettingViewController* screen = Open();
  // Without this wait the change to CN would fall in the settling time and no notice would open.
  world.RunFrames(10);
  Toggle(screen, "Language/Toggles/CN")->SetIsOn(true);
  Click(notice()->rightBtnGo.get());
  // The choice is stored as the language's name, not as its enum number.
  EXPECT_EQ(engine::prefs::Default().GetString(Localization::LanguageType_Key), "CN");
  EXPECT_TRUE(world.quitRequested());
  // The language read back stays English until the tables follow the choice.
  EXPECT_EQ(Localization::language(), LanguageType::EN);
}

TEST_F(SettingsScreen, CloseReopensTheHudWhileTheLevelRunsAndReloadsTheLevelOnceItEnded) {
  // NotStarted counts as running here: only End leads to a reload.
  for (int state : {BattleController::State_NotStarted, BattleController::State_Gaming, BattleController::State_End}) {
    SCOPED_TRACE(state);
    Game::set_s_CurLevel(6);
    // The game outlives the loop's rounds, so levels recorded in an earlier round must go.
    game->entered.clear();
    auto* battle = engine::Node::Create("Battle")->AddComponent<StubBattleScreen>();
    auto* controller = engine::Node::Create("Controller", battle->node())->AddComponent<BattleController>();
    controller->set_state(state);
    battle->m_Controller = controller;
    ViewControllerNav* levelNav = battle->battleSceneNav();
    // The HUD is loaded before the settings screen, as in a running level, so that closing the
    // settings has a HUD to bring back.
    levelNav->LoadDisplay<BattleUIViewController>();
    world.RunFrames(20);
    GameSettingViewController* screen = Open(levelNav);
    world.RunFrames(20);
    // Makes sure the settings screen covers the HUD. Otherwise the check for the HUD after closing
    // could pass without the click doing anything.
    ASSERT_EQ(levelNav->GetPeek(), screen);

    Click(Find(screen, "Close"));
    world.RunFrames(20);
    if (state == BattleController::State_End) {
      // The level set above, 6, is entered exactly once; a second entry would give {6, 6} and
      // fail.
      EXPECT_EQ(game->entered, std::vector<int>{6});
    } else {
      EXPECT_TRUE(game->entered.empty());
      EXPECT_TRUE(dynamic_cast<BattleUIViewController*>(levelNav->GetPeek()));
    }
    // Removes this round's level, and the controller parented to it, before the next round builds
    // its own.
    world.DestroyImmediate(battle->node());
  }
}

}  // namespace
