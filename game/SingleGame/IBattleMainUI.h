#pragma once
// Where the HUD panel reports its buttons.
class IBattleMainUI {
 public:
  virtual ~IBattleMainUI() = default;
  virtual void OnClickGoBack() = 0;
  virtual void OnClickRestart() = 0;
  virtual void OnClickLevelList() = 0;
  virtual void OnClickAdSkipLevel() = 0;
  virtual void OnClickSetting() = 0;
};
