#pragma once
// The game's level screen: the runner scene (the shell's preloaded one when the map matches), the
// runner controller and the game's HUD. The shell hands it all it needs when it opens it.
#include "RunnerGame/GameBattleData.h"
#include "SingleGame/BattleSceneViewController.h"

#include <memory>

class MBattleController;
class MBattleDataConfig;
class MBattleMainUI;

class MBattleSceneViewController : public BattleSceneViewController {
  ENGINE_COMPONENT(MBattleSceneViewController, BattleSceneViewController)
 public:
  engine::Ref<MBattleMainUI> m_UI;

  ::MBattleController* MBattleController() const;

  // The level's data, the level configuration and the scene preloaded at start-up (none once it
  // was taken): the preloaded scene is used when its map is this level's, else dropped.
  void Init(std::shared_ptr<GameBattleData> data, ::MBattleDataConfig* config, engine::Ref<Battle3DScene> preloaded);

  void OnLoadedViewEnd() override;
  void CreateUI() override;
  Battle3DScene* GenBattle3DScene() override;
  BattleController* NewBattleController() override;
  void InitBattle(std::shared_ptr<BattleData> data, std::int64_t myPlayerId) override;
  void ShowResult(std::shared_ptr<BattleResult> result) override;

 private:
  std::shared_ptr<GameBattleData> m_GameData;
  engine::Ref<::MBattleDataConfig> m_Config;
  engine::Ref<Battle3DScene> m_Preloaded;
};
