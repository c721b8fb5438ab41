#pragma once
// The settings screen: fills the panel from the settings store and the language, writes the
// player's changes back, and asks before a language change (which takes a restart).
#include "Common/ViewController.h"
#include "SingleGame/SettingPanel.h"
#include "SingleGame/SettingPanelData.h"
#include "SingleGame/UISettingListener.h"

#include <string>

class GameSettingViewController : public ViewController, public UISettingListener {
  ENGINE_COMPONENT(GameSettingViewController, ViewController)
 public:
  SettingPanelData m_SettingPanelData;
  std::string uiTemplatePath = "Scene/Home/UI/SettingPanel/SettingPanel";
  engine::Ref<SettingPanel> m_GameSettingPanel;

  void WillLoadView(LoadCompletion completion) override;
  void WillHideView() override;
  void OnViewDelete() override;

  void OnMusicToggle(bool isOn) override;
  void OnSoundToggle(bool isOn) override;
  void OnLanguageType(int type) override;
  void OnTestMode(bool isOn) override;
  void ShowRestartNotice(LanguageType language);
  // Back to the level: its HUD while it runs, else the current level afresh.
  void OnClickClose();
};
