#pragma once
// Decides whether a level is over and how it ended.
#include "RunnerGame/LevelContext.h"
#include "SingleGame/BattleResult.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

#include <memory>

class BattleController;

class BattleResultChecker : public engine::Component, public InLevel<BattleResultChecker> {
  ENGINE_COMPONENT(BattleResultChecker, engine::Component)
 public:
  // The checker sits on the level controller's node; the controller gives the level number.
  virtual void Init(BattleController* battleController);
  virtual bool battleFinished() const = 0;
  virtual std::shared_ptr<BattleResult> GetBattleResult() = 0;

 protected:
  // The level's outcome as the pet's win flag says: 3 stars, score 0.
  std::shared_ptr<BattleResult> PetResult() const;

  engine::Ref<BattleController> m_BattleController;
};

// Over once the pet failed, or else won: a dead pet in its win state ends the level.
class KillEnemyBattleResultChecker : public BattleResultChecker {
  ENGINE_COMPONENT(KillEnemyBattleResultChecker, BattleResultChecker)
 public:
  bool battleFinished() const override;
  std::shared_ptr<BattleResult> GetBattleResult() override;
};

// Over once the pet won, or else failed.
class AchievedBattleResultChecker : public BattleResultChecker {
  ENGINE_COMPONENT(AchievedBattleResultChecker, BattleResultChecker)
 public:
  bool battleFinished() const override;
  std::shared_ptr<BattleResult> GetBattleResult() override;
};
