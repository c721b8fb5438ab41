/*
 * Leaves the level list by loading the game's HUD screen in the parent navigator; without a
 * navigator the click is only logged.
 */
#include "RunnerGame/MMapListViewController.h"

#include "Common/ViewControllerNav.h"
#include "RunnerGame/IMBattleUiViewController.h"
#include "SingleGame/BattleMainUI.h"  // completes the HUD controller's panel type
#include "UtilityShared/GameDebug.h"
#include "engine/core/ReflectionJson.h"

ENGINE_REGISTER_COMPONENT(MMapListViewController) {}

void MMapListViewController::OnClickGoBack() {
  GameDebug::Log("OnClickGoBack");
  if (ViewControllerNav* nav = parentNav()) nav->LoadDisplay<IMBattleUiViewController>();
}
