/*
 * Reads the pet's win and fail flags to tell whether the level is over, and builds the result on
 * request. Init has to come first: without a controller or a pet, battleFinished stays false. The
 * two concrete checkers give the same answer, as either flag ends the level for both.
 */
#include "RunnerGame/BattleResultChecker.h"

#include "RunnerGame/MBattleController.h"
#include "RunnerGame/PlayerEntity.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(BattleResultChecker) {}
ENGINE_REGISTER_COMPONENT(KillEnemyBattleResultChecker) {}
ENGINE_REGISTER_COMPONENT(AchievedBattleResultChecker) {}

void BattleResultChecker::Init(MBattleController* mBattleController) { m_MBattleController = mBattleController; }

// Makes a new record on each call and does not ask whether the level is over: before the win flag
// is up it reports a loss. Without a controller the level is 0.
std::shared_ptr<BattleResult> BattleResultChecker::PetResult() const {
  MBattleController* controller = m_MBattleController.get();
  PlayerEntity* pet = controller ? controller->me() : nullptr;
  auto result = std::make_shared<BattleResult>();
  result->level = controller ? controller->level() : 0;
  result->win = pet && pet->win();
  result->score = 0.0f;
  result->star = 3;
  return result;
}

namespace {

PlayerEntity* PetOf(const engine::Ref<MBattleController>& controller) {
  return controller ? controller->me() : nullptr;
}

}  // namespace

bool KillEnemyBattleResultChecker::battleFinished() const {
  PlayerEntity* pet = PetOf(m_MBattleController);
  return pet && (pet->fail() || pet->win());
}

std::shared_ptr<BattleResult> KillEnemyBattleResultChecker::GetBattleResult() { return PetResult(); }

bool AchievedBattleResultChecker::battleFinished() const {
  PlayerEntity* pet = PetOf(m_MBattleController);
  return pet && (pet->win() || pet->fail());
}

std::shared_ptr<BattleResult> AchievedBattleResultChecker::GetBattleResult() { return PetResult(); }
