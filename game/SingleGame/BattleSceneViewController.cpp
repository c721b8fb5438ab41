/*
 * Runs one level from loading to result. WillLoadView empties the screen and plays the home music;
 * DidLoadView builds the 3D scene, then the controller that takes the scene under its node, then
 * the HUD that needs the controller, and that order must hold. A finished battle comes back
 * through the controller's callback, which credits the user and opens the result screen on the
 * same navigator as the HUD. Scene, controller and navigator are held as references that turn null
 * when their nodes are destroyed.
 */
#include "SingleGame/BattleSceneViewController.h"

#include "Common/AudioController.h"
#include "Common/MainSceneUIChangeAnim.h"
#include "Common/ResourceManager.h"
#include "SingleGame/Battle3DScene.h"
#include "SingleGame/BattleController.h"
#include "SingleGame/Game.h"
#include "SingleGame/GameUser.h"
#include "SingleGame/PersonalResultPanelData.h"
#include "SingleGame/ResultUIViewController.h"
#include "UtilityShared/GameDebug.h"

#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <exception>

ENGINE_REGISTER_COMPONENT(BattleSceneViewController) {}

ViewControllerNav* BattleSceneViewController::battleSceneNav() {
  // The navigator hangs under this screen's node, so ClearAll destroys it with the other children
  // and the next call makes a fresh one.
  if (m_DisplayControllerNav) return m_DisplayControllerNav.get();
  engine::Node* navNode = world().CreateUINode("BattleSceneNav", node());
  auto* nav = navNode->AddComponent<ViewControllerNav>();
  m_DisplayControllerNav = nav;
  if (auto anim = ResourceManager::Load<MainSceneUIChangeAnim>(ResourceManager::mainSceneUIChangeAnimPath))
    nav->UIChangeAnimation = anim.Instantiate();
  return nav;
}

BattleController* BattleSceneViewController::battleController() const { return m_Controller.get(); }

int BattleSceneViewController::mapId() const { return m_Data ? m_Data->mapId : 0; }

void BattleSceneViewController::PlayMusic(const std::string& path) {
  AudioController* audio = AudioController::instance();
  // Stopping comes first, so a clip that fails to load leaves silence instead of the previous
  // track.
  audio->StopAllMusic();
  if (auto clip = ResourceManager::LoadAudio(path))
    audio->Play(clip, engine::Vector3{}, true, audio->musicSource.get(), true, 1.0f);
}

void BattleSceneViewController::PlayBattleMusic() { PlayMusic(ResourceManager::battleSceneMusic); }

void BattleSceneViewController::WillLoadView(LoadCompletion completion) {
  // Ready at once: the root navigator's loading phase is still running over the old level. The
  // old children go first, since without a loading phase the completion builds the new level.
  ClearAll();
  PlayMusic(ResourceManager::homeSceneMusic);
  GameDebug::Log("battle WillLoadView!");
  if (completion) completion(this);
}

void BattleSceneViewController::DidLoadView() {
  GameDebug::LogShowy(fmt::format("battle scene  mapId:{0} ", mapId()));
  // A failure here is only logged; the controller and the HUD are still built, possibly without a
  // scene.
  try {
    Create3DScene();
  } catch (const std::exception& e) {
    GameDebug::LogException(e);
  }
  InitBattle(m_Data);
  CreateUI();
}

void BattleSceneViewController::Create3DScene() {
  if (m_3DScene) world().DestroyImmediate(m_3DScene->node());
  m_3DScene = GenBattle3DScene();
  if (Battle3DScene* scene = m_3DScene.get()) scene->Init(AudioController::instance());
}

void BattleSceneViewController::InitBattle(std::shared_ptr<BattleData> data) {
  if (m_Controller) {
    world().DestroyImmediate(m_Controller->node());
    m_Controller = nullptr;
  }
  GameUser* user = Game::Instance() ? Game::Instance()->user() : nullptr;
  const std::int64_t userId = user ? user->id() : 0;
  BattleController* controller = NewBattleController();
  m_Controller = controller;
  if (!controller) return;
  // From here the scene lives under the controller's node, so destroying that node takes the scene
  // along.
  if (Battle3DScene* scene = m_3DScene.get()) scene->node()->SetParent(controller->node(), true);
  // Set before the battle is initialized, so a result raised during that call is delivered too.
  // The captured reference does not keep the screen alive; a result arriving after its destruction
  // is dropped.
  controller->onBattleFinish =
      [self = engine::Ref<BattleSceneViewController>(this)](std::shared_ptr<BattleResult> result) {
        if (self) self->ShowResult(std::move(result));
      };
  try {
    InitBattle(std::move(data), userId);
  } catch (const std::exception& e) {
    GameDebug::LogException(e);
  }
}

Battle3DScene* BattleSceneViewController::GenBattle3DScene() {
  const std::string path = Battle3DScene::GetMapTemplatePath(mapId());
  auto prefab = ResourceManager::Load<Battle3DScene>(path);
  return prefab ? prefab.Instantiate(node()) : nullptr;
}

void BattleSceneViewController::CreateUI() { LoadBattleUI<BattleUIViewController>(); }

void BattleSceneViewController::OnLoadedViewEnd() {
  ViewControllerNav* root = Game::Instance() ? Game::Instance()->rootNav() : nullptr;
  auto cover = ResourceManager::Load<ViewControllerLoadAnimation>(ResourceManager::blackSceneLoadingAnimPath);
  ViewControllerLoadAnimation* next = cover ? cover.Instantiate() : nullptr;
  if (!root) {
    // Without a root navigator nothing would own the new cover, so it is destroyed at once.
    if (next) world().DestroyImmediate(next->node());
    return;
  }
  // The old transition is destroyed before its reference is overwritten, or each level load would
  // leave one node behind. A cover that did not load leaves the root with none.
  if (root->UIChangeAnimation) world().DestroyImmediate(root->UIChangeAnimation->node());
  root->UIChangeAnimation = next;
}

void BattleSceneViewController::WillHideView() {
  try {
    if (m_Controller) world().DestroyImmediate(m_Controller->node());
    m_Controller = nullptr;
    ClearAll();
  } catch (const std::exception& e) {
    GameDebug::LogError(e.what());
  }
  GameDebug::Log("battle OnRelease!");
}

void BattleSceneViewController::ClearAll() {
  // Copies: destroying a child edits the list.
  const auto children = node()->children();
  for (const auto& child : children) world().DestroyImmediate(child.get());
}

void BattleSceneViewController::ShowResult(std::shared_ptr<BattleResult> result) { GotoResultScene(std::move(result)); }

void BattleSceneViewController::GotoResultScene(std::shared_ptr<BattleResult> result) {
  if (!result) {
    GameDebug::LogError("battle result null");
    return;
  }
  PersonalResultPanelData data;
  data.level = result->level;
  data.win = result->win;
  data.coin = result->score;
  data.star = result->star;
  auto* screen = battleSceneNav()->LoadDisplay<ResultUIViewController>();
  if (GameUser* user = Game::Instance() ? Game::Instance()->user() : nullptr) {
    // Coins are credited only for a win, stars are passed on after a loss too. With 120 coins and
    // a score of 30, a win passes 150 to UpdateCoin and a loss leaves 120.
    if (result->win) user->UpdateCoin(user->coin() + result->score, false);
    user->UpdateLevelStar(result->level, result->star);
    // The stars would otherwise live only in memory until some later change writes the record.
    user->UpdateLocalData();
  }
  if (screen) screen->m_Data = data;
  // With no listener, later hits add no more floating numbers to the HUD.
  if (BattleController* controller = battleController()) controller->set_battleListener(nullptr);
}
