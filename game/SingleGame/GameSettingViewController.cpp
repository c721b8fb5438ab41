/*
 * Connects the settings panel to the settings store, with m_SettingPanelData as the screen's
 * working copy of what the panel shows. Loading fills the copy and hands it to the panel; the
 * toggle callbacks then update both copy and store. A language choice leaves the copy alone until
 * the player confirms a restart, so cancelling can redraw the panel from it.
 */
#include "SingleGame/GameSettingViewController.h"

#include "Common/AudioController.h"
#include "Common/Localization.h"
#include "Common/ResourceManager.h"
#include "GameCommon/NoticePanelData.h"
#include "SingleGame/BattleController.h"
#include "SingleGame/BattleSceneViewController.h"
#include "SingleGame/Game.h"
#include "UtilityShared/GameDebug.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"

#include <fmt/format.h>

ENGINE_REGISTER_COMPONENT(GameSettingViewController) {
  ENGINE_FIELD(uiTemplatePath);
  ENGINE_FIELD(m_GameSettingPanel);
}

namespace {

// Null while no game instance or settings object exists; callers then change only the working
// copy, and nothing is stored.
GameSetting* Store() {
  Game* game = Game::Instance();
  return game ? game->gameSetting() : nullptr;
}

}  // namespace

void GameSettingViewController::WillLoadView(LoadCompletion completion) {
  // The panel is made and wired to this screen once; later loads reuse it and only refresh its
  // data.
  if (!m_GameSettingPanel) {
    m_GameSettingPanel = ResourceManager::Load<SettingPanel>(uiTemplatePath).Instantiate(node());
    if (m_GameSettingPanel) {
      m_GameSettingPanel->SetViewController(this);
      m_GameSettingPanel->set_uiSettingListener(this);
    }
  }
  if (GameSetting* store = Store()) {
    m_SettingPanelData.musicOn = store->bgMusic();
    m_SettingPanelData.soundOn = store->soundEffect();
    m_SettingPanelData.TestingMode = store->testingMode();
  }
  m_SettingPanelData.languageType = Localization::language();
  if (m_GameSettingPanel) m_GameSettingPanel->Init(m_SettingPanelData);
  if (completion) completion(this);
}

void GameSettingViewController::WillHideView() {
  if (m_GameSettingPanel) m_GameSettingPanel->PlayHideAnim();
}

void GameSettingViewController::OnViewDelete() {
  ViewController::OnViewDelete();
  if (m_GameSettingPanel) world().Destroy(m_GameSettingPanel->node());
}

void GameSettingViewController::OnMusicToggle(bool isOn) {
  GameDebug::Log(fmt::format("设置音乐开关：{0}", str::Of(isOn)));
  // A repeated report of the same state stops here, so it neither writes the store nor requests
  // the music again.
  if (isOn == m_SettingPanelData.musicOn) return;
  m_SettingPanelData.musicOn = isOn;
  // The setting is stored before the music is requested below, so it already reads as on by then.
  if (GameSetting* store = Store()) store->set_bgMusic(isOn);
  if (isOn) BattleSceneViewController::PlayMusic(ResourceManager::homeSceneMusic);
}

void GameSettingViewController::OnSoundToggle(bool isOn) {
  GameDebug::Log(fmt::format("设置音效开关：{0}", str::Of(isOn)));
  m_SettingPanelData.soundOn = isOn;
  if (GameSetting* store = Store()) store->set_soundEffect(isOn);
}

void GameSettingViewController::OnLanguageType(int type) {
  // The working copy still holds the language in use, so picking that one again asks nothing.
  if (type != static_cast<int>(m_SettingPanelData.languageType)) ShowRestartNotice(static_cast<LanguageType>(type));
}

void GameSettingViewController::OnTestMode(bool isOn) {
  m_SettingPanelData.TestingMode = isOn;
  if (GameSetting* store = Store()) store->set_testingMode(isOn);
}

void GameSettingViewController::ShowRestartNotice(LanguageType language) {
  Game* game = Game::Instance();
  NoticePanel* notice = game ? game->noticePanel() : nullptr;
  if (!notice) return;
  const Localization& texts = Localization::instance();
  // The notice panel belongs to the game shell and can outlast this screen, so the callbacks hold
  // a Ref and test it before use.
  engine::Ref<GameSettingViewController> self(this);
  notice->Init(NoticePanelData(
      texts.GetValue("news"), texts.GetValue("setting_panel_restart_content"), texts.GetValue("confirm"),
      texts.GetValue("cancel"),
      [self, language] {
        Localization::set_language(language);
        // The choice must be on disk before the process ends.
        engine::prefs::Default().Save();
        // If the screen has gone by the time the player confirms, the language is still saved, but
        // no quit is requested from here.
        if (self) self->world().RequestQuit();
      },
      [self] {
        // The copy was never given the new language, so this puts the panel's selection back to
        // the current one.
        if (self && self->m_GameSettingPanel) self->m_GameSettingPanel->Init(self->m_SettingPanelData);
      }));
}

void GameSettingViewController::OnClickClose() {
  auto* battleScene = node()->GetComponentInParent<BattleSceneViewController>();
  // Stays null when the screen was opened outside a battle screen, which leads to the fresh load
  // below, as does a level that has ended.
  BattleController* level = battleScene ? battleScene->battleController() : nullptr;
  if (level && level->state() != BattleController::State_End) {
    // The HUD went when this screen opened: the battle screen builds and wires it again.
    battleScene->CreateUI();
    return;
  }
  // The level counter is not advanced here, so this enters the level it already points to.
  if (Game* game = Game::Instance()) game->LoadCurLevelGame(true);
}
