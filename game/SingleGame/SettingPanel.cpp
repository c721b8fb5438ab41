/*
 * Connects the settings panel's controls to whoever listens for setting changes. Start binds the
 * switches and the close button, while Init copies in the current values and puts them on the
 * switches and the language group. A player's change travels from a control's callback to an On...
 * method and on to the listener, which is looked up again each time. The panel neither applies nor
 * stores a setting itself, and closing is passed to its view controller.
 */
#include "SingleGame/SettingPanel.h"

#include "Common/Localization.h"
#include "SingleGame/GameSettingViewController.h"
#include "UtilityShared/GameDebug.h"
#include "engine/core/ReflectionJson.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"

ENGINE_REGISTER_COMPONENT(SettingPanel) {
  f("gameIdText", &SettingPanel::gameIdText);
  f("settingNoticeText", &SettingPanel::settingNoticeText);
  f("musicPanelToggle", &SettingPanel::musicPanelToggle);
  f("soundPanelToggle", &SettingPanel::soundPanelToggle);
  f("languageTogglesGroup", &SettingPanel::languageTogglesGroup);
  f("bingingBtn", &SettingPanel::bingingBtn);
  f("reviewBtn", &SettingPanel::reviewBtn);
  f("shareRewardGo", &SettingPanel::shareRewardGo);
  f("shareRewardText", &SettingPanel::shareRewardText);
  f("closeBtn", &SettingPanel::closeBtn);
}

// A missing key reads as 0, so the guide counts as not yet shown until a positive number is
// stored.
bool SettingPanel::s_ShowedShareGuide() { return engine::prefs::Default().GetInt(ShareGuideKey, 0) > 0; }

void SettingPanel::Start() {
  PanelCommon::Start();
  // The callbacks capture this reference instead of a bare this and test it on each call, so one
  // that fires after the panel is gone does nothing.
  engine::Ref<SettingPanel> self(this);
  if (musicPanelToggle)
    musicPanelToggle->onToggleValue = [self](bool on) {
      if (self) self->OnMusicToggle(on);
    };
  if (soundPanelToggle)
    soundPanelToggle->onToggleValue = [self](bool on) {
      if (self) self->OnSoundToggle(on);
    };
  // An empty key names no text: the authored notice stays.
  if (settingNoticeText && !settingNotice.empty())
    settingNoticeText->SetText(Localization::instance().GetValue(settingNotice));
  // Hides the whole share area, two levels above the reward node; with fewer ancestors nothing is
  // hidden.
  if (shareRewardGo) {
    engine::Transform* area = shareRewardGo->transform()->parent();
    if (area) area = area->parent();
    if (area) area->node()->SetActive(false);
  }
  if (closeBtn)
    if (auto* button = closeBtn->GetComponent<engine::Button>())
      button->onClick.AddListener([self] {
        if (self) self->OnClickClose();
      });
}

// Can be called again to show new values: the stored copy, the switches and the language group's
// callback are all set anew.
void SettingPanel::Init(const SettingPanelData& data) {
  m_SettingPanelData = data;
  if (musicPanelToggle) musicPanelToggle->set_isOn(data.musicOn);
  if (soundPanelToggle) soundPanelToggle->set_isOn(data.soundOn);
  if (languageTogglesGroup) {
    engine::Ref<SettingPanel> self(this);
    languageTogglesGroup->Init(
        [self](int type) {
          if (self) self->OnLanguageSelect(type);
        },
        static_cast<int>(data.languageType));
  }
}

// With no listener the change is dropped here and the switch keeps its new position.
void SettingPanel::OnMusicToggle(bool isOn) {
  if (UISettingListener* l = uiSettingListener.get()) l->OnMusicToggle(isOn);
}

void SettingPanel::OnSoundToggle(bool isOn) {
  if (UISettingListener* l = uiSettingListener.get()) l->OnSoundToggle(isOn);
}

void SettingPanel::OnTestingModeToggle(bool isOn) {
  if (UISettingListener* l = uiSettingListener.get()) l->OnTestMode(isOn);
}

void SettingPanel::OnLanguageSelect(int type) {
  GameDebug::Log("OnLanguageSelect:" + std::string(LanguageTypeName(m_SettingPanelData.languageType)));
  if (UISettingListener* l = uiSettingListener.get()) l->OnLanguageType(type);
}

void SettingPanel::OnClickShare() { GameDebug::Log("OnClickShare !"); }

void SettingPanel::OnClickWebsite() { GameDebug::Log("OnClickWebsite !"); }

// Returns true only for Cancel, even when the close request finds no matching controller; other
// keys return false and have no effect here.
bool SettingPanel::OnMenuKey(engine::MenuKey key) {
  if (key != engine::MenuKey::Cancel) return false;
  OnClickClose();
  return true;
}

// Only a GameSettingViewController can close the panel; under another controller, or none, the
// click does nothing.
void SettingPanel::OnClickClose() {
  if (auto* controller = dynamic_cast<GameSettingViewController*>(m_Controller.get())) controller->OnClickClose();
}
