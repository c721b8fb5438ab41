#pragma once
// The settings panel: music and sound switches, the language choice, and a close button.
#include "Common/PanelCommon.h"
#include "EngineUtilities/WeakListener.h"
#include "SingleGame/ListTogglesGroup.h"
#include "SingleGame/SettingPanelData.h"
#include "SingleGame/SettingPanelToggle.h"
#include "SingleGame/UISettingListener.h"

#include <string>

class SettingPanel : public PanelCommon {
  ENGINE_COMPONENT(SettingPanel, PanelCommon)
 public:
  static inline std::string settingNotice;
  static inline const std::string settingNoticeUrl;
  static inline const std::string ShareGuideKey = "ShareGuide";

  engine::Ref<engine::Text> gameIdText;
  engine::Ref<engine::Text> settingNoticeText;
  engine::Ref<SettingPanelToggle> musicPanelToggle;
  engine::Ref<SettingPanelToggle> soundPanelToggle;
  engine::Ref<ListTogglesGroup> languageTogglesGroup;
  engine::Ref<engine::Node> bingingBtn;
  engine::Ref<engine::Node> reviewBtn;
  engine::Ref<engine::Node> shareRewardGo;
  engine::Ref<engine::Text> shareRewardText;
  SettingPanelData m_SettingPanelData;
  WeakListener<UISettingListener> uiSettingListener;  // the screen's controller
  engine::Ref<engine::Node> closeBtn;                 // the way back to the level

  static bool s_ShowedShareGuide();

  void set_uiSettingListener(UISettingListener* listener) { uiSettingListener.set(listener, "SettingPanel"); }

  void Start() override;

  void Init(const SettingPanelData& data);
  void OnMusicToggle(bool isOn);
  void OnSoundToggle(bool isOn);
  void OnTestingModeToggle(bool isOn);
  void OnLanguageSelect(int type);
  // This build stands in for the Android one, which opens no review page, and it hands no web page
  // to a browser: the social page does nothing, the studio's site only logs. The panel shows none
  // of the three.
  void OnClickReview() {}
  void OnClickShare();
  void OnClickSocialWebsite() {}
  void OnClickWebsite();
  void OnClickClose();
  // Cancel closes the panel as its close button does.
  bool OnMenuKey(engine::MenuKey key) override;
};
