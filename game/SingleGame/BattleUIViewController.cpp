/*
 * Places the HUD panel on its own screen and answers the panel's buttons. Init creates the panel
 * once and attaches the controller on each call; the panel then reports clicks back here, and
 * these reload a level through the game or open another screen on a navigator. Hiding only plays
 * the panel's animation, while deletion destroys the panel node.
 */
#include "SingleGame/BattleUIViewController.h"

#include "Common/ResourceManager.h"
#include "Common/ViewControllerNav.h"
#include "SingleGame/BattleMainUI.h"
#include "SingleGame/BattleSceneViewController.h"
#include "SingleGame/Game.h"
#include "SingleGame/GameSettingViewController.h"
#include "SingleGame/GameUser.h"
#include "SingleGame/MapListDisplayController.h"
#include "UtilityShared/GameDebug.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(BattleUIViewController) {}

BattleMainUI* BattleUIViewController::panel() const { return m_Panel.get(); }

// The search starts at the parent, so it finds the battle screen above the navigator this HUD was
// loaded on, and gives null outside one.
BattleSceneViewController* BattleUIViewController::battleScene() const {
  engine::Node* parent = node() ? node()->parent() : nullptr;
  return parent ? parent->GetComponentInParent<BattleSceneViewController>() : nullptr;
}

BattleMainUI* BattleUIViewController::Init(BattleController* battleController) {
  if (!m_Panel) m_Panel = InitBattleUI();
  // A panel kept from an earlier call is given the new controller too; a template that did not
  // load leaves null.
  if (BattleMainUI* panel = m_Panel.get()) panel->Init(battleController);
  return m_Panel.get();
}

BattleMainUI* BattleUIViewController::InitBattleUI() {
  // A missing template is reported by the resource manager, with its path.
  auto prefab = ResourceManager::Load<BattleMainUI>(ResourceManager::battleUIPath);
  if (!prefab) return nullptr;
  BattleMainUI* panel = prefab.Instantiate(node());
  if (panel) panel->set_uiListener(this);
  return panel;
}

void BattleUIViewController::OnClickGoBack() {
  if (Game* game = Game::Instance()) game->LoadCurLevelGame(true);
}

void BattleUIViewController::OnClickRestart() {
  if (Game* game = Game::Instance()) game->LoadCurLevelGame(true);
}

void BattleUIViewController::OnClickLevelList() {
  BattleSceneViewController* scene = battleScene();
  if (!scene) return;
  // The framework's list opens only the levels reached so far.
  FillLevelList(scene->battleSceneNav()->LoadDisplay<MapListDisplayController>({}, false), false);
}

void BattleUIViewController::FillLevelList(MapListDisplayController* list, bool allActive) const {
  Game* game = Game::Instance();
  if (!list || !game) return;
  GameUser* user = game->user();
  auto data = std::make_shared<MapListPanelData>();
  // Levels count from 1 and include the maximum. With a maximum of 5 and a user at level 3, levels
  // 1 to 3 are active and 4 and 5 are not. Without a user none is active, unless allActive is set.
  for (int level = 1; level <= Game::maxLevel(); ++level) {
    auto item = std::make_shared<MapListItemData>();
    item->level = level;
    item->active = allActive || (user && level <= user->level());
    item->star = user ? user->GetStar(level) : 0;
    data->itemDatas.push_back(item);
  }
  list->Init(data);
}

void BattleUIViewController::OnClickSetting() {
  if (ViewControllerNav* nav = parentNav()) nav->LoadDisplay<GameSettingViewController>();
}

void BattleUIViewController::OnWatchAdEnd() {
  GameDebug::Log("跳到下一关");
  Game* game = Game::Instance();
  if (!game) return;
  // The level moves on before the load, or the one just played would be loaded again.
  game->NextLevel();
  game->LoadCurLevelGame(true);
}

void BattleUIViewController::WillHideView() {
  if (BattleMainUI* panel = m_Panel.get()) panel->PlayHideAnim();
}

void BattleUIViewController::OnViewDelete() {
  if (BattleMainUI* panel = m_Panel.get()) world().Destroy(panel->node());
  // Forgotten at once: a reload in this frame must make a new panel, not keep the doomed one.
  m_Panel = nullptr;
}
