#pragma once
// The HUD's screen: owns the HUD panel and answers its buttons with calls on the game shell.
#include "Common/ViewController.h"
#include "SingleGame/IBattleMainUI.h"

class BattleController;
class BattleMainUI;
class BattleSceneViewController;
class MapListDisplayController;

class BattleUIViewController : public ViewController, public IBattleMainUI {
  ENGINE_COMPONENT(BattleUIViewController, ViewController)
 public:
  engine::Ref<BattleMainUI> m_Panel;

  BattleMainUI* panel() const;
  // The nearest battle screen among the ancestors.
  BattleSceneViewController* battleScene() const;

  // Makes the panel when there is none, initialises it with the controller and returns it.
  BattleMainUI* Init(BattleController* battleController);
  // None after an error line when the HUD asset is missing.
  virtual BattleMainUI* InitBattleUI();

  void OnClickGoBack() override;
  void OnClickRestart() override;
  void OnClickLevelList() override;
  void OnClickAdSkipLevel() override {}
  void OnClickSetting() override;
  void OnWatchAdEnd();

  void WillHideView() override;
  void OnViewDelete() override;

 protected:
  // One entry per level of the cycle with the user's stars; levels beyond the user's reached one
  // are locked unless allActive.
  void FillLevelList(MapListDisplayController* list, bool allActive) const;
};
