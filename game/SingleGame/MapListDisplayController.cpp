/*
 * Connects the level list panel to the game. The controller keeps the list data, creates the panel
 * when the view is first loaded and passes itself as the listener, so the panel's choices and its
 * way back arrive in OnSelectItem and OnClickGoBack.
 */
#include "SingleGame/MapListDisplayController.h"

#include "Common/ResourceManager.h"
#include "Common/ViewControllerNav.h"
#include "Common/ViewPath.h"
#include "SingleGame/BattleMainUI.h"  // completes the HUD controller's panel type
#include "SingleGame/BattleUIViewController.h"
#include "SingleGame/Game.h"
#include "UtilityShared/GameDebug.h"
#include "UtilityShared/StringOf.h"
#include "engine/base/StdCompat.h"
#include "engine/core/ReflectionJson.h"
#include "engine/platform/PreferenceStore.h"

ENGINE_REGISTER_COMPONENT(MapListDisplayController) { ENGINE_FIELD(panel); }

double MapListDisplayController::lastRequestMapListTime() {
  const std::string text = engine::prefs::Default().GetString(LastRequestMapListTimeKey);
  return engine::stdc::ParseDouble(text).value_or(0);
}

void MapListDisplayController::set_lastRequestMapListTime(double value) {
  engine::prefs::Default().SetString(LastRequestMapListTimeKey, str::Of(value));
}

void MapListDisplayController::Init(std::shared_ptr<MapListPanelData> data) {
  m_Data = std::move(data);
  // Without a panel the data is only kept; WillLoadView passes it on once the panel exists.
  if (panel) panel->Init(m_Data, this);
}

void MapListDisplayController::WillLoadView(LoadCompletion completion) {
  // On the first load this runs before the panel is created, so a completion cannot count on
  // finding one.
  if (completion) completion(this);
  if (!panel) {
    panel = ResourceManager::Load<MapListPanel>(ViewPath::MapListPanel).Instantiate(node());
    if (!panel) return;
    panel->set_layer(5);
  }
  // A panel left from an earlier load is reused and filled again with the current data.
  panel->Init(m_Data, this);
}

void MapListDisplayController::WillHideView() {
  if (panel) panel->PlayHideAnim();
}

void MapListDisplayController::OnViewDelete() {
  ViewController::OnViewDelete();
  if (panel) world().Destroy(panel->node());
  // Clearing the reference makes the next WillLoadView create a new panel.
  panel = nullptr;
}

void MapListDisplayController::OnDestroy() {
  m_Data = nullptr;
  ViewController::OnDestroy();
}

void MapListDisplayController::OnSelectItem(MapListItem* item) {
  Game* game = Game::Instance();
  if (!item || !game) return;
  game->LoadChosenLevel(item->level());
}

void MapListDisplayController::OnClickGoBack() {
  GameDebug::Log("OnClickGoBack");
  if (ViewControllerNav* nav = parentNav()) nav->LoadDisplay<BattleUIViewController>();
}
