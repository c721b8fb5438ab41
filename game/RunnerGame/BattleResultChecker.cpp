/*
 * Reads the pet's win and fail flags to tell whether a level has ended, and packs the outcome into
 * a new BattleResult. Both concrete checkers build that result through PetResult and differ only
 * in which flag they ask first. The pet comes from the level context, so with no context or no pet
 * the level counts as unfinished.
 */
#include "RunnerGame/BattleResultChecker.h"

#include "RunnerGame/PlayerEntity.h"
#include "SingleGame/BattleController.h"

#include "engine/core/ReflectionJson.h"

namespace {

PlayerEntity* PetOf(const LevelContext* level) { return level ? level->pet.get() : nullptr; }

}  // namespace

ENGINE_REGISTER_COMPONENT(BattleResultChecker) {}
ENGINE_REGISTER_COMPONENT(KillEnemyBattleResultChecker) {}
ENGINE_REGISTER_COMPONENT(AchievedBattleResultChecker) {}

void BattleResultChecker::Init(BattleController* battleController) { m_BattleController = battleController; }

std::shared_ptr<BattleResult> BattleResultChecker::PetResult() const {
  BattleController* controller = m_BattleController.get();
  PlayerEntity* pet = PetOf(level());
  auto result = std::make_shared<BattleResult>();
  // The controller may be null, for instance before Init; the level number is then 0.
  result->level = controller ? controller->level() : 0;
  // Without a pet the result reads as not won.
  result->win = pet && pet->win();
  result->score = 0.0f;
  result->star = 3;
  return result;
}

bool KillEnemyBattleResultChecker::battleFinished() const {
  PlayerEntity* pet = PetOf(level());
  return pet && (pet->fail() || pet->win());
}

std::shared_ptr<BattleResult> KillEnemyBattleResultChecker::GetBattleResult() { return PetResult(); }

bool AchievedBattleResultChecker::battleFinished() const {
  PlayerEntity* pet = PetOf(level());
  return pet && (pet->win() || pet->fail());
}

std::shared_ptr<BattleResult> AchievedBattleResultChecker::GetBattleResult() { return PetResult(); }
