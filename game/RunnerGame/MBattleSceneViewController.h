#pragma once
// The game's level screen: the runner scene (the shell's preloaded one when the map matches), the
// runner controller and the game's HUD.
#include "SingleGame/BattleSceneViewController.h"

class MBattleController;
class MBattleMainUI;

class MBattleSceneViewController : public BattleSceneViewController {
  ENGINE_COMPONENT(MBattleSceneViewController, BattleSceneViewController)
 public:
  engine::Ref<MBattleMainUI> m_UI;

  ::MBattleController* MBattleController() const;

  void OnLoadedViewEnd() override;
  void CreateUI() override;
  Battle3DScene* GenBattle3DScene() override;
  BattleController* NewBattleController() override;
  void InitBattle(std::shared_ptr<BattleData> data, std::int64_t myPlayerId) override;
  void ShowResult(std::shared_ptr<BattleResult> result) override;
};
