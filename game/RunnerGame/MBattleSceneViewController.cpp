#include "RunnerGame/MBattleSceneViewController.h"

#include "RunnerGame/MBattleController.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(MBattleSceneViewController) {}

::MBattleController* MBattleSceneViewController::MBattleController() const { return nullptr; }
void MBattleSceneViewController::OnLoadedViewEnd() { BattleSceneViewController::OnLoadedViewEnd(); }
void MBattleSceneViewController::CreateUI() {}
Battle3DScene* MBattleSceneViewController::GenBattle3DScene() { return nullptr; }
BattleController* MBattleSceneViewController::NewBattleController() { return nullptr; }
void MBattleSceneViewController::InitBattle(std::shared_ptr<BattleData>, std::int64_t) {}
void MBattleSceneViewController::ShowResult(std::shared_ptr<BattleResult>) {}
