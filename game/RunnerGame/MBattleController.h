#pragma once
// The runner level's controller: finds the pet, the enemies, the boss and the multiplier steps in
// the level scene, starts the run on the first steering touch and lets its result checker decide
// when the level is over.
#include "RunnerGame/LevelContext.h"
#include "SingleGame/BattleController.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <memory>
#include <vector>

class BattleResultChecker;
class BossEntity;
class EnemyEntity;
class IMBattleController;
class MBattle3DScene;
class MBattleDataConfig;
class PlayerEntity;
class WinStepTrigger;
struct GameBattleData;

class MBattleController : public BattleController, public LevelContextProvider {
  ENGINE_COMPONENT(MBattleController, BattleController)
 public:
  // What the level's entities see of it: the layers from the start, the rest from InitBattle on.
  std::shared_ptr<const LevelContext> levelContext() const override { return m_LevelContext; }
  ::MBattleDataConfig* MBattleDataConfig() const;
  // The listener seen as the HUD of this game; none when it is not one.
  IMBattleController* IGameBattleController() const;
  PlayerEntity* me() const;
  BossEntity* boss() const;
  std::vector<WinStepTrigger*> winSteps() const;
  const std::vector<engine::Ref<EnemyEntity>>& enemyEntities() const { return m_EnemyEntities; }
  // The framework's scene when it is a runner level scene.
  ::MBattle3DScene* MBattle3DScene() const;
  // Seconds left of the time limit, rounded up, never below 0.
  int timeLeft() const;

  IBattleControllerView* battleListener() const override;
  void set_battleListener(IBattleControllerView* value) override;
  void Awake() override;
  void InitBattle(std::shared_ptr<GameBattleData> battleData, std::int64_t myPlayerId, ::MBattle3DScene* battle3DScene,
                  std::shared_ptr<BattleMapData> mapData, ::MBattleDataConfig* dataConfig);
  void GameStart() override;
  bool battleFinished() const override;
  std::shared_ptr<BattleResult> GetBattleResult() override;
  void BattleFinish() override;

  void OptPlayerMove(engine::Vector2 vec);
  void OptPlayerStopMove();
  void OptPlayerAttack();

 private:
  void InitResultChecker();

  engine::Ref<::MBattleDataConfig> _mMBattleDataConfig;
  engine::Ref<engine::Component> m_GameBattleListener;
  bool m_FirstTimeLevel = false;
  engine::Ref<BattleResultChecker> m_BattleResultChecker;
  std::vector<engine::Ref<EnemyEntity>> m_EnemyEntities;
  engine::Ref<BossEntity> m_Boss;
  std::vector<engine::Ref<WinStepTrigger>> m_WinSteps;
  engine::Ref<PlayerEntity> m_Me;
  std::shared_ptr<LevelContext> m_LevelContext = std::make_shared<LevelContext>();

 public:
  // Kept for authored scenes; no rule reads it.
  float touchMoveFactor = 0.022f;
};
