/*
 * Passes HUD input on to the level controller, which is looked up through the battle scene on each
 * call rather than stored. Input that arrives without a battle scene, or with another kind of
 * controller, is dropped. The level list opens on the battle scene's own navigation, while the
 * skill input only writes a log line.
 */
#include "RunnerGame/IMBattleUiViewController.h"

#include "Common/ViewControllerNav.h"
#include "RunnerGame/MBattleController.h"
#include "RunnerGame/MMapListViewController.h"
#include "SingleGame/BattleSceneViewController.h"
#include "UtilityShared/GameDebug.h"

#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(IMBattleUiViewController) {}

::MBattleController* IMBattleUiViewController::MBattleController() const {
  BattleSceneViewController* scene = battleScene();
  // The cast gives null both for a missing controller and for one of another type, so callers need
  // a single check.
  return scene ? dynamic_cast<::MBattleController*>(scene->battleController()) : nullptr;
}

void IMBattleUiViewController::OnClickLevelList() {
  GameDebug::Log("OnClickLevelList");
  BattleSceneViewController* scene = battleScene();
  if (!scene) return;
  FillLevelList(scene->battleSceneNav()->LoadDisplay<MMapListViewController>({}, false), true);
}

void IMBattleUiViewController::OnOptMove(engine::Vector2 offset) {
  if (::MBattleController* controller = MBattleController()) controller->OptPlayerMove(offset);
}

void IMBattleUiViewController::OnOptStop() {
  if (::MBattleController* controller = MBattleController()) controller->OptPlayerStopMove();
}

void IMBattleUiViewController::OnOptSkill() { GameDebug::Log("OnOptSkill"); }

void IMBattleUiViewController::OnOptAttack() {
  if (::MBattleController* controller = MBattleController()) controller->OptPlayerAttack();
}
